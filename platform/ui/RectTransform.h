#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace kamar {

// A rectangle laid out inside its parent's rectangle (y grows upwards, origin bottom left).
// Anchors are fractions of the parent; the pivot is a fraction of this rectangle; the anchored
// position moves the pivot away from the anchors' reference point; the size adds to the span
// of the anchors (with both anchors at one point it is simply the size).
struct Rect {
    Vec2 min{0}, size{0};
    Vec2 max() const { return min + size; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class RectTransform : public Component {
public:
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored_position{0, 0};
    Vec2 size_delta{100, 100};

    // Convenience for layouts: anchors and pivot at one point, with a size and an offset.
    void place(Vec2 anchor, Vec2 size, Vec2 position = {0, 0}, Vec2 pivot_at = {0.5f, 0.5f});
    // Anchors at the parent's corners: fills it, less the given margins.
    void stretch(float margin = 0);

    // The rectangle this element gets inside a parent rectangle.
    Rect layout(const Rect& parent) const;
};

}  // namespace kamar
