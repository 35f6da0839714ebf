#pragma once
#include <functional>

#include "platform/Component.h"

namespace kamar {

// A horizontal slider (needs a RectTransform): a position from min_value to max_value, moved
// by dragging its handle. Setting the upper end keeps the position inside the range.
class Slider : public Component {
public:
    float min_value = 0.0f;

    float value() const { return value_; }
    void set_value(float v);
    float max_value() const { return max_value_; }
    void set_max_value(float m);

    std::function<void(float)> on_value_changed;

private:
    float value_ = 0.0f;
    float max_value_ = 1.0f;
};

}  // namespace kamar
