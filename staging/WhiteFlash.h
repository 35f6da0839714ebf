#pragma once
// The white flash of the last bomb over the whole screen. When its controller's "aksi" turns 1
// the panel's white comes up and stays until the panel is hidden: at once (in `seconds`) as the
// bomb's light bursts, or, with the player's reduced flashes, slowly and only to half. Its
// brightness (the white's opacity while it is shown) goes to the trace as a `light` event
// whenever it changes.
#include <string>

#include "platform/Behaviour.h"

namespace kamar {

class Animator;
class Image;

class WhiteFlash : public Behaviour {
public:
    Animator* animator = nullptr;
    Image* image = nullptr;
    float seconds = 0.08f;
    // With reduced flashes: over at least half a second, to at most half the white.
    float gentle_seconds = 0.6f;
    float gentle_alpha = 0.5f;

    void start() override;
    void update() override;
    void on_disable() override;

    // The white's opacity `elapsed` seconds into the flash, from `from`.
    static float alpha_at(float elapsed, float from, bool gentle, float seconds, float gentle_seconds, float gentle_alpha);

private:
    void report(float level);

    int playing_ = 0;
    float elapsed_ = 0;
    float from_ = 0;
    bool gentle_ = false;
    float reported_ = -1;
};

}  // namespace kamar
