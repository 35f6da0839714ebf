#include "staging/noleh_mendatar.h"

#include "platform/Transform.h"

namespace kamar {

void noleh_mendatar(Transform& diri, Vec3 sasaran, float faktor) {
    Vec3 datar = sasaran - diri.position();
    datar.y = 0;
    // Without this the turn would aim at the world's forward and snap the view round.
    if (glm::length(datar) <= 0.00001f) return;
    diri.set_rotation(slerp_clamped(diri.rotation(), look_rotation(datar), faktor));
}

}  // namespace kamar
