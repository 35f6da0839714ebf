#include "platform/ui/Canvas.h"

#include <cmath>

namespace kamar {

float Canvas::scale_factor(Vec2 window) const {
    if (window.x <= 0 || window.y <= 0 || reference_resolution.x <= 0 || reference_resolution.y <= 0) return 1.0f;
    const float lw = std::log2(window.x / reference_resolution.x);
    const float lh = std::log2(window.y / reference_resolution.y);
    return std::exp2(lw + (lh - lw) * match_width_or_height);
}

}  // namespace kamar
