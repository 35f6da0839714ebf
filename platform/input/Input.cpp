/*
 * Turns key, mouse, touch and pad events into the state that behaviours read during a frame.
 * begin_frame() wipes the one-frame flags and runs the scripts; the set_ and add_ calls that
 * follow record changes by comparing with what was held before. Held state lasts until a release,
 * while presses and releases last until the next begin_frame(), so a tap that starts and ends
 * within one frame is still seen. Presses also feed the menu moves, unless keys are captured. The
 * jump alone is carried over to the following frame.
 */
#include "platform/input/Input.h"

#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include <algorithm>

namespace kamar {

namespace {

// Indexed by Key, so the entries must stand in the enum's order; the assert below checks only that
// the counts agree.
constexpr SDL_Scancode kKeyCodes[] = {
    SDL_SCANCODE_SPACE, SDL_SCANCODE_E,      SDL_SCANCODE_O,     SDL_SCANCODE_G,    SDL_SCANCODE_H,
    SDL_SCANCODE_J,     SDL_SCANCODE_R,      SDL_SCANCODE_M,     SDL_SCANCODE_ESCAPE, SDL_SCANCODE_LSHIFT,
    SDL_SCANCODE_W,     SDL_SCANCODE_A,      SDL_SCANCODE_S,     SDL_SCANCODE_D,    SDL_SCANCODE_UP,
    SDL_SCANCODE_DOWN,  SDL_SCANCODE_LEFT,   SDL_SCANCODE_RIGHT, SDL_SCANCODE_RETURN, SDL_SCANCODE_F11,
    SDL_SCANCODE_LALT,  SDL_SCANCODE_F3,     SDL_SCANCODE_TAB,
    SDL_SCANCODE_L,     SDL_SCANCODE_PAGEUP, SDL_SCANCODE_PAGEDOWN,
};
static_assert(std::size(kKeyCodes) == size_t(Key::Count));

}  // namespace

int Input::scancode_of(Key k) { return kKeyCodes[size_t(k)]; }

int Input::scancode_named(const std::string& name) {
    if (name.empty()) return 0;
    const int c = SDL_GetScancodeFromName(name.c_str());
    return in_range(c) ? c : 0;
}

std::string Input::scancode_name(int c) { return in_range(c) ? SDL_GetScancodeName(SDL_Scancode(c)) : ""; }

std::map<std::string, int, std::less<>> Input::engine_bindings() {
    return {{"walk_forward", SDL_SCANCODE_W}, {"walk_back", SDL_SCANCODE_S}, {"walk_left", SDL_SCANCODE_A},
            {"walk_right", SDL_SCANCODE_D},   {"run", SDL_SCANCODE_LSHIFT},  {"jump", SDL_SCANCODE_SPACE}};
}

// A scancode out of range is stored as 0, which unbinds the action, because 0 never reads as held.
void Input::bind(std::string_view action, int scancode) {
    auto it = bindings_.find(action);
    if (it == bindings_.end()) it = bindings_.emplace(std::string(action), 0).first;
    it->second = in_range(scancode) ? scancode : 0;
}

int Input::bound(std::string_view action) const {
    auto it = bindings_.find(action);
    return it == bindings_.end() ? 0 : it->second;
}

Vec2 Input::move() const {
    Vec2 m(0);
    if (action("walk_forward") || key(Key::Up)) m.y += 1;
    if (action("walk_back") || key(Key::Down)) m.y -= 1;
    if (action("walk_right") || key(Key::Right)) m.x += 1;
    if (action("walk_left") || key(Key::Left)) m.x -= 1;
    const float len = glm::length(m);
    // Opposite keys cancel out, so holding W and S together also lets the stick through.
    if (len == 0) return left_stick();
    // W and D together give (1, 1), about 1.41 long, which is cut to (0.71, 0.71) so that
    // diagonals are no faster.
    return len > 1 ? m / len : m;
}

Vec2 Input::dead_zone(Vec2 raw, float zone) {
    const float len = glm::length(raw);
    // Written as a negation so that a NaN length also counts as rest. A zone of 1 or more would
    // make the divisor below zero or negative.
    if (!(len > zone) || zone >= 1) return Vec2(0);
    // With a zone of 0.2, a stick at 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The cap is for corners,
    // where the raw length can exceed 1.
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
    if (down && !pad_held_[size_t(b)]) {
        pad_down_[size_t(b)] = true;
        // The pad's moves through a menu: the D-pad moves, A presses, B goes back.
        switch (keys_captured_ ? -1 : b) {
            case int(PadButton::DpadUp): press_nav(Nav::Up); break;
            case int(PadButton::DpadDown): press_nav(Nav::Down); break;
            case int(PadButton::DpadLeft): press_nav(Nav::Left); break;
            case int(PadButton::DpadRight): press_nav(Nav::Right); break;
            case int(PadButton::A): press_nav(Nav::Press); break;
            case int(PadButton::B): press_nav(Nav::Back); break;
            default: break;
        }
    }
    pad_held_[size_t(b)] = down;
}

void Input::set_pad_connected(bool connected) {
    if (connected) {
        ++pads_;
        return;
    }
    pads_ = std::max(0, pads_ - 1);
    pad_lost_ = true;
    // State is not kept per controller, so losing one releases everything even if another stays
    // connected.
    pad_held_.fill(false);
    pad_axis_.fill(0.0f);
}

// The pointer goes into touches_ and holds until set_touches() or begin_frame() changes the list.
// An ended touch is still found during its last frame.
const Touch* Input::touch(int id) const {
    for (const Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

void Input::begin_frame() {
    const int jump_key = bound("jump");
    // Decided before the new frame's events arrive: a press fed in frame 1 had all of that frame
    // to be claimed, and becomes a jump in frame 2.
    jump_ = jump_pending_ && !scancode_claimed(jump_key);
    jump_pending_ = false;
    // A key tapped and already let go still jumps, but does not count as held.
    if (jump_ && scancode(jump_key)) jump_held_ = true;
    down_.fill(false);
    up_.fill(false);
    nav_.fill(false);
    nav_claimed_.fill(false);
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
        // An ended touch has been visible for one frame by now, so readers had their chance to see
        // it.
        if (it->phase == TouchPhase::Ended) {
            it = touches_.erase(it);
        } else {
            it->delta = Vec2(0);
            if (it->phase == TouchPhase::Began || it->phase == TouchPhase::Moved) it->phase = TouchPhase::Stationary;
            ++it;
        }
    }
    // The list is moved out first because a feed may call script() itself; what it adds then waits
    // for the next frame instead of changing the list being walked.
    auto feeds = std::move(scripted_);
    scripted_.clear();
    for (auto& f : feeds) f(*this);
}

void Input::set_scancode(int c, bool down) {
    if (!in_range(c)) return;
    const size_t i = size_t(c);
    const int jump_key = bound("jump");
    // Repeated down events for a held key are no new press.
    if (down && !held_[i]) {
        down_[i] = true;
        // The claim is dropped at the next press, not at the release, so begin_frame() still sees
        // it for a key tapped within one frame.
        claimed_[i] = false;
        if (c == jump_key) jump_pending_ = true;
        // The keyboard's moves through a menu. (Alt+Enter is the window's, not a press.)
        switch (keys_captured_ ? 0 : c) {
            case SDL_SCANCODE_UP: press_nav(Nav::Up); break;
            case SDL_SCANCODE_DOWN: press_nav(Nav::Down); break;
            case SDL_SCANCODE_LEFT: press_nav(Nav::Left); break;
            case SDL_SCANCODE_RIGHT: press_nav(Nav::Right); break;
            case SDL_SCANCODE_TAB:
                // Reads the held state, so Shift has to be fed before Tab to go backwards.
                press_nav(held_[SDL_SCANCODE_LSHIFT] || held_[SDL_SCANCODE_RSHIFT] ? Nav::Previous : Nav::Next);
                break;
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER:
                if (!held_[SDL_SCANCODE_LALT] && !held_[SDL_SCANCODE_RALT]) press_nav(Nav::Press);
                break;
            case SDL_SCANCODE_SPACE: press_nav(Nav::Press); break;
            case SDL_SCANCODE_ESCAPE: press_nav(Nav::Back); break;
            default: break;
        }
    }
    if (!down && held_[i]) up_[i] = true;
    if (!down && c == jump_key) jump_held_ = false;
    held_[i] = down;
}

void Input::release_keys() {
    // Going through set_scancode() gives each held key its release flag and ends a held jump.
    for (int c = 1; c < kScancodes; ++c) set_scancode(c, false);
}

void Input::set_focus(bool focused) {
    // The flag stays set if the focus leaves and returns within one frame.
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
