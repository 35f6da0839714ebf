#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace kamar {

struct Screenshot {
    double at = 0;
    std::string file;
};

// The command line of `kamar`.
struct Options {
    bool headless = false;
    int fps = 60;
    bool fixed_step = false;  // in a window too, the clock steps exactly 1/fps a frame
    int window_width = 1280;  // the window's size at the start
    int window_height = 720;
    bool window_given = false;  // --window was on the command line
    float render_scale = 1;     // the cameras' share of the window's size (the UI stays whole)
    DeviceKind device = DeviceKind::Desktop;
    bool device_given = false;
    std::string data_dir;  // empty: the player's data directory
    std::string scene;     // empty: the first scene
    double max_seconds = 0;
    std::string trace;
    std::optional<std::uint64_t> seed;
    std::vector<Screenshot> screenshots;
    std::string mix;                      // write the sound, mixed off line, to this WAV file
    std::vector<std::string> mix_groups;  // only these groups in it (empty: all)
    bool verbose = false;
    bool fps_overlay = false;  // the frame-rate overlay from the start
    int flash_warning = -1;  // the first start's warning: 1 always, 0 never, -1 as the run goes
    std::string record;        // write the player's input here
    std::string replay;        // play this recorded input instead of the player's
    bool autoplay = false;
    int lang = 0;                   // the language the autoplay picks in the menu
    std::string answers = "CABAA";  // the autoplay's answers to the five questions
    int rounds = 1;                 // how many times the autoplay plays the story
    bool help = false;
    bool version = false;
};

// Parses argv. On a bad flag or value, returns nothing and sets `error` to one line.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);
const char* usage_text();
// What --version prints: the version and the licences.
std::string version_text();

}  // namespace kamar
