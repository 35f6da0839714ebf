#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/Behaviour.h"

namespace kamar {

class Label;

// A frames-per-second read-out: asks for 60 frames a second and shows a smoothed figure. It
// counts real time, so it keeps showing the true rate while the game is paused. Its label is
// shown from the start with --fps-overlay or the saved option; a change of the option shows or
// hides it at once, and F3 does too on a desktop. Its words follow the saved language.
class br_sc_tampil_fps : public Behaviour {
public:
    float deltaTime = 0;             // smoothed frame time, seconds
    Label* display_Text = nullptr;  // where the figure is shown
    bool shown = false;

    static constexpr int kTargetFrameRate = 60;
    static constexpr float kSmoothing = 0.1f;  // weight of the newest frame

    void start() override;
    void update() override;

    // A number as the read-out writes it: at most 7 significant digits, no trailing zeros,
    // no separator without digits after it, the decimal separator of the current locale.
    static std::string format_number(float value);
    // The read-out's words in a language, "{fps}" standing for the figure; the scene gives them
    // from the text files. Words without it show the figure alone.
    static constexpr std::string_view kSlot = "{fps}";
    std::array<std::string, 3> words;
    std::string text_for(int language, float fps) const;

private:
    int option_ = 0;  // the saved option as last read
};

}  // namespace kamar
