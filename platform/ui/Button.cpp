#include "platform/ui/Button.h"

namespace kamar {

void Button::click() {
    if (interactable && is_active_and_enabled() && on_click) on_click();
}

}  // namespace kamar
