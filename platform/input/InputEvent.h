#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace kamar {

// One input event as a person gives it and as a recording keeps it, one JSON object a line:
//   {"t":12.500,"key":"W","down":true}                 a key by its SDL scancode name
//   {"t":12.516,"mouse":[14,-3]}                        relative mouse motion in pixels (y down)
//   {"t":12.516,"mouse":[14,-3],"at":[0.50,0.62]}       ... and where the pointer went, if free
//   {"t":13.000,"button":"left","down":true,"at":[0.50,0.62]}
//   {"t":14.000,"touch":0,"phase":"down","at":[0.12,0.80]}   a finger by its id: down, move, up
//   {"t":15.000,"pad":"a","down":true}                  a game-controller button (SDL's names)
//   {"t":15.100,"axis":"leftx","value":-0.8}            a game-controller axis, -1 to 1
//   {"t":15.200,"controller":"added"}                   a game controller came, or "removed"
//   {"t":16.000,"focus":false}                          the window lost or got the focus
//   {"t":17.000,"wheel":[0,-1]}                         the mouse wheel turned, in notches (y up: away)
//   {"t":20.000,"end":true}                             the recording stopped here
// `at` is a point as fractions of the window's width and height from its top left corner, so a
// recording replays at any window size. `t` is unscaled seconds since the program started.
struct InputEvent {
    enum class Kind { Key, Mouse, Button, Touch, Pad, Axis, Focus, End, Controller, Wheel };
    enum class Phase { Down, Move, Up };

    double t = 0;
    Kind kind = Kind::Key;
    std::string name;       // Key: scancode name; Button: left, right, middle; Pad: button; Axis: axis
    bool down = false;      // Key, Button, Pad; Focus: whether the window has it; Controller: added
    Vec2 motion{0};         // Mouse; Wheel: notches
    std::optional<Vec2> at; // Mouse (a free pointer), Button, Touch
    std::int64_t finger = 0;
    Phase phase = Phase::Down;
    float value = 0;        // Axis

    // The line a recording keeps: times down to the millisecond, points to 1e-6 of the window,
    // motion to 1e-3 pixels, axes to 1e-4.
    std::string to_json() const;
    bool operator==(const InputEvent&) const = default;
};

// The first line of a recording: how the run was set up.
struct InputHeader {
    std::string device = "desktop";
    int width = 1280, height = 720;
    std::optional<std::uint64_t> seed;
    std::string scene;  // empty: the program's first scene
    bool notices = false;  // the run held its first start's notices (EngineOptions)
    std::string to_json() const;
};

// Reads one line. False with `error` (a short reason) on anything that is not a whole event.
bool parse_input_event(std::string_view line, InputEvent& out, std::string& error);
bool parse_input_header(std::string_view line, InputHeader& out, std::string& error);

}  // namespace kamar
