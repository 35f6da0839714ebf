#pragma once
#include <array>
#include <future>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlDevice.h"

namespace kamar {

// Moves every audio source of the scene on by the frame's real time (sounds ignore the time
// scale) and makes the sound device follow them.
//
// The mix works on groups of sources (AudioSource::Group). A group sounds at
//   master x the player's volume for it x the game's level for it x its ducking now,
// where the ducking lowers one group while another sounds (the music under a laugh) and brings
// it back when that has ended. The player's volumes are for the settings to drive; the levels
// and the ducking are the game's mix.
//
// Without a device (headless) the sources keep their state all the same. open_device() takes
// the sound card, or the silent loopback device when the machine has none.
class AudioSystem : public FrameSystem {
public:
    using Group = AudioSource::Group;
    static constexpr int kGroups = AudioSource::kGroups;

    // The player's volumes, 0 to 1: the whole game and each group.
    float master = 1.0f;
    float& volume(Group g) { return volumes_[index(g)]; }
    float volume(Group g) const { return volumes_[index(g)]; }

    // The game's level for a group, in dB (0: as the clips are).
    void set_level_db(Group g, float db) { levels_db_[index(g)] = db; }
    float level_db(Group g) const { return levels_db_[index(g)]; }
    // While any source of `when` plays with a volume above 0, `quiet` is lowered by `depth_db`,
    // reached over `attack` seconds (real time); after it has ended it comes back over
    // `release` seconds. Several rules on one group: the deepest one counts.
    void duck(Group quiet, Group when, float depth_db, float attack, float release);
    // How far a group is ducked now, in dB (0 or below).
    float ducking_db(Group g) const;
    // Only the groups in `groups` are heard; the others are muted, their sources going on as
    // ever, so the ducking is as in the full mix. Empty: every group (the default).
    void solo(const std::vector<Group>& groups);

    AudioSystem();
    ~AudioSystem() override;

    // Joins the engine's frame, lets the game reach it (engine.audio()) and logs through it.
    void install(Engine& engine);
    // The sound card, or else the loopback device with one warning line. False if not even
    // that opens (the game then runs silent, as headless). Open it before clips are loaded:
    // without a device they are read for their length only.
    bool open_device();
    // Starts opening the sound card (or the silent stand-in) on a thread of its own, so that
    // the window opens meanwhile; open_device() then takes what it opened.
    void begin_opening_device();
    void wait_for_device();
    // The sound card is looked for on a thread once the first frame has been shown (the first
    // picture does not wait for it, nor hold its memory), and taken in the first frame after it
    // is there. Whatever needs it sooner (a clip loaded, a stream opened) takes it at once,
    // waiting for the thread or opening it on the spot. Sources that play meanwhile keep their
    // state and are picked up where they stand.
    void open_device_after_first_frame() { deferred_ = true; }
    // True while the device is still to be taken that way.
    bool device_to_come() const { return deferred_; }
    // The loopback device, mixed frame by frame; for tests that read the mix.
    bool open_loopback();
    OpenAlDevice* device() const { return device_.get(); }

    // Clips by asset path, loaded once.
    AudioClip* clip(std::string_view asset_path) {
        take_deferred_device();
        return clips_.load(asset_path);
    }
    AudioClipLibrary& clips() { return clips_; }
    // The clips decoded on a thread ahead of the scenes that load them (AudioClipLibrary's
    // decode_ahead), with the device taken first: without one nothing is decoded.
    void decode_ahead(std::vector<std::string> asset_paths) {
        take_deferred_device();
        clips_.decode_ahead(std::move(asset_paths));
    }

    // A voice for a sound the caller feeds (the video's), at the group's master volume.
    // Nothing without a device.
    std::unique_ptr<PcmStream> open_stream(int channels, int sample_rate);
    // The gain a group sounds at now: every factor above, 0 when muted.
    float master_volume(Group group) const;

    void after_late_update(Scene& scene, const Time& time) override;
    void scene_unloading(Scene& scene) override;

private:
    struct Ducking {
        Group quiet;
        Group when;
        float depth_db;
        float attack;
        float release;
        float now_db = 0;
    };
    static int index(Group g) { return int(g); }
    void follow_ducking(Scene& scene, double seconds);
    void report(std::string_view line);
    // The deferred device, now (waiting for its thread, or opening it here).
    void take_deferred_device();

    std::array<float, kGroups> volumes_{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, kGroups> levels_db_{};
    std::array<bool, kGroups> heard_{true, true, true, true};
    std::vector<Ducking> ducking_;

    AudioClipLibrary clips_{false};
    std::unique_ptr<OpenAlDevice> device_;
    // The sound card, or the stand-in when there is none (stand_in), opened by the thread.
    struct Opened {
        std::unique_ptr<OpenAlDevice> device;
        bool stand_in = false;
    };
    static Opened open_card();
    std::future<Opened> opening_;
    std::unique_ptr<Opened> opened_;
    bool deferred_ = false;
};

}  // namespace kamar
