#pragma once
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace kamar {

class CharacterControl;
class FirstPersonController;

// Puts a body that has fallen below the floor back in the room, standing still at `home`, so
// the story can go on whatever way the player walked.
class FallCatcher : public Behaviour {
public:
    Vec3 home{0};
    float lowest = -1.0f;  // metres: this far under the floor is out of the room
    FirstPersonController* desktop_walker = nullptr;  // whichever walks this body
    CharacterControl* handheld_walker = nullptr;

    void late_update() override;
};

}  // namespace kamar
