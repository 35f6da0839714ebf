/*
 * Applies input events to an Input, and can record them to a file or replay them from one. An
 * event given to deliver is stamped, written as a JSON line, read back, recorded and applied;
 * events from a file were read from such lines already, so deliver_replay applies them as they
 * are. Both ways meet in apply, which also keeps fingers_ and mouse_left_ in step with the touches
 * in Input. Recorded lines wait in pending_ until flush.
 */
#include "platform/input/InputFeed.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace kamar {

namespace {

struct KeyName {
    SDL_Scancode code;
    Key key;
};

constexpr KeyName kKeys[] = {
    {SDL_SCANCODE_SPACE, Key::Space},   {SDL_SCANCODE_E, Key::E},         {SDL_SCANCODE_O, Key::O},
    {SDL_SCANCODE_G, Key::G},           {SDL_SCANCODE_H, Key::H},         {SDL_SCANCODE_J, Key::J},
    {SDL_SCANCODE_R, Key::R},           {SDL_SCANCODE_M, Key::M},         {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_W, Key::W},      {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_S, Key::S},           {SDL_SCANCODE_D, Key::D},         {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},     {SDL_SCANCODE_LEFT, Key::Left},   {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_RETURN, Key::Return}, {SDL_SCANCODE_F11, Key::F11},     {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_F3, Key::F3},         {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_L, Key::L},           {SDL_SCANCODE_PAGEUP, Key::PageUp}, {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
};

// apply hands SDL's button and axis numbers straight to Input, so the game's own enums must have
// the same values.
static_assert(int(PadButton::A) == SDL_CONTROLLER_BUTTON_A && int(PadButton::Start) == SDL_CONTROLLER_BUTTON_START &&
              int(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(int(PadAxis::LeftX) == SDL_CONTROLLER_AXIS_LEFTX && int(PadAxis::RightY) == SDL_CONTROLLER_AXIS_RIGHTY &&
              int(PadAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

// Whatever is not left or right counts as middle. That holds because parse_input_event, which both
// delivered and replayed events pass through, refuses other names.
int mouse_button_index(const std::string& name) { return name == "left" ? 0 : name == "right" ? 1 : 2; }

}  // namespace

InputFeed::~InputFeed() {
    if (record_) {
        flush();
        std::fclose(record_);
    }
}

const char* InputFeed::key_name(Key k) {
    for (const KeyName& n : kKeys)
        if (n.key == k) return SDL_GetScancodeName(n.code);
    return "";
}

// Maps a finger id to the smallest slot no other finger holds: with slots 0 and 2 in use, id goes
// from 0 to 1 and stops. With make false an unknown finger gives -1, which callers use to ignore a
// move or lift whose press was not seen.
int InputFeed::finger_slot(std::int64_t finger, bool make) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!make) return -1;
    int id = 0;
    for (bool taken = true; taken;) {
        taken = false;
        for (auto& [f, slot] : fingers_) taken = taken || slot == id;
        if (taken) ++id;
    }
    fingers_[finger] = id;
    return id;
}

// Edits a copy of the touch list and puts it back whole. Only Began can add a touch; a move or end
// for an id not in the list is dropped. Sorting by id keeps the order independent of which finger
// came first.
void InputFeed::put_touch(Input& in, int id, Vec2 at, TouchPhase phase) {
    std::vector<Touch> list = in.touches();
    auto it = std::find_if(list.begin(), list.end(), [&](const Touch& t) { return t.id == id; });
    if (it == list.end()) {
        if (phase != TouchPhase::Began) return;
        list.push_back(Touch{id, at, Vec2(0), phase});
        std::sort(list.begin(), list.end(), [](const Touch& a, const Touch& b) { return a.id < b.id; });
    } else {
        // The delta adds up: two moves of 3 and 2 pixels in a row add 5. It has to be worked out
        // before position is overwritten.
        it->delta += at - it->position;
        it->position = at;
        // A finger that went down this frame stays "began" for it, even if it moved already.
        if (!(it->phase == TouchPhase::Began && phase == TouchPhase::Moved)) it->phase = phase;
    }
    in.set_touches(std::move(list));
}

void InputFeed::deliver(InputEvent e, double now, Input& in) {
    e.t = now;
    // What is applied is what the line says, so a recorded run and its replay see the same
    // numbers to the last bit.
    const std::string line = e.to_json();
    InputEvent kept;
    std::string why;
    // What parsing refuses, such as a button without a point, is dropped here, before it is either
    // recorded or applied.
    if (!parse_input_event(line, kept, why)) return;
    if (record_) write(line);
    apply(kept, in);
}

void InputFeed::apply(const InputEvent& e, Input& in) {
    switch (e.kind) {
        case InputEvent::Kind::Key: {
            in.set_scancode(SDL_GetScancodeFromName(e.name.c_str()), e.down);
            in.set_control_scheme(Input::kKeyboardMouse);
            break;
        }
        case InputEvent::Kind::Mouse: {
            if (!in.mouse_as_touch()) in.set_control_scheme(Input::kKeyboardMouse);
            if (e.at) in.set_mouse_position(to_pixels(*e.at));
            // The event counts y downwards and Input gets the opposite sign: [14,-3] arrives as
            // (14, 3).
            in.add_mouse_motion(Vec2(e.motion.x, -e.motion.y));
            if (in.mouse_as_touch() && mouse_left_) {
                const int id = finger_slot(kMouseFinger, false);
                if (id >= 0) put_touch(in, id, in.mouse_position(), TouchPhase::Moved);
            }
            break;
        }
        case InputEvent::Kind::Wheel:
            in.add_wheel(e.motion);
            in.set_control_scheme(Input::kKeyboardMouse);
            break;
        case InputEvent::Kind::Button: {
            const Vec2 p = to_pixels(e.at.value_or(Vec2(0.5f)));
            in.set_mouse_position(p);
            const int b = mouse_button_index(e.name);
            if (in.mouse_as_touch() && b == 0) {
                // A repeat of the state already held is skipped. That includes a release that
                // comes after a focus loss, which has cleared mouse_left_ and ended the touch
                // already.
                if (e.down == mouse_left_) break;
                mouse_left_ = e.down;
                const int id = finger_slot(kMouseFinger, e.down);
                if (id >= 0) put_touch(in, id, p, e.down ? TouchPhase::Began : TouchPhase::Ended);
                if (!e.down) fingers_.erase(kMouseFinger);
                in.set_control_scheme(Input::kTouch);
            } else {
                in.set_mouse_button(b, e.down);
                in.set_control_scheme(Input::kKeyboardMouse);
            }
            break;
        }
        case InputEvent::Kind::Touch: {
            const bool down = e.phase == InputEvent::Phase::Down;
            const int id = finger_slot(e.finger, down);
            if (id < 0) break;
            put_touch(in, id, to_pixels(e.at.value_or(Vec2(0.5f))),
                      down ? TouchPhase::Began : e.phase == InputEvent::Phase::Up ? TouchPhase::Ended : TouchPhase::Moved);
            if (e.phase == InputEvent::Phase::Up) fingers_.erase(e.finger);
            in.set_control_scheme(Input::kTouch);
            break;
        }
        case InputEvent::Kind::Pad: {
            const int b = SDL_GameControllerGetButtonFromString(e.name.c_str());
            if (b != SDL_CONTROLLER_BUTTON_INVALID) in.set_pad_button(b, e.down);
            in.set_control_scheme(Input::kGamepad);
            break;
        }
        case InputEvent::Kind::Axis: {
            const int a = SDL_GameControllerGetAxisFromString(e.name.c_str());
            if (a == SDL_CONTROLLER_AXIS_INVALID) break;
            in.set_pad_axis(a, e.value);
            // A stick pushed past its dead zone (or a trigger pulled) is the pad in use; a
            // stick resting a little off centre is not.
            if (std::abs(e.value) > 0.5f) in.set_control_scheme(Input::kGamepad);
            break;
        }
        case InputEvent::Kind::Controller:
            in.set_pad_connected(e.down);
            // Falls back only when no pad is left and the gamepad was the scheme in use; a player
            // on touch keeps touch.
            if (!e.down && in.pads() == 0 && in.control_scheme() == Input::kGamepad)
                in.set_control_scheme(Input::kKeyboardMouse);
            break;
        case InputEvent::Kind::Focus:
            in.set_focus(e.down);
            if (!e.down) {
                // Keys released while another window had the focus never reach us.
                in.release_keys();
                for (int b = 0; b < 3; ++b) in.set_mouse_button(b, false);
                std::vector<Touch> list = in.touches();
                // Touches are marked ended and not removed, so that readers of the list can still
                // see them end. With fingers_ empty, later moves and lifts of those fingers find
                // no slot and are ignored until a new press.
                for (Touch& t : list) t.phase = TouchPhase::Ended;
                in.set_touches(std::move(list));
                fingers_.clear();
                mouse_left_ = false;
            }
            break;
        case InputEvent::Kind::End: break;
    }
}

// Opens the file for writing, which empties an existing one, and saves the header at once. On
// failure record_ is null, so events are applied without being recorded.
bool InputFeed::record_to(const std::string& path, const InputHeader& header, std::string& error) {
    record_ = std::fopen(path.c_str(), "w");
    if (!record_) {
        error = "cannot write the input recording " + path;
        return false;
    }
    write(header.to_json());
    flush();
    return true;
}

void InputFeed::write(const std::string& line) {
    pending_ += line;
    pending_ += '\n';
}

void InputFeed::flush() {
    if (!record_ || pending_.empty()) return;
    std::fwrite(pending_.data(), 1, pending_.size(), record_);
    std::fflush(record_);
    pending_.clear();
}

void InputFeed::stop_recording(double now) {
    if (!record_) return;
    InputEvent end;
    end.kind = InputEvent::Kind::End;
    end.t = now;
    write(end.to_json());
    flush();
    std::fclose(record_);
    // Cleared so that neither the destructor nor a second call closes the file again.
    record_ = nullptr;
}

bool InputFeed::replay_from(const std::string& path, InputHeader& header, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the input recording " + path;
        return false;
    }
    std::string line;
    int number = 0;
    replay_.clear();
    while (std::getline(in, line)) {
        ++number;
        // Blank lines are skipped after being counted, so the number in an error is the line's
        // number in the file.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string why;
        bool ok = false;
        if (number == 1) {
            ok = parse_input_header(line, header, why);
        } else {
            InputEvent e;
            ok = parse_input_event(line, e, why);
            // Equal times are fine, as several events can share a frame, but a step back is
            // refused: deliver_replay stops at the first event not yet due, so an earlier one
            // behind it would come late.
            if (ok && !replay_.empty() && e.t < replay_.back().t) {
                ok = false;
                why = "its time is before the line above's";
            }
            if (ok) replay_.push_back(std::move(e));
        }
        if (!ok) {
            error = "the input recording " + path + ", line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    if (number == 0) {
        error = "the input recording " + path + " is empty";
        return false;
    }
    replay_next_ = 0;
    replay_active_ = true;
    return true;
}

// Reads just the first line and leaves the events loaded for replay alone.
bool InputFeed::read_header(const std::string& path, InputHeader& header, std::string& error) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) {
        error = "cannot read the input recording " + path;
        return false;
    }
    std::string why;
    if (!parse_input_header(line, header, why)) {
        error = "the input recording " + path + ", line 1: " + why;
        return false;
    }
    return true;
}

// Applies the events that are due and returns true only on reaching the end event; a list that
// merely runs out gives false. The epsilon absorbs small rounding differences in the clock: at
// 12.51599999 an event of 12.516 is already due.
bool InputFeed::deliver_replay(double now, Input& in) {
    constexpr double kEpsilon = 1e-7;
    while (replay_next_ < replay_.size() && replay_[replay_next_].t <= now + kEpsilon) {
        const InputEvent& e = replay_[replay_next_++];
        if (e.kind == InputEvent::Kind::End) return true;
        // Keeps the event's own time from the file, where deliver would stamp it with now.
        if (record_) write(e.to_json());
        apply(e, in);
    }
    return false;
}

void InputFeed::deliver_injected(double now, Input& in) {
    // The list is taken out first, so an event injected during the loop would wait for the next
    // call and not disturb the walk.
    auto events = std::move(injected_);
    injected_.clear();
    for (InputEvent& e : events) deliver(std::move(e), now, in);
}

}  // namespace kamar
