#include "player/FirstPersonInputs.h"

#include "common/SavedSettings.h"
#include "platform/Engine.h"

namespace kamar {

void FirstPersonInputs::SetCursorState(bool newState) {
    engine().input().cursor_lock = newState ? CursorLock::Locked : CursorLock::None;
}

void FirstPersonInputs::update() {
    Input& in = engine().input();
    MoveInput(in.move());
    // The mouse moving up looks up (pitch counts downwards), or down with the look inverted.
    const float up = saved::option(store(), saved::invert_look) != 0 ? 1.0f : -1.0f;
    if (cursorInputForLook) LookInput(Vec2(in.look().x, up * in.look().y));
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
