#pragma once
// The turn Daddy, the cutscene camera and the player's body share.
#include "platform/Math.h"

namespace kamar {

class Transform;

// Turns `diri` towards looking along the level direction to `sasaran` (the height difference
// dropped), by spherical interpolation with `faktor` (clamped to 1). Right above or below the
// target there is no level direction, and the rotation is kept as it is.
void noleh_mendatar(Transform& diri, Vec3 sasaran, float faktor);

}  // namespace kamar
