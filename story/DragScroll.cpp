/*
 * Measures drags in the area's own rectangle: a press stores the starting height, and each drag
 * reports its difference from the last one, so a press must come first.
 */
#include "story/DragScroll.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace kamar {

bool DragScroll::local_y(const PointerEvent& e, float& y) const {
    const RectTransform* rect = game_object().get<RectTransform>();
    Vec2 local{0};
    if (!rect || !screen_point_to_local(*rect, e.position, engine().input().screen_size(), local)) return false;
    y = local.y;
    return true;
}

// When the position can't be converted, held_ stays false and drags are ignored until a later
// press succeeds.
void DragScroll::on_pointer_down(const PointerEvent& e) { held_ = local_y(e, last_y_); }

void DragScroll::on_drag(const PointerEvent& e) {
    float y = 0;
    if (!held_ || !local_y(e, y)) return;
    const float up = y - last_y_;
    last_y_ = y;
    if (on_drag_up && up != 0.0f) on_drag_up(up);
}

}  // namespace kamar
