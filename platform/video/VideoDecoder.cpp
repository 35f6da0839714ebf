/*
 * Decodes a video file into timed RGBA pictures and 16-bit stereo sound, queued for the main
 * thread. open() builds the chain from SDL file to codecs; after start(), run() calls read_one()
 * while room() allows, and the take calls empty the queues and wake the worker. In a browser build
 * fill() does that reading inside the take calls. The mutex guards the queues, the flags eof_ and
 * quit_ and the fault text; it is not recursive, so helpers that lock must be called with it free.
 */
#include "platform/video/VideoDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace kamar {

namespace {

// How far the worker decodes ahead of the picture on screen.
constexpr std::size_t kPicturesAhead = 12;
constexpr std::size_t kSoundAhead = std::size_t(VideoDecoder::kAudioRate) * VideoDecoder::kAudioChannels / 2;
constexpr int kIoBuffer = 32 * 1024;
// Pictures that stop this far before the stated length mean the file was cut short.
constexpr double kShortBy = 0.5;

std::string av_error(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

// A count of 0 becomes AVERROR_EOF, the code FFmpeg expects at the end. A failed SDL read also
// gives 0, so it ends the file too.
int rw_read(void* opaque, std::uint8_t* buf, int size) {
    const size_t n = SDL_RWread(static_cast<SDL_RWops*>(opaque), buf, 1, size_t(size));
    return n == 0 ? AVERROR_EOF : int(n);
}

std::int64_t rw_seek(void* opaque, std::int64_t offset, int whence) {
    auto* rw = static_cast<SDL_RWops*>(opaque);
    if (whence & AVSEEK_SIZE) return SDL_RWsize(rw);
    whence &= ~AVSEEK_FORCE;
    const int w = whence == SEEK_CUR ? RW_SEEK_CUR : whence == SEEK_END ? RW_SEEK_END : RW_SEEK_SET;
    return SDL_RWseek(rw, offset, w);
}

// Returns null with `stream` at -1 on failure. `error` stays empty when there is no stream or
// decoder and is filled when opening fails, so open() can tell the two apart.
AVCodecContext* open_codec(AVFormatContext* format, AVMediaType type, int& stream, std::string& error) {
    const AVCodec* codec = nullptr;
    stream = av_find_best_stream(format, type, -1, -1, &codec, 0);
    if (stream < 0 || !codec) {
        stream = -1;
        return nullptr;
    }
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    ctx->thread_count = 1;  // the worker is the decoding thread; 640x360 needs no more
    int r = avcodec_parameters_to_context(ctx, format->streams[stream]->codecpar);
    if (r >= 0) r = avcodec_open2(ctx, codec, nullptr);
    if (r < 0) {
        error = std::string(codec->name) + ": " + av_error(r);
        avcodec_free_context(&ctx);
        stream = -1;
    }
    return ctx;
}

}  // namespace

// An early return destroys `d`, whose destructor releases whatever was made up to then.
std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::string& path, std::string& error) {
    // FFmpeg's own chatter about a damaged file would be many lines; the player says one.
    av_log_set_level(AV_LOG_QUIET);
    error.clear();
    std::unique_ptr<VideoDecoder> d(new VideoDecoder);
    d->rw_ = SDL_RWFromFile(path.c_str(), "rb");
    if (!d->rw_) {
        error = "there is no such file";
        return nullptr;
    }
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBuffer));
    d->io_ = avio_alloc_context(buffer, kIoBuffer, 0, d->rw_, rw_read, nullptr, rw_seek);
    d->format_ = avformat_alloc_context();
    d->format_->pb = d->io_;
    // Tells FFmpeg that io_ is the caller's, so closing the format leaves it for the destructor to
    // free.
    d->format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    int r = avformat_open_input(&d->format_, nullptr, nullptr, nullptr);
    if (r < 0) {
        error = "not a video it can read (" + av_error(r) + ")";
        return nullptr;
    }
    r = avformat_find_stream_info(d->format_, nullptr);
    if (r < 0) {
        error = "its streams cannot be read (" + av_error(r) + ")";
        return nullptr;
    }
    d->video_ctx_ = open_codec(d->format_, AVMEDIA_TYPE_VIDEO, d->video_stream_, error);
    if (!d->video_ctx_) {
        if (error.empty()) error = "it holds no picture";
        return nullptr;
    }
    // Sound is optional: its error is kept apart and dropped, and the video plays silent.
    std::string audio_error;
    d->audio_ctx_ = open_codec(d->format_, AVMEDIA_TYPE_AUDIO, d->audio_stream_, audio_error);
    if (d->audio_ctx_) {
        AVChannelLayout in = {};
        if (d->audio_ctx_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
            av_channel_layout_default(&in, d->audio_ctx_->ch_layout.nb_channels);
        } else {
            av_channel_layout_copy(&in, &d->audio_ctx_->ch_layout);
        }
        AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
        r = swr_alloc_set_opts2(&d->swr_, &out, AV_SAMPLE_FMT_S16, kAudioRate, &in, d->audio_ctx_->sample_fmt,
                                d->audio_ctx_->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&in);
        if (r < 0 || swr_init(d->swr_) < 0) {
            // With the codec gone, has_audio() is false and room() no longer waits for sound;
            // stream -1 matches no packet.
            swr_free(&d->swr_);
            avcodec_free_context(&d->audio_ctx_);
            d->audio_stream_ = -1;
        }
    }
    const AVStream* vs = d->format_->streams[d->video_stream_];
    d->video_time_base_ = av_q2d(vs->time_base);
    d->width_ = d->video_ctx_->width;
    d->height_ = d->video_ctx_->height;
    // The container's length comes first, in microseconds (12500000 gives 12.5 s), then the
    // stream's own, in its time base. With neither, duration_ stays 0 and the check for a cut file
    // is skipped.
    if (d->format_->duration != AV_NOPTS_VALUE && d->format_->duration > 0) {
        d->duration_ = double(d->format_->duration) / AV_TIME_BASE;
    } else if (vs->duration != AV_NOPTS_VALUE && vs->duration > 0) {
        d->duration_ = double(vs->duration) * d->video_time_base_;
    }
    if (d->width_ <= 0 || d->height_ <= 0) {
        error = "its pictures have no size";
        return nullptr;
    }
    d->frame_ = av_frame_alloc();
    return d;
}

