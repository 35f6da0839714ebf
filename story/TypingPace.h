#pragma once
// How the letters of a dialog line come, by the player's text speed: all at once, at half the
// line's own pace, at its own pace (one letter a frame at most, as the game always typed), or
// twice as fast.
namespace kamar {

class TypingPace {
public:
    enum Speed { Instant = 0, Slow = 1, Own = 2, Fast = 3 };

    explicit TypingPace(int speed) : speed_(speed < Instant || speed > Fast ? Own : Speed(speed)) {}

    Speed speed() const { return speed_; }
    // Seconds a letter takes at this pace, for a line typed at `per_letter` seconds a letter.
    float per_letter(float line_per_letter) const;

    // The letters to add this frame, `left` of them still to type. `timer` counts down the
    // frame's `dt` and carries what is left over to the next frame and the next line. At the
    // line's own pace at most one letter comes a frame, however far the timer ran below zero;
    // slow and fast add every letter their clock owes, so they keep their pace at any frame rate.
    int letters_due(float& timer, float dt, float line_per_letter, int left) const;

private:
    Speed speed_;
};

}  // namespace kamar
