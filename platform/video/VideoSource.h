#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/video/VideoFrame.h"

namespace kamar {

// A video file being decoded: pictures as RGBA, sound as 16-bit stereo at kAudioRate. After
// start() it decodes ahead on its own thread; the main thread takes what is due.
class VideoSource {
public:
    static constexpr int kAudioRate = 48000;
    static constexpr int kAudioChannels = 2;

    virtual ~VideoSource() = default;

    virtual double duration() const = 0;  // 0 if the file does not say
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool has_audio() const = 0;

    virtual void start() = 0;
    // The last picture due at `t` (seconds), if a newer one than the last taken is ready;
    // pictures before it are dropped. With `wait`, blocks until the decoder has passed `t`.
    virtual bool take_frame(double t, bool wait, VideoFrame& out) = 0;
    // Up to `max_frames` sample frames of sound, appended to `out`; returns how many.
    virtual int take_audio(std::vector<std::int16_t>& out, int max_frames) = 0;
    // The whole file was read and everything decoded was taken.
    virtual bool finished() const = 0;
    // The first decoding fault, "" if none.
    virtual std::string fault() const = 0;
};

// Opens a video file. The decoder and the codec libraries under it are loaded only the first
// time a video is opened, so a game that never reaches its video never pays for them. Nothing,
// with `error` set, if the file cannot be played or the decoder cannot be loaded.
std::unique_ptr<VideoSource> open_video(const std::string& path, std::string& error);

}  // namespace kamar
