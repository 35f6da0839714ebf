#include "player/FixedTouchField.h"

#include "platform/Engine.h"

namespace kamar {

void FixedTouchField::on_pointer_down(const PointerEventData& eventData) {
    Pressed = true;
    PointerId = eventData.pointer_id;
    PointerOld = eventData.position;
}

void FixedTouchField::on_pointer_up(const PointerEventData&) { Pressed = false; }

void FixedTouchField::on_disable() {
    // Hidden, it lets go: the finger's release would go to a hidden control, and its last
    // delta would keep turning the view.
    Pressed = false;
    TouchDist = Vec2(0);
}

void FixedTouchField::update() {
    if (!Pressed) {
        TouchDist = Vec2(0);
        return;
    }
    const Input& in = engine().input();
    // The finger by its own id, wherever it is in the list as other fingers come and go. A
    // pointer that is no finger is the mouse.
    const Touch* finger = in.touch(PointerId);
    if (!finger && !in.touches().empty()) {
        TouchDist = Vec2(0);  // its finger is gone; another one is no reason to turn
        return;
    }
    const Vec2 position = finger ? finger->position : in.mouse_position();
    TouchDist = position - PointerOld;
    PointerOld = position;
}

}  // namespace kamar
