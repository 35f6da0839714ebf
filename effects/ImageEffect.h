#pragma once
#include "platform/Component.h"
#include "platform/render/Material.h"

namespace kamar {

// A camera's image step through one material, whose shader is the effect's kShader: while on,
// the camera's image goes through it; while off, it is copied plainly and the renderer may pass
// the step by.
class ImageEffect : public Component {
public:
    bool on = false;  // the scene switches an effect on where it wants it
    MaterialRef material;  // set by the scene; its shader is the effect's kShader

    // Always writes the destination: through the material while on, a plain copy while off.
    bool on_render_image(RenderImage& source, RenderImage& destination) override;
    bool has_image_step() const override { return true; }
    bool image_step_idle() const override { return !on; }
    const Material* image_step_material() const override { return material.get(); }
};

}  // namespace kamar
