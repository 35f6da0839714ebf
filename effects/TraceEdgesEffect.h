#pragma once
#include "platform/Component.h"
#include "platform/render/Material.h"

namespace kamar {

// Draws only the outlines of its camera's image, each in the colour of the change across it, on
// black (assets/shaders/TraceEdges.frag).
class TraceEdgesEffect : public Component {
public:
    static constexpr const char* kShader = "TraceEdges";

    bool on = false;  // the scene switches an effect on where it wants it
    MaterialRef material;  // set by the scene; its shader is kShader

    // Always writes the destination: through the material while on, a plain copy while off.
    bool on_render_image(RenderImage& source, RenderImage& destination) override;
    bool has_image_step() const override { return true; }
    bool image_step_idle() const override { return !on; }
};

}  // namespace kamar
