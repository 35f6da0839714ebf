#pragma once
#include "effects/ImageEffect.h"

namespace kamar {

// Pulls the red and blue channels of its camera's image apart, `amount` of the image's width
// from each other, the split turning round at `speed` radians a second of game time; green
// stays put (assets/shaders/RGBShift.frag, properties "_Amount" and "_Speed").
class RGBShiftEffect : public ImageEffect {
public:
    static constexpr const char* kShader = "RGBShift";

    float amount = 0.05f;  // 0 to 0.1
    float speed = 5;       // 0 to 10

    // While on, hands `amount` and `speed` to the material. While off the material keeps what
    // it had, so switching on again takes the current values from the next frame.
    void update() override;
};

}  // namespace kamar
