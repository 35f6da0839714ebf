/*
 * Turns a press or drag into a value and a value into anchors: drag_to converts the pointer to a
 * fraction of the rectangle's width, and set_value stores the limited value, moves the fill and
 * handle, then reports a change.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace kamar {

void Slider::set_value(float v) {
    float clamped = std::clamp(v, min_value, std::max(min_value, max_value_));
    if (whole_numbers) clamped = std::round(clamped);
    const bool changed = clamped != value_;
    value_ = clamped;
    show_position();
    // Comes last, so the callback finds the value and the anchors already updated.
    if (changed && on_value_changed) on_value_changed(value_);
}

void Slider::show_position() {
    const float t = normalized_value();
    if (fill_rect) {
        fill_rect->anchor_min.x = 0.0f;
        fill_rect->anchor_max.x = t;
    }
    if (handle_rect) handle_rect->anchor_min.x = handle_rect->anchor_max.x = t;
}

void Slider::set_max_value(float m) {
    max_value_ = m;
    // Needed even when the value stays, because its fraction shifts: with a minimum of 0, 5 of 10
    // shows at 0.5 but 5 of 20 at 0.25.
    set_value(value_);
}

float Slider::normalized_value() const {
    const float span = max_value_ - min_value;
    return span > 0 ? (value_ - min_value) / span : 0.0f;
}

void Slider::drag_to(const PointerEvent& e) {
    if (!interactable) return;
    const RectTransform* rt = game_object().get<RectTransform>();
    UiElement me;
    if (!rt || !find_ui_element(*rt, engine().input().screen_size(), me) || me.local.size.x <= 0) return;
    const float t = std::clamp((me.to_local(e.position).x - me.local.min.x) / me.local.size.x, 0.0f, 1.0f);
    set_value(min_value + t * (std::max(min_value, max_value_) - min_value));
}

}  // namespace kamar
