#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace kamar {

// Keys the game reads. Movement keys feed the move action too.
enum class Key {
    Space, E, O, G, H, J, R, M, Escape, LeftShift,
    W, A, S, D, Up, Down, Left, Right,
    Return, F11, LeftAlt, F3,
    L, PageUp, PageDown,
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

// A game controller's buttons and axes, numbered as SDL numbers them, with the layout of the
// common pads: A at the bottom of the four face buttons, B right, X left, Y top.
enum class PadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
};
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

// What the player is doing with keys, mouse and fingers, as of this frame. The backend (or a
// test, or the autoplay) feeds it between frames; the behaviours only read it, except for the
// cursor, which they set. "Pressed" means it went down since the last frame.
class Input {
public:
    static constexpr const char* kKeyboardMouse = "KeyboardMouse";
    static constexpr const char* kTouch = "Touch";
    static constexpr const char* kGamepad = "Gamepad";
    // Game-controller buttons and axes by SDL's numbers (SDL_GameControllerButton, ...Axis).
    static constexpr int kPadButtons = 32, kPadAxes = 8;
    static constexpr int kMousePointer = 0;  // the mouse's pointer id on desktop

    bool key(Key k) const { return held_[size_t(k)]; }
    bool key_down(Key k) const { return down_[size_t(k)]; }
    bool key_up(Key k) const { return up_[size_t(k)]; }

    Vec2 mouse_position() const { return mouse_position_; }
    Vec2 mouse_delta() const { return mouse_delta_; }
    // The mouse wheel's turn this frame, in notches: y up is away from the player.
    Vec2 wheel() const { return wheel_; }
    bool mouse_button(int b) const { return b >= 0 && b < 3 && mouse_held_[size_t(b)]; }
    bool mouse_button_down(int b) const { return b >= 0 && b < 3 && mouse_down_[size_t(b)]; }
    bool mouse_button_up(int b) const { return b >= 0 && b < 3 && mouse_up_[size_t(b)]; }
    const std::vector<Touch>& touches() const { return touches_; }
    // A touch by its pointer id, or null when that finger is not down.
    const Touch* touch(int id) const;
    bool pad_button(int b) const { return b >= 0 && b < kPadButtons && pad_held_[size_t(b)]; }
    float pad_axis(int a) const { return a >= 0 && a < kPadAxes ? pad_axis_[size_t(a)] : 0.0f; }
    bool pad_button(PadButton b) const { return pad_button(int(b)); }
    bool pad_button_down(PadButton b) const { return pad_down_[size_t(b)]; }
    // One pad button often does two things (A talks and goes on in the dialog): whoever acts
    // on a press claims it, and the press then counts for nothing else.
    bool pad_pressed(PadButton b) const { return pad_down_[size_t(b)] && !pad_claimed_[size_t(b)]; }
    void claim_pad(PadButton b) { pad_claimed_[size_t(b)] = true; }
    float pad_axis(PadAxis a) const { return pad_axis(int(a)); }

    // A stick with its dead zone taken out: x right, y up, length at most 1. A stick at rest
    // never reads exactly 0, so its inner part counts as 0 and the rest is stretched to start
    // from 0 there, with no jump at the zone's edge.
    static constexpr float kStickDeadZone = 0.2f;
    static Vec2 dead_zone(Vec2 raw, float zone = kStickDeadZone);
    Vec2 left_stick() const;
    Vec2 right_stick() const;
    // Controllers connected now, and whether one went away since the last frame.
    int pads() const { return pads_; }
    bool pad_lost() const { return pad_lost_; }