VideoDecoder::~VideoDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    worker_cv_.notify_all();
    // The worker uses the codecs without the lock, so it must have ended before anything is freed.
    if (worker_.joinable()) worker_.join();
    av_frame_free(&frame_);
    sws_freeContext(sws_);
    swr_free(&swr_);
    avcodec_free_context(&video_ctx_);
    avcodec_free_context(&audio_ctx_);
    // The format reads through io_ and io_ through rw_, so they go in that order. The buffer is
    // freed through io_ because FFmpeg may have replaced the one open() allocated.
    avformat_close_input(&format_);
    if (io_) {
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
    if (rw_) SDL_RWclose(rw_);
}

void VideoDecoder::start() {
#if defined(__EMSCRIPTEN__)
    started_ = true;  // single-threaded: the main thread decodes as it takes (fill)
#else
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
#endif
}

// Reading goes on until both queues are full, since one kind of packet may lag behind the other.
// With 12 pictures but too little sound it continues; at 36 pictures the hard limit stops it and
// bounds the memory.
bool VideoDecoder::room() const {
    if (pictures_.size() >= 3 * kPicturesAhead || sound_.size() >= 3 * kSoundAhead) return false;
    const bool pictures_full = pictures_.size() >= kPicturesAhead;
    const bool sound_full = !audio_ctx_ || sound_.size() >= kSoundAhead;
    return !(pictures_full && sound_full);
}

void VideoDecoder::run() {
    AVPacket* packet = av_packet_alloc();
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            worker_cv_.wait(lock, [this] { return quit_ || room(); });
            if (quit_) break;
        }
        // Called with the lock released: read_one() takes it itself, and the main thread can use
        // the queues meanwhile.
        if (!read_one(packet)) break;
    }
    av_packet_free(&packet);
}

void VideoDecoder::fill() {
#if defined(__EMSCRIPTEN__)
    if (!started_) return;
    AVPacket* packet = av_packet_alloc();
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (eof_ || !room()) break;
        }
        if (!read_one(packet)) break;
    }
    av_packet_free(&packet);
#endif
}

bool VideoDecoder::read_one(void* p) {
    auto* packet = static_cast<AVPacket*>(p);
    const int r = av_read_frame(format_, packet);
    if (r < 0) {
        if (r != AVERROR_EOF) note_fault("reading stopped (" + av_error(r) + ")");
        // A null packet makes the codec hand out the pictures it still holds. They must be queued
        // before eof_ is set, or finished() could report the end too early.
        decode(video_ctx_, true, nullptr);
        if (audio_ctx_) decode(audio_ctx_, false, nullptr);
        // A file cut short ends without an error of its own.
        if (duration_ > 0 && last_time_ < duration_ - kShortBy) {
            // In a 10 s file, a last picture at 9.0 s is reported and one at 9.6 s is not. A fault
            // noted earlier stays.
            char what[96];
            std::snprintf(what, sizeof what, "its pictures end at %.1f s of %.1f s", last_time_, duration_);
            note_fault(what);
        }
        std::lock_guard<std::mutex> lock(mutex_);
        eof_ = true;
        main_cv_.notify_all();
        return false;
    }
    if (packet->stream_index == video_stream_) {
        decode(video_ctx_, true, packet);
    } else if (packet->stream_index == audio_stream_) {
        decode(audio_ctx_, false, packet);
    }
    av_packet_unref(packet);
    return true;
}

void VideoDecoder::decode(AVCodecContext* ctx, bool video, const void* packet) {
    int r = avcodec_send_packet(ctx, static_cast<const AVPacket*>(packet));
    if (r < 0 && r != AVERROR(EAGAIN) && r != AVERROR_EOF) {
        note_fault(std::string(video ? "a picture" : "a sound") + " cannot be decoded (" + av_error(r) + ")");
        return;
    }
    // One packet can give no frame or several, so frames are taken until the codec wants more
    // input (EAGAIN) or is drained (EOF).
    for (;;) {
        r = avcodec_receive_frame(ctx, frame_);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return;
        if (r < 0) {
            note_fault(std::string(video ? "a picture" : "a sound") + " cannot be decoded (" + av_error(r) + ")");
            return;
        }
        if (video) {
            emit_picture(frame_);
        } else {
            emit_sound(frame_);
        }
        av_frame_unref(frame_);
    }
}

