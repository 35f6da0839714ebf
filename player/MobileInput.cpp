/*
 * Copies the touch controls' current values into the CharacterControl on the same object, dropping
 * the stick's z.
 */
#include "player/MobileInput.h"

#include "platform/GameObject.h"
#include "player/CharacterControl.h"
#include "player/FixedTouchField.h"
#include "player/sc_JoyStick.h"

namespace kamar {

void MobileInput::update() {
    // The CharacterControl, stick and look area must all exist before the first update.
    CharacterControl* control = game_object().get<CharacterControl>();
    control->RunAxis = Vec2(joyStick->InputDirection.x, joyStick->InputDirection.y);
    control->LookAxis = TouchField->TouchDist;
}

}  // namespace kamar
