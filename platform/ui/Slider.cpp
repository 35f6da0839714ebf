#include "platform/ui/Slider.h"

#include <algorithm>

namespace kamar {

void Slider::set_value(float v) {
    const float clamped = std::clamp(v, min_value, std::max(min_value, max_value_));
    const bool changed = clamped != value_;
    value_ = clamped;
    if (changed && on_value_changed) on_value_changed(value_);
}

void Slider::set_max_value(float m) {
    max_value_ = m;
    set_value(value_);
}

}  // namespace kamar
