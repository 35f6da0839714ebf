#pragma once
// The turn Daddy, the cutscene camera and the player's body share.
#include "platform/Math.h"

namespace kamar {

class Transform;

// Turns `turned` towards looking along the level direction to `target` (the height difference
// dropped), by spherical interpolation with `factor` (clamped to 1). Right above or below the
// target there is no level direction, and the rotation is kept as it is.
void turn_level_towards(Transform& turned, Vec3 target, float factor);
// The same towards looking that way tipped down by `down_degrees` (negative: up).
void turn_towards_tipped(Transform& turned, Vec3 target, float down_degrees, float factor);

}  // namespace kamar
