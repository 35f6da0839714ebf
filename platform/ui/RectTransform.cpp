/*
 * Sets the anchors for common layouts and resolves them, with size and pivot, into a rectangle in
 * the parent's coordinates.
 */
#include "platform/ui/RectTransform.h"

namespace kamar {

void RectTransform::place(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivot_at) {
    anchor_min = anchor_max = anchor;
    size_delta = size;
    anchored_position = position;
    pivot = pivot_at;
}

void RectTransform::stretch(float margin) {
    anchor_min = {0, 0};
    anchor_max = {1, 1};
    pivot = {0.5f, 0.5f};
    anchored_position = {0, 0};
    // Negative because the size adds to the anchors' span: a margin of 10 in a 200 wide parent
    // gives 180, starting at 10.
    size_delta = {-2 * margin, -2 * margin};
}

Rect RectTransform::layout(const Rect& parent) const {
    const Vec2 a0 = parent.min + anchor_min * parent.size;
    const Vec2 a1 = parent.min + anchor_max * parent.size;
    const Vec2 size = (a1 - a0) + size_delta;
    const Vec2 pivot_pos = a0 + (a1 - a0) * pivot + anchored_position;
    return Rect{pivot_pos - pivot * size, size};
}

}  // namespace kamar
