#include "effects/PosterizeEffect.h"

#include "platform/render/RenderImage.h"

namespace kamar {

void PosterizeEffect::update() {
    if (on && material) material->set_float("_Level", float(level));
}

bool PosterizeEffect::on_render_image(RenderImage& source, RenderImage& destination) {
    blit(source, destination, on ? material.get() : nullptr);
    return true;
}

}  // namespace kamar
