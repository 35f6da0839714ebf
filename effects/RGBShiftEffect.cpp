/*
 * Sends both values again each frame, so a changed field reaches the shader while on.
 */
#include "effects/RGBShiftEffect.h"

namespace kamar {

void RGBShiftEffect::update() {
    if (!on || !material) return;
    material->set_float("_Amount", amount);
    material->set_float("_Speed", speed);
}

}  // namespace kamar
