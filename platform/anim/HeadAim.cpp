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
    const Vec3 to = target->position() - head->position();
    if (glm::length(to) < 1e-5f) return;  // the target sits in the head: no direction to aim along
    // The target in the posed head's frame, turned so that the aim axis is +Z there.
    const Quat axis = glm::rotation(Vec3(0, 0, 1), glm::normalize(aim_axis));
    const Vec3 d = glm::inverse(posed * axis) * to;
    // A neck turns about the head's own up axis, then nods: a yaw and a pitch, never a roll.
    const float yaw = std::clamp(std::atan2(d.x, d.z), -glm::radians(limit_degrees), glm::radians(limit_degrees));
    const float pitch = std::clamp(-std::atan2(d.y, std::hypot(d.x, d.z)), -glm::radians(pitch_limit_degrees),
                                   glm::radians(pitch_limit_degrees));
    const Quat turn = glm::angleAxis(yaw * applied_, Vec3(0, 1, 0)) * glm::angleAxis(pitch * applied_, Vec3(1, 0, 0));
    head->set_rotation(posed * axis * turn * glm::inverse(axis));
    written_ = head->local_rotation();
    wrote_ = true;
}

}  // namespace kamar
