#pragma once
#include "platform/Component.h"
#include "platform/render/Material.h"

namespace kamar {

// Turns its camera's image into a grey relief lit from the top left (assets/shaders/Emboss.frag).
class EmbossEffect : public Component {
public:
    static constexpr const char* kShader = "Emboss";

    bool on = false;  // the scene switches an effect on where it wants it
    MaterialRef material;  // set by the scene; its shader is kShader

    // Always writes the destination: through the material while on, a plain copy while off.
    bool on_render_image(RenderImage& source, RenderImage& destination) override;
    bool has_image_step() const override { return true; }
    bool image_step_idle() const override { return !on; }
};

}  // namespace kamar
