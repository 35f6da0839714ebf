#include "effects/RGBShiftEffect.h"

#include "platform/render/RenderImage.h"

namespace kamar {

void RGBShiftEffect::update() {
    if (!on || !material) return;
    material->set_float("_Amount", amount);
    material->set_float("_Speed", speed);
}

bool RGBShiftEffect::on_render_image(RenderImage& source, RenderImage& destination) {
    blit(source, destination, on ? material.get() : nullptr);
    return true;
}

}  // namespace kamar