void VideoDecoder::emit_picture(AVFrame* f) {
    VideoFrame out;
    out.width = f->width;
    out.height = f->height;
    out.index = next_index_++;
    const AVStream* vs = format_->streams[video_stream_];
    std::int64_t pts = f->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) pts = f->pts;
    if (pts != AV_NOPTS_VALUE) {
        // Times count from the stream's start: with a time base of 1/1000, start 40 and pts 80
        // give 0.04 s.
        const std::int64_t start = vs->start_time == AV_NOPTS_VALUE ? 0 : vs->start_time;
        out.time = double(pts - start) * video_time_base_;
    } else {
        // Without a timestamp the index sets the time, at 25 pictures a second if the rate is
        // unknown: index 50 gives 2 s.
        const AVRational rate = vs->avg_frame_rate.num > 0 ? vs->avg_frame_rate : AVRational{25, 1};
        out.time = double(out.index) / av_q2d(rate);
    }
    sws_ = sws_getCachedContext(sws_, f->width, f->height, AVPixelFormat(f->format), f->width, f->height,
                                AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws_) {
        note_fault("a picture cannot be converted");
        return;
    }
    out.rgba.resize(std::size_t(f->width) * std::size_t(f->height) * 4);
    std::uint8_t* dst[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
    int stride[4] = {f->width * 4, 0, 0, 0};
    sws_scale(sws_, f->data, f->linesize, 0, f->height, dst, stride);
    last_time_ = std::max(last_time_, out.time);
    // Locked only now, so that the conversion does not hold up the main thread.
    std::lock_guard<std::mutex> lock(mutex_);
    pictures_.push_back(std::move(out));
    main_cv_.notify_all();
}

void VideoDecoder::emit_sound(AVFrame* f) {
    // An upper bound in sample frames. With room for 1100 and 1024 converted, only 1024 stereo
    // pairs, 2048 values, are queued.
    const int room = swr_get_out_samples(swr_, f->nb_samples);
    if (room <= 0) return;
    convert_.resize(std::size_t(room) * kAudioChannels);
    std::uint8_t* out[1] = {reinterpret_cast<std::uint8_t*>(convert_.data())};
    const int got = swr_convert(swr_, out, room, const_cast<const std::uint8_t**>(f->extended_data), f->nb_samples);
    if (got <= 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    sound_.insert(sound_.end(), convert_.begin(), convert_.begin() + std::ptrdiff_t(got) * kAudioChannels);
}

void VideoDecoder::note_fault(const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (fault_.empty()) fault_ = what;
}

bool VideoDecoder::take_frame(double t, bool wait, VideoFrame& out) {
    fill();
    std::unique_lock<std::mutex> lock(mutex_);
    bool got = false;
    for (;;) {
        // With pictures at 0, 0.04 and 0.08 and t = 0.05, the first two are popped, `out` ends as
        // 0.04 and 0.08 stays. The margin absorbs rounding.
        while (!pictures_.empty() && pictures_.front().time <= t + 1e-6) {
            out = std::move(pictures_.front());
            pictures_.pop_front();
            got = true;
        }
        // The pops may have made room, and the worker must hear of it before this thread waits for
        // it.
        worker_cv_.notify_all();
        // A picture left in the queue is later than t, so decoding has passed it. Without a
        // worker, or at the end of the file, waiting would bring nothing more.
        if (!wait || eof_ || !pictures_.empty() || !worker_.joinable()) break;
        main_cv_.wait(lock);
    }
    return got;
}

int VideoDecoder::take_audio(std::vector<std::int16_t>& out, int max_frames) {
    fill();
    std::lock_guard<std::mutex> lock(mutex_);
    // Whole sample frames only, so left and right stay paired; a negative request counts as 0.
    const std::size_t n = std::min(std::size_t(std::max(0, max_frames)), sound_.size() / kAudioChannels);
    const auto end = sound_.begin() + std::ptrdiff_t(n * kAudioChannels);
    out.insert(out.end(), sound_.begin(), end);
    sound_.erase(sound_.begin(), end);
    worker_cv_.notify_all();
    return int(n);
}

bool VideoDecoder::finished() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty queue alone may only mean that decoding is behind.
    return eof_ && pictures_.empty();
}

std::string VideoDecoder::fault() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return fault_;
}

}  // namespace kamar

#ifdef KAMAR_VIDEO_MODULE
// The one way into the decoder when it is loaded as a module.
extern "C" __attribute__((visibility("default"))) kamar::VideoSource* kamar_open_video(const char* path,
                                                                                        std::string* error) {
    // The caller owns the result. Null means failure, with the reason in `error`, which must point
    // to a string.
    return kamar::VideoDecoder::open(path, *error).release();
}
#endif
