/*
 * Turns pointer events into the bound handlers; a release still over the button ends in click(),
 * which checks the state again because on_release may have changed it.
 */
#include "platform/ui/Button.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/UiLayout.h"

namespace kamar {

void Button::click() {
    if (interactable && is_active_and_enabled() && on_click) on_click();
}

void Button::on_pointer_down(const PointerEvent&) {
    if (interactable && on_press) on_press();
}

void Button::on_pointer_up(const PointerEvent& e) {
    if (!interactable) return;
    // Runs before the hit test, so a release elsewhere still reports.
    if (on_release) on_release();
    UiElement me;
    const RectTransform* rt = game_object().get<RectTransform>();
    if (rt && find_ui_element(*rt, engine().input().screen_size(), me) && me.screen_rect().contains(e.position)) click();
}

}  // namespace kamar
