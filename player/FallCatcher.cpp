/*
 * Late in the frame, a body below `lowest` goes back to `home`, and its walker's speed is cleared
 * so the fall does not resume.
 */
#include "player/FallCatcher.h"

#include "platform/GameObject.h"
#include "player/CharacterControl.h"
#include "player/FirstPersonController.h"

namespace kamar {

void FallCatcher::late_update() {
    if (transform().position().y >= lowest) return;
    transform().set_position(home);
    if (desktop_walker) desktop_walker->_verticalVelocity = 0;
    if (handheld_walker) handheld_walker->moveDirection = Vec3(0);
    log("fell out of the room; put back at the start");
}

}  // namespace kamar
