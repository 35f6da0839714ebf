#include "platform/video/VideoPlayer.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/PcmStream.h"
#include "platform/render/Texture.h"
#include "platform/video/VideoSource.h"
#include "platform/video/VideoSystem.h"
#include "platform/video/WebmLength.h"

namespace kamar {

namespace {
// The sound is handed over this far ahead of the picture, so it never runs dry between frames.
constexpr double kSoundLead = 0.2;
constexpr int kBlackWidth = 16;
constexpr int kBlackHeight = 9;
}  // namespace

VideoPlayer::VideoPlayer() { show_black(); }

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::awake() {
    if (play_on_awake) play();
}

void VideoPlayer::report(const char* op) {
    if (!scene().live()) return;
    engine()
        .trace()
        .event("video")
        .str("obj", game_object().name())
        .str("op", op)
        .str("clip", AudioClipLibrary::clip_name(clip));
}

double VideoPlayer::length() const {
    if (failed_ || file_length_ <= 0) return expected_length;
    return file_length_;
}

void VideoPlayer::play() {
    if (playing_ && paused_) {
        paused_ = false;  // on from where it was held
    } else if (!playing_) {
        if (time_ > 0) {  // played before: read the file again from its start
            close();
            show_black();
        }
        playing_ = true;
        paused_ = false;
        time_ = 0;
    }
    report("play");
}

void VideoPlayer::pause() {
    if (playing_) paused_ = true;
    report("pause");
}

void VideoPlayer::stop() {
    playing_ = paused_ = false;
    time_ = 0;
    close();
    show_black();
    report("stop");
}

void VideoPlayer::close() {
    if (opening_.valid()) opening_.get();
    sound_.reset();
    decoder_.reset();
    opened_ = false;
    failed_ = false;
    fault_logged_ = false;
    file_length_ = 0;
    sound_fed_ = 0;
}

void VideoPlayer::show_black() {
    frame_.width = decoder_ ? decoder_->width() : kBlackWidth;
    frame_.height = decoder_ ? decoder_->height() : kBlackHeight;
    frame_.rgba.assign(std::size_t(frame_.width) * std::size_t(frame_.height) * 4, 0);
    for (std::size_t i = 3; i < frame_.rgba.size(); i += 4) frame_.rgba[i] = 255;
    frame_.time = 0;
    frame_.index = -1;
    ++frame_.serial;
}

bool VideoPlayer::open(VideoSystem& system) {
    opened_ = true;
    std::string path;
    if (system.root().empty()) {
        path = Assets::path(clip);
    } else if (!clip.empty() && clip.front() != '/' && clip.find("..") == std::string::npos) {
        path = system.root() + "/" + clip;
    }
    std::string error;
    if (path.empty()) {
        error = "there is no such file";
    } else if (!system.decoding() && (file_length_ = webm_length(path)) > 0) {
        return true;  // the length was all it needed, and the file's head says it
    } else if (system.decoding() && !playing_) {
#if !defined(__EMSCRIPTEN__)  // a page has no threads to spare
        opening_ = std::async(std::launch::async, [path] {
            Opening o;
            o.decoder = open_video(path, o.error);
            SDL_TLSCleanup();  // what SDL kept for this thread
            return o;
        });
        return true;
#else
        decoder_ = open_video(path, error);
#endif
    } else {
        decoder_ = open_video(path, error);
    }
    return opened_file(system, std::move(error));
}

void VideoPlayer::take_opening(VideoSystem& system) {
    Opening o = opening_.get();
    decoder_ = std::move(o.decoder);
    opened_file(system, std::move(o.error));
}

bool VideoPlayer::opened_file(VideoSystem& system, std::string error) {
    if (!decoder_) {
        failed_ = true;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", double(expected_length));
        engine().warn("video " + clip + ": " + error + "; showing black for " + seconds + " s");
        return false;
    }
    file_length_ = decoder_->duration();
    if (!system.decoding()) {
        decoder_.reset();  // the length was all it needed
        return true;
    }
    show_black();
    decoder_->start();
    if (decoder_->has_audio())
        if (AudioSystem* audio = engine().audio())
            sound_ = audio->open_stream(VideoSource::kAudioChannels, VideoSource::kAudioRate);
    return true;
}

void VideoPlayer::feed_sound(VideoSystem&, bool running, float time_scale) {
    if (sound_) {
        const AudioSystem* audio = engine().audio();
        sound_->set_gain(volume * (audio ? audio->master_volume(audio_group) : 1.0f));
        sound_->set_running(running);
        if (running) sound_->set_pitch(time_scale);
    }
    if (!running || !decoder_) return;
    const auto due = std::int64_t((time_ + kSoundLead) * VideoSource::kAudioRate) - sound_fed_;
    if (due <= 0) return;
    samples_.clear();
    const int got = decoder_->take_audio(samples_, int(due));
    sound_fed_ += got;
    // Without a sound device the sound is taken all the same, so the decoder goes on.
    if (sound_ && got > 0) sound_->queue(samples_.data(), got);
}

void VideoPlayer::advance(VideoSystem& system, double scaled_seconds, float time_scale) {
    step(system, scaled_seconds, time_scale);
    copy_to_texture();
}

void VideoPlayer::copy_to_texture() {
    if (!texture || copied_serial_ == frame_.serial) return;
    copied_serial_ = frame_.serial;
    // A new picture every frame: no mipmaps from the first one, so it is sampled one way only.
    texture->mipmaps = false;
    if (frame_.width > 0 && frame_.height > 0) {
        texture->width = frame_.width;
        texture->height = frame_.height;
        texture->pixels = frame_.rgba;
    } else {
        texture->width = texture->height = 1;
        texture->pixels = {0, 0, 0, 255};
    }
    texture->changed();
}

void VideoPlayer::step(VideoSystem& system, double scaled_seconds, float time_scale) {
    // The file is opened as soon as the player is there, so play() does not wait for it.
    if (!opened_ && !clip.empty()) open(system);
    // Taken when the thread is done, or now that it is to play.
    if (opening_.valid() && (playing_ || opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready))
        take_opening(system);
    if (!playing_) return;
    if (!opened_) open(system);
    const bool running = !paused_ && enabled() && time_scale > 0;
    // A held video keeps the picture it showed.
    if (decoder_ && (running || frame_.index < 0)) {
        if (decoder_->take_frame(time_, running && system.frame_exact(), incoming_)) {
            std::swap(frame_.rgba, incoming_.rgba);
            frame_.width = incoming_.width;
            frame_.height = incoming_.height;
            frame_.time = incoming_.time;
            frame_.index = incoming_.index;
            ++frame_.serial;
        }
    }
    if (decoder_) {
        if (!fault_logged_) {
            const std::string fault = decoder_->fault();
            if (!fault.empty()) {
                fault_logged_ = true;
                engine().warn("video " + clip + " is damaged: " + fault + "; it plays what it can");
            }
        }
    }
    feed_sound(system, running, time_scale);
    if (!running) return;
    time_ += scaled_seconds;
    const bool unknown_length = !failed_ && file_length_ <= 0 && decoder_;
    if (unknown_length ? decoder_->finished() : time_ + 1e-9 >= length()) {
        playing_ = false;  // the last picture stays
        report("end");
    }
}

}  // namespace kamar
