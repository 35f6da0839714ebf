#pragma once
#include <functional>

#include "platform/Component.h"

namespace kamar {

// An on-screen control (needs a RectTransform). A press calls the handler the scene bound.
class Button : public Component {
public:
    std::function<void()> on_click;
    bool interactable = true;

    // What a press does: calls the handler if the button is live and interactable.
    void click();
};

}  // namespace kamar
