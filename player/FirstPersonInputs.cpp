#include "player/FirstPersonInputs.h"

#include "common/PadControls.h"
#include "common/SavedSettings.h"
#include "platform/Engine.h"
#include "platform/SavedStore.h"

namespace kamar {

void FirstPersonInputs::SetCursorState(bool newState) {
    engine().input().cursor_lock = newState ? CursorLock::Locked : CursorLock::None;
}

Vec2 FirstPersonInputs::pad_look(Vec2 stick, bool invert) {
    // Squared, for a fine aim near the centre and the full turn at the edge.
    const Vec2 curved = stick * glm::length(stick) * pad::kLookDegreesPerSecond;
    return Vec2(curved.x, invert ? curved.y : -curved.y);
}

void FirstPersonInputs::update() {
    Input& in = engine().input();
    MoveInput(in.move());
    // A stick walks as far over as it is pushed; keys always walk at full speed.
    analogMovement = in.control_scheme() == Input::kGamepad;
    // The mouse moving up looks up (pitch counts downwards), or down with the look inverted. The
    // controller turns by the mouse's motion as it is, and by a pad's look as a rate over the
    // frame's time.
    const bool invert = saved::option(store(), saved::invert_look) != 0;
    if (cursorInputForLook) {
        Vec2 look(in.look().x, (invert ? 1.0f : -1.0f) * in.look().y);
        if (in.control_scheme() == Input::kGamepad) look += pad_look(in.right_stick(), invert);
        LookInput(look);
    }
    // Jump is a button: its state reaches the record when it changes, so a jump the controller
    // dropped in the air stays dropped. The input layer makes the jump from a Space press that
    // nothing else (the dialog) claimed.
    const bool jump_now = in.jump() || in.jump_held();
    if (jump_now != jump_held_) JumpInput(jump_now);
    jump_held_ = jump_now;
    SprintInput(in.sprint());
    // While the pause menu is open its cursor stays free, or its buttons could not be reached
    // after switching windows.
    if (in.focus_changed() && engine().time().time_scale > 0) SetCursorState(cursorLocked);
}

}  // namespace kamar
