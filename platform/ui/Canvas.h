#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace kamar {

// The root of a screen-space UI. Everything below it is laid out in reference pixels and
// scaled to the window: the scale follows width and height in equal parts (log average), so a
// 16:9 layout stays whole on a tall phone screen.
class Canvas : public Component {
public:
    Vec2 reference_resolution{1920, 1080};
    float match_width_or_height = 0.5f;  // 0 follows the width, 1 the height
    int sort_order = 0;                  // higher draws on top

    // Scale from reference pixels to window pixels for a window of this size.
    float scale_factor(Vec2 window) const;
    // The canvas rectangle in reference pixels for a window of this size.
    Vec2 size_for(Vec2 window) const { return window / scale_factor(window); }
};

}  // namespace kamar
