#pragma once
#include "platform/Component.h"
#include "platform/render/Material.h"

namespace kamar {

// Pulls the red and blue channels of its camera's image apart, `amount` of the image's width
// from each other, the split turning round at `speed` radians a second of game time; green
// stays put (assets/shaders/RGBShift.frag, properties "_Amount" and "_Speed").
class RGBShiftEffect : public Component {
public:
    static constexpr const char* kShader = "RGBShift";

    bool on = false;  // the scene switches an effect on where it wants it
    float amount = 0.05f;  // 0 to 0.1
    float speed = 5;       // 0 to 10
    MaterialRef material;  // set by the scene; its shader is kShader

    // While on, hands `amount` and `speed` to the material. While off the material keeps what
    // it had, so switching on again takes the current values from the next frame.
    void update() override;
    // Always writes the destination: through the material while on, a plain copy while off.
    bool on_render_image(RenderImage& source, RenderImage& destination) override;
    bool has_image_step() const override { return true; }
    bool image_step_idle() const override { return !on; }
};

}  // namespace kamar
