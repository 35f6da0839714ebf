#include "platform/audio/AudioSystem.h"

#include <cstdio>
#include <string>

#include "platform/audio/AudioSource.h"

namespace kamar {

namespace {
constexpr unsigned kConnectionCheckFrames = 60;
}  // namespace

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() {
    // Leaving the frame is the base class's; only the engine's audio handle is ours to clear.
    if (Engine* e = engine(); e && e->audio() == this) e->set_audio(nullptr);
}

void AudioSystem::install(Engine& engine) {
    engine.add_system(*this);
    engine.set_audio(this);
    clips_.set_reporter([this](std::string_view line) { report(line); });
}

void AudioSystem::report(std::string_view line) {
    if (Engine* e = engine()) {
        e->warn(line);
    } else {
        std::fprintf(stderr, "kamar: %.*s\n", int(line.size()), line.data());
    }
}

bool AudioSystem::open_device() {
    device_ = OpenAlDevice::open_default();
    if (!device_) {
        device_ = OpenAlDevice::open_loopback();
        report(device_ ? "no sound card: the game runs silent" : "no sound card, and no silent stand-in either: the game runs without sound");
    }
    clips_.set_decode(device_ != nullptr);
    return device_ != nullptr;
}

bool AudioSystem::open_loopback() {
    device_ = OpenAlDevice::open_loopback();
    clips_.set_decode(device_ != nullptr);
    return device_ != nullptr;
}

float AudioSystem::master_volume(AudioSource::Group group) const {
    return AudioSource::audible_volume(group == AudioSource::Group::Music ? music_volume : effects_volume);
}

std::unique_ptr<PcmStream> AudioSystem::open_stream(int channels, int sample_rate) {
    return device_ ? device_->open_stream(channels, sample_rate) : nullptr;
}

void AudioSystem::after_late_update(Scene& scene, const Time& time) {
    // The device starts what began this frame from where the state machine stands, then both
    // move on by the frame.
    const auto& sources = scene.components_of<AudioSource>();
    for (size_t i = 0, n = sources.size(); i < n; ++i) {
        AudioSource* s = sources[i];
        if (device_) device_->sync(*s, master_volume(s->group));
        s->advance(time.unscaled_delta_time);
    }
    if (device_) {
        device_->end_sync();
        device_->render_elapsed(time.unscaled_delta_time);
        // A card that goes away mid-game: carry on silent. The sources keep their state, so
        // the stand-in picks every sound up where it is.
        if (time.frame_count % kConnectionCheckFrames == 0 && !device_->connected()) {
            device_ = OpenAlDevice::open_loopback();
            report("the sound card went away: the game goes on silent");
        }
    }
}

void AudioSystem::scene_unloading(Scene&) {
    if (device_) device_->stop_all();
}

}  // namespace kamar
