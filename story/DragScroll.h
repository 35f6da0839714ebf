#pragma once
// A list's area that a finger (or the mouse) drags: it reports how far the pointer moved up,
// in the area's own units, so the list can follow.
#include <functional>

#include "platform/Behaviour.h"
#include "platform/ui/PointerEvents.h"

namespace kamar {

class DragScroll : public Behaviour, public PointerHandler {
public:
    std::function<void(float up)> on_drag_up;  // units the pointer went up since the last call

    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;

private:
    bool local_y(const PointerEvent& e, float& y) const;
    float last_y_ = 0;
    bool held_ = false;
};

}  // namespace kamar
