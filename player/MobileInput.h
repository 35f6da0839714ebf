#pragma once
#include "platform/Behaviour.h"

namespace kamar {

class sc_JoyStick;
class FixedTouchField;

// Hands the stick's direction and the look area's delta to the mover beside it, every frame.
class MobileInput : public Behaviour {
public:
    sc_JoyStick* joyStick = nullptr;
    FixedTouchField* TouchField = nullptr;

    void update() override;
};

}  // namespace kamar
