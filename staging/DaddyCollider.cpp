#include "staging/DaddyCollider.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/physics/Collider.h"

namespace kamar {

void DaddyCollider::late_update() {
    if (!body || !hips || !head) return;
    // In his own frame: his feet stand at its origin.
    const Mat4 into = glm::inverse(transform().local_to_world());
    const Vec3 h = Vec3(into * Vec4(hips->position(), 1));
    const Vec3 k = Vec3(into * Vec4(head->position(), 1));
    auto snap = [](float v, float by) { return by > 0 ? std::round(v / by) * by : v; };
    const float top = snap(k.y + head_top, step);
    // Over the middle of his body: between the hips and the head, which a lean puts apart.
    body->center = {snap((h.x + k.x) / 2, step_across), top / 2, snap((h.z + k.z) / 2, step_across)};
    body->height = top;
}

}  // namespace kamar
