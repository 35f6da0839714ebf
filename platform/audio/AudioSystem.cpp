#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/audio/AudioSource.h"

namespace kamar {

namespace {
constexpr unsigned kConnectionCheckFrames = 60;
}  // namespace

// Made on the main thread before the window opens, before any OpenAL call.
AudioSystem::AudioSystem() { OpenAlDevice::keep_quiet(); }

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

AudioSystem::Opened AudioSystem::open_card() {
    Opened o;
    o.device = OpenAlDevice::open_default();
    if (!o.device) {
        o.device = OpenAlDevice::open_loopback();
        o.stand_in = true;
    }
    return o;
}

void AudioSystem::begin_opening_device() {
#if !defined(__EMSCRIPTEN__)  // a page has no threads to spare: open_device() opens it then
    if (!opening_.valid() && !opened_) opening_ = std::async(std::launch::async, &AudioSystem::open_card);
#endif
}

void AudioSystem::wait_for_device() {
    if (opening_.valid()) opened_ = std::make_unique<Opened>(opening_.get());
}

bool AudioSystem::open_device() {
    wait_for_device();
    Opened o = opened_ ? std::move(*opened_) : open_card();
    opened_.reset();
    device_ = std::move(o.device);
    if (o.stand_in)
        report(device_ ? "no sound card: the game runs silent" : "no sound card, and no silent stand-in either: the game runs without sound");
    clips_.set_decode(device_ != nullptr);
    return device_ != nullptr;
}

bool AudioSystem::open_loopback() {
    device_ = OpenAlDevice::open_loopback();
    clips_.set_decode(device_ != nullptr);
    return device_ != nullptr;
}

float AudioSystem::master_volume(Group group) const {
    const int g = index(group);
    if (!heard_[g]) return 0.0f;
    const float player = AudioSource::audible_volume(master) * AudioSource::audible_volume(volumes_[g]);
    return player * std::pow(10.0f, (levels_db_[g] + ducking_db(group)) / 20.0f);
}

void AudioSystem::duck(Group quiet, Group when, float depth_db, float attack, float release) {
    ducking_.push_back(Ducking{quiet, when, -std::fabs(depth_db), std::max(attack, 0.0f), std::max(release, 0.0f)});
}

float AudioSystem::ducking_db(Group g) const {
    float db = 0;
    for (const Ducking& d : ducking_)
        if (d.quiet == g) db = std::min(db, d.now_db);
    return db;
}

void AudioSystem::solo(const std::vector<Group>& groups) {
    for (int g = 0; g < kGroups; ++g)
        heard_[g] = groups.empty() || std::find(groups.begin(), groups.end(), Group(g)) != groups.end();
}

void AudioSystem::follow_ducking(Scene& scene, double seconds) {
    if (ducking_.empty()) return;
    std::array<bool, kGroups> sounding{};
    for (const AudioSource* s : scene.components_of<AudioSource>())
        if (s->is_playing() && AudioSource::audible_volume(s->volume()) > 0) sounding[index(s->group)] = true;
    // A straight line in dB: the depth over the attack going down, over the release coming back.
    for (Ducking& d : ducking_) {
        const bool down = sounding[index(d.when)];
        const float target = down ? d.depth_db : 0.0f;
        const float span = down ? d.attack : d.release;
        const float step = span > 0 ? float(-d.depth_db * seconds / span) : -d.depth_db;
        d.now_db = d.now_db > target ? std::max(target, d.now_db - step) : std::min(target, d.now_db + step);
    }
}

void AudioSystem::take_deferred_device() {
    if (!deferred_) return;
    deferred_ = false;
    open_device();
}

std::unique_ptr<PcmStream> AudioSystem::open_stream(int channels, int sample_rate) {
    take_deferred_device();
    return device_ ? device_->open_stream(channels, sample_rate) : nullptr;
}

void AudioSystem::after_late_update(Scene& scene, const Time& time) {
    // The device starts what began this frame from where the state machine stands, then both
    // move on by the frame.
    follow_ducking(scene, time.unscaled_delta_time);
    // The first frame is drawn after this in frame 1: from frame 2 on it has been shown.
    if (deferred_ && time.frame_count >= 2) {
        if (!opening_.valid()) begin_opening_device();
        // Where there are no threads it opens here.
        if (!opening_.valid() || opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            take_deferred_device();
    }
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
    for (Ducking& d : ducking_) d.now_db = 0;
    if (device_) device_->stop_all();
}

}  // namespace kamar
