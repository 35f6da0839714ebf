/*
 * Returns true in both states, because the blit fills the destination either way.
 */
#include "effects/ImageEffect.h"

#include "platform/render/RenderImage.h"

namespace kamar {

bool ImageEffect::on_render_image(RenderImage& source, RenderImage& destination) {
    blit(source, destination, on ? material.get() : nullptr);
    return true;
}

}  // namespace kamar
