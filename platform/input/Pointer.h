#pragma once
#include "platform/Math.h"

namespace kamar {

class RectTransform;

// A finger or mouse button pressing, dragging or letting go of a UI element, as the UI layer
// hands it to the element's handlers.
struct PointerEventData {
    Vec2 position{0};     // window pixels, origin bottom left
    int pointer_id = 0;   // the touch's index, or -1 for the mouse
    Vec2 screen_size{0};  // the window's size in pixels when the event happened
};

// The screen point in the local frame of a rectangle on a canvas: reference pixels from its
// pivot. False (and `local` untouched) when the rectangle is not under a canvas.
bool screen_point_to_local_point(const RectTransform& rect, Vec2 screen_point, Vec2 screen_size, Vec2& local);

}  // namespace kamar
