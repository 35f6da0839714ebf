#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/input/Navigation.h"

namespace kamar {

// Keys the engine names. Every other key is there too, by its SDL scancode number.
enum class Key {
    Space, E, O, G, H, J, R, M, Escape, LeftShift,
    W, A, S, D, Up, Down, Left, Right,
    Return, F11, LeftAlt, F3, Tab,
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

    // Keys by SDL's scancode numbers (SDL_Scancode), below kScancodes.
    static constexpr int kScancodes = 512;
    static int scancode_of(Key k);
    // A key's SDL scancode name ("Left Shift") and back; 0 and "" for what SDL does not know.
    static int scancode_named(const std::string& name);
    static std::string scancode_name(int c);
    bool key(Key k) const { return scancode(scancode_of(k)); }
    bool key_down(Key k) const { return scancode_down(scancode_of(k)); }
    bool key_up(Key k) const { return scancode_up(scancode_of(k)); }
    bool scancode(int c) const { return in_range(c) && held_[size_t(c)]; }
    bool scancode_down(int c) const { return in_range(c) && down_[size_t(c)]; }
    bool scancode_up(int c) const { return in_range(c) && up_[size_t(c)]; }

    // Actions bound to a key each, by name; the player may bind them to other keys. The engine
    // reads "walk_forward", "walk_back", "walk_left", "walk_right" (move), "run" (sprint) and
    // "jump"; the game binds its own beside them. An action bound to no key is never held.
    void bind(std::string_view action, int scancode);
    int bound(std::string_view action) const;  // its scancode, 0 when it has none
    bool action(std::string_view name) const { return scancode(bound(name)); }
    bool action_down(std::string_view name) const { return scancode_down(bound(name)); }
    // Whoever acts on an action's press claims its key (see claim_key).
    void claim_action(std::string_view name) { claim_scancode(bound(name)); }
    bool action_claimed(std::string_view name) const { return scancode_claimed(bound(name)); }

    // The moves through a menu given this frame (see Navigation.h). The keyboard gives them:
    // the arrows, Tab (Shift+Tab goes back), Enter and Space press, Escape goes back.
    bool nav(Nav n) const { return nav_[size_t(n)] && !nav_claimed_[size_t(n)]; }
    void press_nav(Nav n) { nav_[size_t(n)] = true; }
    // The menu that acted on a move claims it, so nothing else acts on it too.
    void claim_nav(Nav n) { nav_claimed_[size_t(n)] = true; }
    // While a control waits for the key the player wants (remapping), keys give no moves
    // through the menus and nothing else should act on them.
    bool keys_captured() const { return keys_captured_; }
    void capture_keys(bool on) { keys_captured_ = on; }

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

    // Actions. Bindings: move on W A S D (walk_forward, ... as bound) and the arrow keys, or
    // else the left stick (x right, y forward, length at most 1); look on the mouse motion of
    // this frame (x right, y up); sprint on left Shift (run, held) or the left stick pressed
    // in; jump on Space (jump).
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
    bool sprint() const { return action("run") || pad_button(PadButton::LeftStick); }
    const std::string& control_scheme() const { return scheme_; }
    void claim_key(Key k) { claim_scancode(scancode_of(k)); }
    bool key_claimed(Key k) const { return scancode_claimed(scancode_of(k)); }
    void claim_scancode(int c) {
        if (in_range(c)) claimed_[size_t(c)] = held_[size_t(c)] || down_[size_t(c)];
    }
    bool scancode_claimed(int c) const { return in_range(c) && claimed_[size_t(c)]; }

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
    void set_key(Key k, bool down) { set_scancode(scancode_of(k), down); }
    void set_scancode(int c, bool down);
    // Lets go of every key (the window lost the focus).
    void release_keys();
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
    static bool in_range(int c) { return c > 0 && c < kScancodes; }
    std::array<bool, kScancodes> held_{}, down_{}, up_{}, claimed_{};
    static std::map<std::string, int, std::less<>> engine_bindings();
    std::map<std::string, int, std::less<>> bindings_ = engine_bindings();
    std::array<bool, size_t(Nav::Count)> nav_{}, nav_claimed_{};
    std::array<bool, 3> mouse_held_{}, mouse_down_{}, mouse_up_{};
    std::array<bool, kPadButtons> pad_held_{}, pad_down_{}, pad_claimed_{};
    std::array<float, kPadAxes> pad_axis_{};
    Vec2 mouse_position_{0}, mouse_delta_{0}, look_{0}, wheel_{0};
    Vec2 screen_size_{1280, 720};
    bool jump_ = false;
    bool focused_ = true, focus_changed_ = false;
    bool jump_pending_ = false;  // the jump's key went down last frame
    bool jump_held_ = false;
    bool mouse_as_touch_ = false;
    bool keys_captured_ = false;
    int pads_ = 0;
    bool pad_lost_ = false;
    std::vector<Touch> touches_;
    std::vector<std::function<void(Input&)>> scripted_;
    std::string scheme_ = kKeyboardMouse;
};

}  // namespace kamar
