/*
 * Keeps what a source is playing as plain state: a position and flags for the main voice and a
 * list of one-shot copies, with one pause flag over them all. Nothing here makes sound. play(),
 * pause() and stop() change the state and advance() moves it on by a frame, while
 * OpenAlDevice::sync() reads it and makes real voices match, telling a restart or a stop by the
 * change in the two serials.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioClip.h"

namespace kamar {

// One counter serves sources and copies alike, so no two of them share a number. The first one
// handed out is 1, which leaves 0 for a voice without an owner.
std::uint64_t AudioSource::next_key() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

float AudioSource::audible_volume(float v) {
    // OpenAL refuses a negative gain; a fade that ends just below 0 means silence.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::awake() {
    if (play_on_awake && clip) play();
}

void AudioSource::report(const char* op, AudioClip* c, float volume) {
    if (!scene().live()) return;
    engine()
        .trace()
        .event("sound")
        .str("source", game_object().name())
        .str("op", op)
        .str("clip", c ? c->name() : "")
        .num("volume", volume)
        .num("pitch", pitch_);
}

void AudioSource::set_volume(float v) {
    volume_ = v;
    if (scene().live()) engine().trace().event("volume").str("source", game_object().name()).num("value", v);
}

void AudioSource::play() {
    if (playing_ && paused_) {
        paused_ = false;  // on from where it was held
    } else {
        playing_ = clip != nullptr;
        paused_ = false;
        position_ = 0;
        ++start_serial_;
    }
    report("play", clip, volume_);
}

void AudioSource::play_one_shot(AudioClip* extra, float volume_scale) {
    if (extra) copies_.push_back(Copy{extra, volume_scale, 0, next_key()});
    paused_ = false;
    report("one_shot", extra, volume_ * volume_scale);
}

void AudioSource::pause() {
    if (playing_ || !copies_.empty()) paused_ = true;
    report("pause", clip, volume_);
}

void AudioSource::stop() {
    playing_ = paused_ = false;
    position_ = 0;
    copies_.clear();
    ++start_serial_;
    ++stop_serial_;
    report("stop", clip, volume_);
}

bool AudioSource::is_playing() const {
    // A disabled source is not playing, though it keeps its place.
    return enabled() && !paused_ && ((playing_ && clip) || !copies_.empty());
}

void AudioSource::advance(double seconds) {
    if (paused_ || !enabled()) return;
    // At pitch 2 a frame of 0.02 s moves the position by 0.04 s; a negative pitch stands still.
    const double step = seconds * std::max(0.0f, pitch_);
    if (playing_ && clip) {
        position_ += step;
        if (position_ >= clip->length()) {
            // The overshoot is carried into the next round: 2.1 s in a 2 s clip goes on at 0.1 s.
            // A length of 0 must stay out, as the subtraction would never end.
            if (loop && clip->length() > 0) {
                while (position_ >= clip->length()) position_ -= clip->length();
            } else {
                playing_ = false;
                position_ = 0;
            }
        }
    }
    for (Copy& c : copies_) c.position += step;
    copies_.erase(std::remove_if(copies_.begin(), copies_.end(),
                                 [](const Copy& c) { return c.position >= c.clip->length(); }),
                  copies_.end());
}

}  // namespace kamar
