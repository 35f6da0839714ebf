#include "player/FixedTouchField.h"

#include "platform/Engine.h"

namespace kamar {

void FixedTouchField::on_pointer_down(const PointerEventData& eventData) {
    Pressed = true;
    PointerId = eventData.pointer_id;
    PointerOld = eventData.position;
}

void FixedTouchField::on_pointer_up(const PointerEventData&) { Pressed = false; }

void FixedTouchField::update() {
    if (!Pressed) {
        TouchDist = Vec2(0);
        return;
    }
    const Input& in = engine().input();
    const auto& touches = in.touches();
    // A pointer that is not one of the current touches is the mouse.
    const Vec2 position = PointerId >= 0 && PointerId < int(touches.size()) ? touches[size_t(PointerId)].position
                                                                            : in.mouse_position();
    TouchDist = position - PointerOld;
    PointerOld = position;
}

}  // namespace kamar
