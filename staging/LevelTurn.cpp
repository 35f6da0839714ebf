#include "staging/LevelTurn.h"

#include "platform/Transform.h"

namespace kamar {

void turn_level_towards(Transform& turned, Vec3 target, float factor) { turn_towards_tipped(turned, target, 0, factor); }

void turn_towards_tipped(Transform& turned, Vec3 target, float down_degrees, float factor) {
    Vec3 level = target - turned.position();
    level.y = 0;
    // Without this the turn would aim at the world's forward and snap the view round.
    if (glm::length(level) <= 0.00001f) return;
    Quat wanted = look_rotation(level);
    if (down_degrees != 0) wanted = wanted * glm::angleAxis(glm::radians(down_degrees), Vec3(1, 0, 0));
    turned.set_rotation(slerp_clamped(turned.rotation(), wanted, factor));
}

}  // namespace kamar
