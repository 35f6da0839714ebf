#include "platform/anim/HeadAim.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"

namespace kamar {

void HeadAim::set_weight(float w) { weight_ = std::clamp(w, 0.0f, 1.0f); }

void HeadAim::apply(float delta_time) {
    if (ease_seconds > 0) {
        const float step = delta_time / ease_seconds;
        applied_ = applied_ < weight_ ? std::min(weight_, applied_ + step) : std::max(weight_, applied_ - step);
    } else {
        applied_ = weight_;
    }
    if (!head) return;
    if (wrote_ && head->local_rotation() == written_) head->set_local_rotation(before_);
    wrote_ = false;
    if (applied_ <= 0 || !target) return;

    before_ = head->local_rotation();
    const Quat posed = head->rotation();
    Vec3 to = target->position() - head->position();
    const float distance = glm::length(to);
    if (distance < 1e-5f) return;  // the target sits in the head: no direction to aim along
    to /= distance;
    const Vec3 along = glm::normalize(posed * aim_axis);
    Quat turn = glm::rotation(along, to);
    const float angle = glm::degrees(std::acos(std::clamp(glm::dot(along, to), -1.0f, 1.0f)));
    if (angle > limit_degrees && angle > 0) turn = glm::slerp(Quat(1, 0, 0, 0), turn, limit_degrees / angle);
    head->set_rotation(slerp_clamped(posed, turn * posed, applied_));
    written_ = head->local_rotation();
    wrote_ = true;
}

}  // namespace kamar
