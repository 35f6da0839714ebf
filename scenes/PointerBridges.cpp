/*
 * Hands the UI's pointer events on to the touch field or stick that each component points at,
 * repacked as the control's own event data; the pointer must be set before the first event
 * arrives.
 */
#include "scenes/PointerBridges.h"

#include "platform/Engine.h"
#include "player/FixedTouchField.h"
#include "player/sc_JoyStick.h"

namespace kamar {

namespace {
PointerEventData data_of(const Component& c, const PointerEvent& e) {
    PointerEventData d;
    d.position = e.position;
    d.pointer_id = e.pointer_id;
    // Read anew for each event, so the control gets the screen size of that moment.
    d.screen_size = c.engine().input().screen_size();
    return d;
}
}  // namespace

void TouchFieldEvents::on_pointer_down(const PointerEvent& e) { field->on_pointer_down(data_of(*this, e)); }
void TouchFieldEvents::on_pointer_up(const PointerEvent& e) { field->on_pointer_up(data_of(*this, e)); }

void JoyStickEvents::on_pointer_down(const PointerEvent& e) { stick->on_pointer_down(data_of(*this, e)); }
void JoyStickEvents::on_drag(const PointerEvent& e) { stick->on_drag(data_of(*this, e)); }
void JoyStickEvents::on_pointer_up(const PointerEvent& e) { stick->on_pointer_up(data_of(*this, e)); }

}  // namespace kamar
