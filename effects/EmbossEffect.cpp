/*
 * One blit serves both states: the null material passed while off selects the plain copy.
 */
#include "effects/EmbossEffect.h"

#include "platform/render/RenderImage.h"

namespace kamar {

bool EmbossEffect::on_render_image(RenderImage& source, RenderImage& destination) {
    blit(source, destination, on ? material.get() : nullptr);
    return true;
}

}  // namespace kamar
