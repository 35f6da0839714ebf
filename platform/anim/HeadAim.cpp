#include "platform/anim/HeadAim.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"

namespace kamar {

void HeadAim::set_weight(float w) { weight_ = std::clamp(w, 0.0f, 1.0f); }

void HeadAim::restore() {
    // A bone a clip posed since keeps that pose; one nothing touched goes back to where it was.
    if (head && wrote_ && head->local_rotation() == written_) head->set_local_rotation(before_);
    wrote_ = false;
    if (spine && spine_wrote_ && spine->local_rotation() == spine_written_) spine->set_local_rotation(spine_before_);
    spine_wrote_ = false;
}

void HeadAim::apply(float delta_time) {
    if (ease_seconds > 0) {
        const float step = delta_time / ease_seconds;
        applied_ = applied_ < weight_ ? std::min(weight_, applied_ + step) : std::max(weight_, applied_ - step);
    } else {
        applied_ = weight_;
    }
    if (!head || applied_ <= 0 || !target) return;

    const Vec3 to = target->position() - head->position();
    if (glm::length(to) < 1e-5f) return;  // the target sits in the head: no direction to aim along
    // The target in the posed head's frame, turned so that the aim axis is +Z there.
    const Quat axis = glm::rotation(Vec3(0, 0, 1), glm::normalize(aim_axis));
    Vec3 d = glm::inverse(head->rotation() * axis) * to;
    if (spine) {
        const float limit = glm::radians(spine_limit_degrees);
        const float twist = std::clamp(std::atan2(d.x, d.z) * spine_share, -limit, limit) * applied_;
        spine_before_ = spine->local_rotation();
        spine->set_local_rotation(spine_before_ * glm::angleAxis(twist, Vec3(0, 1, 0)));
        spine_written_ = spine->local_rotation();
        spine_wrote_ = true;
        d = glm::inverse(head->rotation() * axis) * (target->position() - head->position());
    }

    before_ = head->local_rotation();
    const Quat posed = head->rotation();
    // A neck turns about the head's own up axis, then nods: a yaw and a pitch, never a roll.
    const float yaw_limit = glm::radians(limit_degrees);
    const float yaw = std::clamp(std::atan2(d.x, d.z), -yaw_limit, yaw_limit);
    const float turned = yaw_limit > 0 ? std::abs(yaw) / yaw_limit : 0.0f;
    const float pitch_limit = glm::radians(pitch_limit_degrees) * glm::mix(1.0f, pitch_at_limit, turned);
    const float pitch = std::clamp(-std::atan2(d.y, std::hypot(d.x, d.z)), -pitch_limit, pitch_limit);
    const Quat turn = glm::angleAxis(yaw * applied_, Vec3(0, 1, 0)) * glm::angleAxis(pitch * applied_, Vec3(1, 0, 0));
    head->set_rotation(posed * axis * turn * glm::inverse(axis));
    written_ = head->local_rotation();
    wrote_ = true;
}

}  // namespace kamar
