#pragma once
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/input/Pointer.h"

namespace kamar {

// The touch look area: how far the pressing finger moved since the last frame, in pixels.
class FixedTouchField : public Behaviour {
public:
    Vec2 TouchDist{0};
    Vec2 PointerOld{0};
    int PointerId = 0;
    bool Pressed = false;

    void update() override;
    void on_disable() override;

    // Pointer events of the area, from the UI layer.
    void on_pointer_down(const PointerEventData& eventData);
    void on_pointer_up(const PointerEventData& eventData);
};

}  // namespace kamar
