#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace kamar {

// Keys the game reads. Movement keys feed the move action too.
enum class Key {
    Space, E, O, G, H, J, R, M, Escape, LeftShift,
    W, A, S, D, Up, Down, Left, Right,
    Return, F11, LeftAlt,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    Vec2 position{0};  // window pixels, origin bottom left (as the UI counts)
    Vec2 delta{0};     // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class CursorLock { None, Confined, Locked };

// What the player is doing with keys, mouse and fingers, as of this frame. The backend (or a
// test, or the autoplay) feeds it between frames; the behaviours only read it, except for the
// cursor, which they set. "Pressed" means it went down since the last frame.
class Input {
public:
    static constexpr const char* kKeyboardMouse = "KeyboardMouse";
    static constexpr const char* kTouch = "Touch";

    bool key(Key k) const { return held_[size_t(k)]; }
    bool key_down(Key k) const { return down_[size_t(k)]; }
    bool key_up(Key k) const { return up_[size_t(k)]; }

    Vec2 mouse_position() const { return mouse_position_; }
    Vec2 mouse_delta() const { return mouse_delta_; }
    bool mouse_button(int b) const { return b >= 0 && b < 3 && mouse_held_[size_t(b)]; }
    bool mouse_button_down(int b) const { return b >= 0 && b < 3 && mouse_down_[size_t(b)]; }
    const std::vector<Touch>& touches() const { return touches_; }

    // Actions: move (x right, y forward, length at most 1), look (mouse motion this frame, x right,
    // y up), jump (pressed this frame), sprint (held).
    Vec2 move() const;
    Vec2 look() const { return look_; }
    bool jump() const { return jump_; }
    bool sprint() const { return key(Key::LeftShift); }
    const std::string& control_scheme() const { return scheme_; }

    // Whether the window has the keyboard focus, and whether that changed since the last frame.
    bool focused() const { return focused_; }
    bool focus_changed() const { return focus_changed_; }

    // Cursor, set by the game.
    bool cursor_visible = true;
    CursorLock cursor_lock = CursorLock::None;

    // --- feeding, between frames ---
    void begin_frame();  // forgets this frame's presses, releases and motion
    void set_key(Key k, bool down);
    void set_mouse_position(Vec2 p) { mouse_position_ = p; }
    void add_mouse_motion(Vec2 d);
    void set_mouse_button(int b, bool down);
    void set_touches(std::vector<Touch> t) { touches_ = std::move(t); }
    void set_control_scheme(std::string s) { scheme_ = std::move(s); }
    // Look motion that is not the mouse's (the autoplay turning the view).
    void add_look(Vec2 d) { look_ += d; }
    void press_jump() { jump_ = true; }
    void set_focus(bool focused);

private:
    std::array<bool, size_t(Key::Count)> held_{}, down_{}, up_{};
    std::array<bool, 3> mouse_held_{}, mouse_down_{};
    Vec2 mouse_position_{0}, mouse_delta_{0}, look_{0};
    bool jump_ = false;
    bool focused_ = true, focus_changed_ = false;
    std::vector<Touch> touches_;
    std::string scheme_ = kKeyboardMouse;
};

}  // namespace kamar
