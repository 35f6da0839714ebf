#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"

namespace kamar {

// The backend's input handling: turns a person's events into the state of the frame's Input,
// and records them or replays a recording through that same path.
//
// A window's events, a replayed file and a script that plays the way a person does (the
// autoplay, when a run is recorded) all arrive here as InputEvents, at the start of a frame;
// each is stamped with the unscaled time of that moment. Fingers are followed by their id from
// press to release: each finger keeps the pointer id it got when it went down (the smallest
// one free then), whichever other finger lifts meanwhile.
class InputFeed {
public:
    InputFeed() = default;
    InputFeed(const InputFeed&) = delete;
    InputFeed& operator=(const InputFeed&) = delete;
    ~InputFeed();

    // The window's size in pixels: `at` fractions are of it.
    void set_window(Vec2 size) { window_ = size; }

    // Applies one event at unscaled time `now` (recorded first, when recording).
    void deliver(InputEvent e, double now, Input& in);

    // --- recording ---
    bool record_to(const std::string& path, const InputHeader& header, std::string& error);
    bool recording() const { return record_ != nullptr; }
    // Writes what is buffered; the recorder calls it once a frame.
    void flush();
    // Writes the end line and closes the file.
    void stop_recording(double now);

    // --- replaying ---
    // Reads the whole file. On an unreadable file or line, `error` names it.
    bool replay_from(const std::string& path, InputHeader& header, std::string& error);
    // Only the first line: how the recorded run was set up.
    static bool read_header(const std::string& path, InputHeader& header, std::string& error);
    bool replaying() const { return replay_active_; }
    // Delivers every replayed event whose time `now` has reached, in file order. True once the
    // recording's end line has been reached.
    bool deliver_replay(double now, Input& in);
    const std::vector<InputEvent>& replay_events() const { return replay_; }

    // --- a script playing like a person ---
    // Delivered at the next frame's start, where a window's events come.
    void inject(InputEvent e) { injected_.push_back(std::move(e)); }
    void deliver_injected(double now, Input& in);

    // The scancode name of a key the game reads ("W", "Space", "Left Shift", ...).
    static const char* key_name(Key k);

    // A point in window pixels (origin bottom left) from fractions of the window (origin top left).
    // Kept to 1/256 of a pixel, so a whole pixel written as a fraction comes back whole.
    Vec2 to_pixels(Vec2 at) const {
        return glm::round(Vec2(at.x * window_.x, (1.0f - at.y) * window_.y) * 256.0f) / 256.0f;
    }
    Vec2 to_fractions(Vec2 pixels) const {
        return Vec2(pixels.x / std::max(1.0f, window_.x), 1.0f - pixels.y / std::max(1.0f, window_.y));
    }

private:
    void apply(const InputEvent& e, Input& in);
    int finger_slot(std::int64_t finger, bool make);
    void put_touch(Input& in, int id, Vec2 at, TouchPhase phase);
    void write(const std::string& line);

    static constexpr std::int64_t kMouseFinger = -1;  // the mouse standing in for a finger
    Vec2 window_{1280, 720};
    std::map<std::int64_t, int> fingers_;  // finger id → pointer id
    bool mouse_left_ = false;              // the left button, while the mouse is a finger
    std::FILE* record_ = nullptr;
    std::string pending_;  // recorded lines not written yet
    std::vector<InputEvent> replay_;
    size_t replay_next_ = 0;
    bool replay_active_ = false;
    std::vector<InputEvent> injected_;
};

}  // namespace kamar
