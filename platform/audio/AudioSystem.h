#pragma once
#include <memory>
#include <string_view>

#include "platform/Engine.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlDevice.h"

namespace kamar {

// Moves every audio source of the scene on by the frame's real time (sounds ignore the time
// scale) and makes the sound device follow them. Master volumes for the two groups are here
// for the settings to drive.
//
// Without a device (headless) the sources keep their state all the same. open_device() takes
// the sound card, or the silent loopback device when the machine has none.
class AudioSystem : public FrameSystem {
public:
    float music_volume = 1.0f;
    float effects_volume = 1.0f;

    AudioSystem();
    ~AudioSystem() override;

    // Joins the engine's frame, lets the game reach it (engine.audio()) and logs through it.
    void install(Engine& engine);
    // The sound card, or else the loopback device with one warning line. False if not even
    // that opens (the game then runs silent, as headless). Open it before clips are loaded:
    // without a device they are read for their length only.
    bool open_device();
    // The loopback device, mixed frame by frame; for tests that read the mix.
    bool open_loopback();
    OpenAlDevice* device() const { return device_.get(); }

    // Clips by asset path, loaded once.
    AudioClip* clip(std::string_view asset_path) { return clips_.load(asset_path); }
    AudioClipLibrary& clips() { return clips_; }

    // A voice for a sound the caller feeds (the video's), at the group's master volume.
    // Nothing without a device.
    std::unique_ptr<PcmStream> open_stream(int channels, int sample_rate);
    float master_volume(AudioSource::Group group) const;

    void after_late_update(Scene& scene, const Time& time) override;
    void scene_unloading(Scene& scene) override;

private:
    void report(std::string_view line);

    AudioClipLibrary clips_{false};
    std::unique_ptr<OpenAlDevice> device_;
};

}  // namespace kamar
