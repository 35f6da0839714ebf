/*
 * Moves UI rectangles between a wide and a tall placement as the window changes shape. add records
 * both; start and late_update pass the window size to apply_for, which writes only when the shape
 * differs from the last one applied.
 */
#include "scenes/TallScreenLayout.h"

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace kamar {

namespace {

TallScreenLayout::Placement placement_of(const RectTransform& r) {
    return {r.anchor_min, r.anchor_max, r.pivot, r.anchored_position, r.size_delta};
}

void put(RectTransform& r, const TallScreenLayout::Placement& p) {
    r.anchor_min = p.anchor_min;
    r.anchor_max = p.anchor_max;
    r.pivot = p.pivot;
    r.anchored_position = p.anchored_position;
    r.size_delta = p.size_delta;
}

}  // namespace

TallScreenLayout::Placement TallScreenLayout::at(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivot) {
    return {anchor, anchor, pivot, position, size};
}

// Call this while rect still has its wide placement, since that is what gets saved. Only a pointer
// is kept, so rect must outlive its entry.
void TallScreenLayout::add(RectTransform& rect, Placement tall) {
    entries_.push_back({&rect, placement_of(rect), tall});
    // Forgets the applied shape, so the next apply_for places the new entry too.
    applied_ = -1;
}

void TallScreenLayout::start() { apply_for(engine().input().screen_size()); }

void TallScreenLayout::late_update() { apply_for(engine().input().screen_size()); }

void TallScreenLayout::apply_for(Vec2 window) {
    // A square window counts as wide: 1080 by 1080 gives 0, 1080 by 1920 gives 1.
    const int tall = window.y > window.x ? 1 : 0;
    if (tall == applied_) return;
    applied_ = tall;
    for (Entry& e : entries_) put(*e.rect, tall ? e.tall : e.wide);
}

}  // namespace kamar
