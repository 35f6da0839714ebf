#pragma once
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioSource.h"
#include "platform/video/VideoFrame.h"

namespace kamar { class Texture; }

namespace kamar {

class VideoSource;
class VideoSystem;
class PcmStream;

// Plays a video file to a picture that a screen object or UI image shows (frame()), with its
// sound through the audio layer. It runs on the game clock: when game time stops (time scale 0)
// picture and sound stop, and they go on from there. A worker thread decodes ahead, so a frame
// never waits for the decoder; everything the game sees changes here, on the main thread.
//
// The file is opened in the first frame the player is in the scene, on a thread of its own
// while the player waits (loading the decoder takes a while), and decoding begins once it is
// open, or at once when play() comes first.
// A missing or damaged file: one log line, and the player shows black for `expected_length`
// seconds (is_playing() holds for that long), so whatever waits for the video goes on.
// Every operation is reported to the trace (`video`: obj, op play / pause / stop / end, clip).
class VideoPlayer : public Component {
public:
    std::string clip;               // asset path of the video file
    float expected_length = 0;      // seconds, for a file that cannot be played
    bool play_on_awake = false;
    float volume = 1.0f;
    AudioSource::Group audio_group = AudioSource::Group::Music;
    // The texture a screen's material draws: every new picture is copied into it, in the same
    // frame the player takes it, so the screen keeps step with the game clock.
    std::shared_ptr<Texture> texture;

    VideoPlayer();
    ~VideoPlayer() override;

    void play();   // from the start, or on from where pause() held it
    void pause();
    void stop();   // back to the start, black picture
    bool is_playing() const { return playing_ && !paused_; }
    bool is_paused() const { return paused_; }
    // Seconds of the video that have played.
    double time() const { return time_; }
    // Its length: what the file says, or `expected_length` when it cannot be played.
    double length() const;
    // True once the file has proved missing or damaged (it was logged).
    bool failed() const { return failed_; }

    // The picture to show now; black until the first one is decoded.
    const VideoFrame& frame() const { return frame_; }

    // --- for the video system ---
    void advance(VideoSystem& system, double scaled_seconds, float time_scale);
    void awake() override;

private:
    void report(const char* op);
    bool open(VideoSystem& system);
    // What open() started on a thread, or did on the spot: the rest of opening.
    bool opened_file(VideoSystem& system, std::string error);
    void take_opening(VideoSystem& system);
    void close();
    void show_black();
    void step(VideoSystem& system, double scaled_seconds, float time_scale);
    void copy_to_texture();
    void feed_sound(VideoSystem& system, bool running, float time_scale);

    bool playing_ = false;
    bool paused_ = false;
    bool opened_ = false;  // the file was tried since the last stop
    bool failed_ = false;
    bool fault_logged_ = false;
    double time_ = 0;
    double file_length_ = 0;
    std::uint64_t copied_serial_ = 0;  // the picture the texture holds
    std::int64_t sound_fed_ = 0;  // sample frames handed to the sound
    std::unique_ptr<VideoSource> decoder_;
    struct Opening {
        std::unique_ptr<VideoSource> decoder;
        std::string error;
    };
    std::future<Opening> opening_;  // the file opening on its thread
    std::unique_ptr<PcmStream> sound_;
    std::vector<std::int16_t> samples_;
    VideoFrame frame_;
    VideoFrame incoming_;
};

}  // namespace kamar
