#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/ui/PointerEvents.h"

namespace kamar {

// A horizontal slider (needs a RectTransform): a position from min_value to max_value, moved
// by pressing or dragging along its rectangle (left edge min, right edge max). Setting the
// upper end keeps the position inside the range.
class Slider : public Component, public PointerHandler {
public:
    float min_value = 0.0f;
    bool whole_numbers = false;  // positions snap to whole numbers
    bool interactable = true;

    float value() const { return value_; }
    void set_value(float v);
    float max_value() const { return max_value_; }
    void set_max_value(float m);
    // The position as a fraction of the range, 0 to 1.
    float normalized_value() const;

    std::function<void(float)> on_value_changed;

    // What shows the position, both optional: the fill spans from the left edge to the
    // position (its right anchor is the fraction), the handle stands on it (both its anchors).
    class RectTransform* fill_rect = nullptr;
    class RectTransform* handle_rect = nullptr;

    void on_pointer_down(const PointerEvent& e) override { drag_to(e); }
    void on_drag(const PointerEvent& e) override { drag_to(e); }

private:
    void drag_to(const PointerEvent& e);
    void show_position();
    float value_ = 0.0f;
    float max_value_ = 1.0f;
};

}  // namespace kamar
