#pragma once
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace kamar {

// The desktop player's input record, filled every frame from the input layer's move, look,
// jump and sprint actions. The rig adds it before the controller, so the controller reads this
// frame's values.
class FirstPersonInputs : public Behaviour {
public:
    Vec2 move{0};
    Vec2 look{0};
    bool jump = false;
    bool sprint = false;

    bool analogMovement = false;
    bool cursorLocked = true;
    bool cursorInputForLook = true;

    void MoveInput(Vec2 newMoveDirection) { move = newMoveDirection; }
    void LookInput(Vec2 newLookDirection) { look = newLookDirection; }
    void JumpInput(bool newJumpState) { jump = newJumpState; }
    void SprintInput(bool newSprintState) { sprint = newSprintState; }
    void SetCursorState(bool newState);

    void update() override;
    // The look of a right stick (dead zone taken out, y up) in the controller's terms: degrees a
    // second at a turning speed of 1, pitch counting downwards unless the look is inverted.
    static Vec2 pad_look(Vec2 stick, bool invert);

private:
    bool jump_held_ = false;  // the jump action's state, delivered only when it changes
};

}  // namespace kamar
