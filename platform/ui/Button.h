#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/ui/PointerEvents.h"

namespace kamar {

// An on-screen control (needs a RectTransform). A press calls the handler the scene bound: a
// pointer that went down on the button and comes up over it again clicks it. The pointer's
// own going down and coming up can be bound too (a run button that runs while held).
class Button : public Component, public PointerHandler {
public:
    std::function<void()> on_click;
    std::function<void()> on_press;    // the pointer went down on it
    std::function<void()> on_release;  // that pointer came up, wherever it is
    bool interactable = true;
    // The way back of its panel (Back, Cancel, Later): what a menu's Back move (Escape, a pad's
    // back button) presses while the button is shown (see Focus).
    bool back = false;

    // What a press does: calls the handler if the button is live and interactable.
    void click();

    void on_pointer_down(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;
};

}  // namespace kamar
