#include "scenes/AnimationSteps.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace kamar {

void AnimationSteps::start() {
    playing_ = animator->get_integer(parameter);
    elapsed_ = 1e9f;
}

float AnimationSteps::alpha() const {
    if (image) return image->color.a;
    if (label) return label->color().a;
    return 0;
}

void AnimationSteps::set_alpha(float a) {
    if (image) image->color.a = a;
    if (label && label->color().a != a) {
        Color c = label->color();
        c.a = a;
        label->set_color(c);
    }
}

void AnimationSteps::begin(int value) {
    playing_ = value;
    elapsed_ = 0;
    from_rotation_ = transform().local_rotation();
    from_alpha_ = alpha();
}

void AnimationSteps::update() {
    const int value = animator->get_integer(parameter);
    if (value != playing_) begin(value);
    auto it = steps.find(playing_);
    if (it == steps.end() || elapsed_ > 1e8f) return;
    const Step& s = it->second;
    elapsed_ += time().delta_time;
    const float k = s.seconds > 0 ? std::clamp(elapsed_ / s.seconds, 0.0f, 1.0f) : 1.0f;
    const float eased = k * k * (3 - 2 * k);
    transform().set_local_rotation(glm::slerp(from_rotation_, quat_from_euler(s.euler), eased));
    if (s.alpha >= 0) {
        if (k < 1 || s.then_alpha < 0) {
            set_alpha(from_alpha_ + (s.alpha - from_alpha_) * k);
        } else {
            const float after = elapsed_ - s.seconds;
            const float k2 = s.then_seconds > 0 ? std::clamp(after / s.then_seconds, 0.0f, 1.0f) : 1.0f;
            set_alpha(s.alpha + (s.then_alpha - s.alpha) * k2);
            if (k2 >= 1) elapsed_ = 1e9f;
        }
    } else if (k >= 1) {
        elapsed_ = 1e9f;
    }
}

}  // namespace kamar
