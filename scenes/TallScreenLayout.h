#pragma once
// The game's UI on a window taller than wide (a phone held upright): the elements that need it
// get places of their own there, laid out on the canvas's portrait reference, and go back to
// where the scene put them when the window is wide again.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace kamar {

class RectTransform;

class TallScreenLayout : public Component {
public:
    struct Placement {
        Vec2 anchor_min{0.5f}, anchor_max{0.5f}, pivot{0.5f}, anchored_position{0}, size_delta{100};
    };
    // Anchors and pivot at one point, with a size and an offset (as RectTransform::place).
    static Placement at(Vec2 anchor, Vec2 size, Vec2 position = {0, 0}, Vec2 pivot = {0.5f, 0.5f});

    // Keeps where `rect` is now for wide windows; on tall ones it goes to `tall`.
    void add(RectTransform& rect, Placement tall);

    void start() override;
    void late_update() override;
    // Lays the elements out for a window of this size (pixels).
    void apply_for(Vec2 window);

private:
    struct Entry {
        RectTransform* rect;
        Placement wide, tall;
    };
    std::vector<Entry> entries_;
    int applied_ = -1;  // -1 nothing yet, 0 wide, 1 tall
};

}  // namespace kamar
