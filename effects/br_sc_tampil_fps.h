#pragma once
#include <string>

#include "platform/Behaviour.h"

namespace kamar {

class Label;

// A frames-per-second read-out: asks for 60 frames a second and shows a smoothed figure. It
// counts real time, so it keeps showing the true rate while the game is paused. Its label is
// shown from the start with --fps-overlay or the saved option; a change of the option shows or
// hides it at once, and F3 does too on a desktop.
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

private:
    int option_ = 0;  // the saved option as last read
};

}  // namespace kamar
