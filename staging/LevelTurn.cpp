#include "staging/LevelTurn.h"

#include "platform/Transform.h"

namespace kamar {

void turn_level_towards(Transform& turned, Vec3 target, float factor) {
    Vec3 level = target - turned.position();
    level.y = 0;
    // Without this the turn would aim at the world's forward and snap the view round.
    if (glm::length(level) <= 0.00001f) return;
    turned.set_rotation(slerp_clamped(turned.rotation(), look_rotation(level), factor));
}

}  // namespace kamar
