#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/video/VideoSource.h"

struct AVFormatContext;
struct AVIOContext;
struct AVCodecContext;
struct SwsContext;
struct SwrContext;
struct AVFrame;
struct SDL_RWops;

namespace kamar {

// Reads a video file (WebM with VP8 or VP9, Vorbis or Opus; whatever FFmpeg reads) through SDL's
// file layer. After start() a worker thread decodes ahead: pictures to RGBA, sound to 16-bit
// stereo at kAudioRate. The main thread takes what is due; it never waits for the worker unless
// it asks to (take_frame with wait, for frame-exact runs). In a browser, without threads, the
// taking decodes ahead itself. Where the build loads it as a module, only open_video() reaches it.
class VideoDecoder final : public VideoSource {
public:
    // Opens the file and reads its streams. Nothing, with `error` set, if it cannot be played.
    static std::unique_ptr<VideoDecoder> open(const std::string& path, std::string& error);
    ~VideoDecoder() override;
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    double duration() const override { return duration_; }  // 0 if the file does not say
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool has_audio() const override { return audio_ctx_ != nullptr; }

    void start() override;

    // The last picture due at `t` (seconds), if a newer one than the last taken is ready;
    // pictures before it are dropped. With `wait`, blocks until the worker has decoded past `t`.
    bool take_frame(double t, bool wait, VideoFrame& out) override;
    // Up to `max_frames` sample frames of sound, appended to `out`; returns how many.
    int take_audio(std::vector<std::int16_t>& out, int max_frames) override;
    // The worker has read the whole file and everything it decoded was taken.
    bool finished() const override;
    // The first decoding fault, "" if none. Set by the worker; read once by the player.
    std::string fault() const override;

private:
    VideoDecoder() = default;
    void run();
    bool read_one(void* packet);  // one packet read and decoded; false at the end of the file
    void fill();                  // without threads (browser): decodes ahead on the caller's thread
    bool room() const;  // called with the lock held
    void decode(AVCodecContext* ctx, bool video, const void* packet);
    void emit_picture(AVFrame* f);
    void emit_sound(AVFrame* f);
    void note_fault(const std::string& what);

    SDL_RWops* rw_ = nullptr;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ctx_ = nullptr;
    AVCodecContext* audio_ctx_ = nullptr;
    int video_stream_ = -1;
    int audio_stream_ = -1;
    double video_time_base_ = 0;
    SwsContext* sws_ = nullptr;
    SwrContext* swr_ = nullptr;
    AVFrame* frame_ = nullptr;
    double duration_ = 0;
    int width_ = 0, height_ = 0;
    std::int64_t next_index_ = 0;
    double last_time_ = -1;  // of the newest picture decoded (worker only)

    mutable std::mutex mutex_;
    std::condition_variable worker_cv_;
    std::condition_variable main_cv_;
    std::deque<VideoFrame> pictures_;
    std::deque<std::int16_t> sound_;
    bool eof_ = false;
    bool quit_ = false;
    std::string fault_;
    std::thread worker_;
    bool started_ = false;  // without threads: start() was called
    std::vector<std::int16_t> convert_;
};

}  // namespace kamar