    // Actions. Bindings: move on W A S D and the arrow keys, or else the left stick (x right,
    // y forward, length at most 1); look on the mouse motion of this frame (x right, y up);
    // sprint on left Shift or the left stick pressed in (held); jump on Space.
    //
    // Space also advances dialog lines, and one press must not do both. So the jump of a Space
    // press comes in the frame after the press, and only if nothing claimed that press in its
    // own frame: whoever acts on a key calls claim_key, and the press then no longer counts for
    // any action until the key is released. The order of the behaviours within a frame does
    // not matter for this.
    Vec2 move() const;
    Vec2 look() const { return look_; }
    bool jump() const { return jump_; }
    // Held since a jump press that nothing claimed, until Space is let go.
    bool jump_held() const { return jump_held_; }
    bool sprint() const { return key(Key::LeftShift) || pad_button(PadButton::LeftStick); }
    const std::string& control_scheme() const { return scheme_; }
    void claim_key(Key k) { claimed_[size_t(k)] = held_[size_t(k)] || down_[size_t(k)]; }
    bool key_claimed(Key k) const { return claimed_[size_t(k)]; }

    // The window's drawable size in pixels (the UI lays itself out for it).
    Vec2 screen_size() const { return screen_size_; }
    void set_screen_size(Vec2 s) { screen_size_ = s; }
    // On a desktop playing as a handheld (--device handheld) the mouse is a finger: its presses
    // arrive as touches with pointer id 0 and the mouse itself points at nothing.
    bool mouse_as_touch() const { return mouse_as_touch_; }
    void set_mouse_as_touch(bool on) { mouse_as_touch_ = on; }

    // Whether the window has the keyboard focus, and whether that changed since the last frame.
    bool focused() const { return focused_; }
    bool focus_changed() const { return focus_changed_; }

    // Cursor, set by the game.
    bool cursor_visible = true;
    CursorLock cursor_lock = CursorLock::None;

    // --- feeding, between frames ---
    void begin_frame();  // forgets this frame's presses, releases and motion, then runs the script
    // Scripted input (tests, the autoplay, headless runs): `feed` runs at the start of the next
    // frame, right where a backend delivers its events, so its presses count for that frame.
    void script(std::function<void(Input&)> feed) { scripted_.push_back(std::move(feed)); }
    void set_key(Key k, bool down);
    void set_mouse_position(Vec2 p) { mouse_position_ = p; }
    void add_mouse_motion(Vec2 d);
    void add_wheel(Vec2 notches) { wheel_ += notches; }
    void set_mouse_button(int b, bool down);
    void set_touches(std::vector<Touch> t) { touches_ = std::move(t); }
    void set_pad_button(int b, bool down);
    void set_pad_axis(int a, float value) {
        if (a >= 0 && a < kPadAxes) pad_axis_[size_t(a)] = value;
    }
    // A controller came (true) or went (false). One going lets go of every pad button and axis,
    // as the focus leaving lets go of the keys.
    void set_pad_connected(bool connected);
    void set_control_scheme(std::string s) { scheme_ = std::move(s); }
    // Look motion that is not the mouse's (the autoplay turning the view).
    void add_look(Vec2 d) { look_ += d; }
    void press_jump() { jump_ = true; }
    void set_focus(bool focused);

private:
    std::array<bool, size_t(Key::Count)> held_{}, down_{}, up_{}, claimed_{};
    std::array<bool, 3> mouse_held_{}, mouse_down_{}, mouse_up_{};
    std::array<bool, kPadButtons> pad_held_{}, pad_down_{}, pad_claimed_{};
    std::array<float, kPadAxes> pad_axis_{};
    Vec2 mouse_position_{0}, mouse_delta_{0}, look_{0}, wheel_{0};
    Vec2 screen_size_{1280, 720};
    bool jump_ = false;
    bool focused_ = true, focus_changed_ = false;
    bool jump_pending_ = false;  // Space went down last frame
    bool jump_held_ = false;
    bool mouse_as_touch_ = false;
    int pads_ = 0;
    bool pad_lost_ = false;
    std::vector<Touch> touches_;
    std::vector<std::function<void(Input&)>> scripted_;
    std::string scheme_ = kKeyboardMouse;
};

}  // namespace kamar
