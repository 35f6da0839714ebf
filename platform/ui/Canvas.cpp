/*
 * Picks the reference size for the window's orientation, then derives one uniform scale from it.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace kamar {

Vec2 Canvas::reference_for(Vec2 window) const {
    const bool portrait = window.y > window.x && portrait_reference.x > 0 && portrait_reference.y > 0;
    return portrait ? portrait_reference : reference_resolution;
}

float Canvas::scale_factor(Vec2 window) const {
    const Vec2 reference = reference_for(window);
    // A scale of 1 keeps the logarithms, and size_for's division, finite.
    if (window.x <= 0 || window.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    if (expand) return std::min(window.x / reference.x, window.y / reference.y);
    const float lw = std::log2(window.x / reference.x);
    const float lh = std::log2(window.y / reference.y);
    // At 3840x1080 on 1920x1080, lw is 1 and lh 0, so 0.5 gives about 1.41.
    return std::exp2(lw + (lh - lw) * match_width_or_height);
}

}  // namespace kamar
