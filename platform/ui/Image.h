#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace kamar {

// A filled rectangle on a canvas (needs a RectTransform on the same object).
class Image : public Component {
public:
    Color color{1, 1, 1, 1};
    // Part of the rectangle that is filled from its left edge, 0 to 1 (a progress bar).
    float fill_amount = 1.0f;
};

}  // namespace kamar
