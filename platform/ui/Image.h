#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"

namespace kamar {

class Texture;

// A filled rectangle on a canvas (needs a RectTransform on the same object): its colour, or
// its texture tinted by the colour.
class Image : public Component {
public:
    Color color{1, 1, 1, 1};
    std::shared_ptr<Texture> texture;
    // Part of the rectangle that is filled from its left edge, 0 to 1 (a progress bar).
    float fill_amount = 1.0f;
    // Takes pointer presses while it can be seen (see EventSystem), so a panel shields what
    // lies under it.
    bool raycast_target = true;
};

}  // namespace kamar
