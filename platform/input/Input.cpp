#include "platform/input/Input.h"

#include <algorithm>

namespace kamar {

Vec2 Input::move() const {
    Vec2 m(0);
    if (key(Key::W) || key(Key::Up)) m.y += 1;
    if (key(Key::S) || key(Key::Down)) m.y -= 1;
    if (key(Key::D) || key(Key::Right)) m.x += 1;
    if (key(Key::A) || key(Key::Left)) m.x -= 1;
    const float len = glm::length(m);
    if (len == 0) return left_stick();
    return len > 1 ? m / len : m;
}

Vec2 Input::dead_zone(Vec2 raw, float zone) {
    const float len = glm::length(raw);
    if (!(len > zone) || zone >= 1) return Vec2(0);
    const float stretched = std::min(1.0f, (len - zone) / (1 - zone));
    return raw / len * stretched;
}

// SDL's sticks count y downwards.
Vec2 Input::left_stick() const {
    return dead_zone(Vec2(pad_axis(PadAxis::LeftX), -pad_axis(PadAxis::LeftY)));
}
Vec2 Input::right_stick() const {
    return dead_zone(Vec2(pad_axis(PadAxis::RightX), -pad_axis(PadAxis::RightY)));
}

void Input::set_pad_button(int b, bool down) {
    if (b < 0 || b >= kPadButtons) return;
    if (down && !pad_held_[size_t(b)]) pad_down_[size_t(b)] = true;
    pad_held_[size_t(b)] = down;
}

void Input::set_pad_connected(bool connected) {
    if (connected) {
        ++pads_;
        return;
    }
    pads_ = std::max(0, pads_ - 1);
    pad_lost_ = true;
    pad_held_.fill(false);
    pad_axis_.fill(0.0f);
}

const Touch* Input::touch(int id) const {
    for (const Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

void Input::begin_frame() {
    jump_ = jump_pending_ && !claimed_[size_t(Key::Space)];
    jump_pending_ = false;
    if (jump_ && held_[size_t(Key::Space)]) jump_held_ = true;
    down_.fill(false);
    up_.fill(false);
    mouse_down_.fill(false);
    mouse_up_.fill(false);
    pad_down_.fill(false);
    pad_claimed_.fill(false);
    pad_lost_ = false;
    mouse_delta_ = Vec2(0);
    wheel_ = Vec2(0);
    look_ = Vec2(0);
    focus_changed_ = false;
    for (auto it = touches_.begin(); it != touches_.end();) {
        if (it->phase == TouchPhase::Ended) {
            it = touches_.erase(it);
        } else {
            it->delta = Vec2(0);
            if (it->phase == TouchPhase::Began || it->phase == TouchPhase::Moved) it->phase = TouchPhase::Stationary;
            ++it;
        }
    }
    auto feeds = std::move(scripted_);
    scripted_.clear();
    for (auto& f : feeds) f(*this);
}

void Input::set_key(Key k, bool down) {
    const size_t i = size_t(k);
    if (down && !held_[i]) {
        down_[i] = true;
        claimed_[i] = false;
        if (k == Key::Space) jump_pending_ = true;
    }
    if (!down && held_[i]) up_[i] = true;
    if (!down && k == Key::Space) jump_held_ = false;
    held_[i] = down;
}

void Input::set_focus(bool focused) {
    if (focused != focused_) focus_changed_ = true;
    focused_ = focused;
}

void Input::add_mouse_motion(Vec2 d) {
    mouse_delta_ += d;
    look_ += d;
}

void Input::set_mouse_button(int b, bool down) {
    if (b < 0 || b >= 3) return;
    if (down && !mouse_held_[size_t(b)]) mouse_down_[size_t(b)] = true;
    if (!down && mouse_held_[size_t(b)]) mouse_up_[size_t(b)] = true;
    mouse_held_[size_t(b)] = down;
}

}  // namespace kamar
