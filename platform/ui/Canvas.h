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
    // Expand: the whole reference rectangle always fits in the window, which then shows more
    // canvas along its longer side (match_width_or_height is not used).
    bool expand = false;
    // When set, a window taller than wide is laid out on this reference instead.
    Vec2 portrait_reference{0, 0};
    int sort_order = 0;                  // higher draws on top

    // The reference rectangle in use for a window of this size.
    Vec2 reference_for(Vec2 window) const;
    // Scale from reference pixels to window pixels for a window of this size.
    float scale_factor(Vec2 window) const;
    // The canvas rectangle in reference pixels for a window of this size.
    Vec2 size_for(Vec2 window) const { return window / scale_factor(window); }
};

}  // namespace kamar
