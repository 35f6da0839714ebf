#pragma once
// The scene's bindings from the UI's pointer events to the touch controls' own handlers.
#include "platform/Component.h"
#include "platform/ui/PointerEvents.h"

namespace kamar {

class FixedTouchField;
class sc_JoyStick;

class TouchFieldEvents : public Component, public PointerHandler {
public:
    FixedTouchField* field = nullptr;
    void on_pointer_down(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;
};

class JoyStickEvents : public Component, public PointerHandler {
public:
    sc_JoyStick* stick = nullptr;
    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;
};

}  // namespace kamar
