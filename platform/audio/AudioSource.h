#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace kamar {

class AudioClip;

// Plays clips. Sounds run in real time, whatever the game's time scale: the pause menu pauses
// the sources it wants silent. Every operation is reported to the trace (`sound`, `volume`)
// under the object's name.
//
//   play()          from the start of `clip`, or on from where pause() held it
//   play_one_shot() one extra copy of a clip on top of whatever plays; copies overlap
//   pause()         holds the position (copies too)
//   stop()          ends everything, back to the start
// A disabled source is silent; a looping one goes on when enabled again.
class AudioSource : public Component {
public:
    // What kind of sound a source plays: the mix sets a level for each kind, ducks one kind
    // under another, and the player's volume settings act on them.
    enum class Group { Effects, Music, Voice, Ambience };
    static constexpr int kGroups = 4;

    AudioClip* clip = nullptr;
    bool loop = false;
    bool play_on_awake = false;
    Group group = Group::Effects;

    float volume() const { return volume_; }
    void set_volume(float v);  // kept as given; anything below 0 sounds as silence
    float pitch() const { return pitch_; }
    void set_pitch(float p) { pitch_ = p; }

    void play();
    void play_one_shot(AudioClip* extra, float volume_scale = 1.0f);
    void pause();
    void stop();
    bool is_playing() const;
    bool is_paused() const { return paused_; }
    // Seconds into the clip of the main voice.
    double position() const { return position_; }

    // --- for the audio system ---
    struct Copy {
        AudioClip* clip;
        float volume_scale;
        double position;
        std::uint64_t id = 0;  // unique over the run: the device ties a voice to it
    };
    // Advances the voices by real seconds; ends what has played out.
    void advance(double seconds);
    const std::vector<Copy>& copies() const { return copies_; }
    bool voice_on() const { return playing_ && !paused_; }
    // The main voice has a clip to play (it may be held by a pause or by being disabled).
    bool voice_started() const { return playing_ && clip; }
    // Changes whenever the main voice starts over or is stopped.
    std::uint64_t start_serial() const { return start_serial_; }
    // Changes whenever stop() cuts every voice, copies included.
    std::uint64_t stop_serial() const { return stop_serial_; }
    // Tells this source apart from any other over the whole run (addresses get reused).
    std::uint64_t voice_key() const { return key_; }
    // Volume as it sounds: clamped to 0..1, anything below 0 silent.
    static float audible_volume(float v);
    void awake() override;

private:
    void report(const char* op, AudioClip* c, float volume);

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;
    std::vector<Copy> copies_;
    std::uint64_t start_serial_ = 0;
    std::uint64_t stop_serial_ = 0;
    std::uint64_t key_ = next_key();
    static std::uint64_t next_key();
};

}  // namespace kamar
