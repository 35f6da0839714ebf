/*
 * Sends the current level to the shader each frame, skipping a missing material.
 */
#include "effects/PosterizeEffect.h"

namespace kamar {

void PosterizeEffect::update() {
    if (on && material) material->set_float("_Level", float(level));
}

}  // namespace kamar
