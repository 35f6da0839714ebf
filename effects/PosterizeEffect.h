#pragma once
#include "platform/Component.h"
#include "platform/render/Material.h"

namespace kamar {

// Cuts each colour channel of its camera's image down to `level` even steps
// (assets/shaders/Posterize.frag, property "_Level").
class PosterizeEffect : public Component {
public:
    static constexpr const char* kShader = "Posterize";

    bool on = false;  // the scene switches an effect on where it wants it
    int level = 4;         // 2 to 255; the shader clamps anything outside
    MaterialRef material;  // set by the scene; its shader is kShader

    // While on, hands `level` to the material. While off the material keeps what it had.
    void update() override;
    // Always writes the destination: through the material while on, a plain copy while off.
    bool on_render_image(RenderImage& source, RenderImage& destination) override;
    bool has_image_step() const override { return true; }
    bool image_step_idle() const override { return !on; }
};

}  // namespace kamar
