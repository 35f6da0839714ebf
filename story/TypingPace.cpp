/*
 * Turns frame time into a number of letters to type, scaling the line's own seconds per letter by
 * the player's speed.
 */
#include "story/TypingPace.h"

namespace kamar {

float TypingPace::per_letter(float line_per_letter) const {
    switch (speed_) {
        case Instant: return 0.0f;
        case Slow: return line_per_letter * 2.0f;
        case Fast: return line_per_letter * 0.5f;
        case Own: break;
    }
    return line_per_letter;
}

int TypingPace::letters_due(float& timer, float dt, float line_per_letter, int left) const {
    if (left <= 0) return 0;
    if (speed_ == Instant) return left;
    timer -= dt;
    if (timer > 0.0f) return 0;
    const float each = per_letter(line_per_letter);
    if (speed_ == Own || each <= 0.0f) {
        timer += each;
        return speed_ == Own ? 1 : left;
    }
    int n = 0;
    // Timer 0, dt 0.1 and 0.04 a letter: -0.1 climbs to -0.06, -0.02, then 0.02, so three letters
    // come.
    while (timer <= 0.0f && n < left) {
        timer += each;
        ++n;
    }
    return n;
}

}  // namespace kamar
