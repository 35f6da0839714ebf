#include "scenes/AnimationSteps.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace kamar {

void AnimationSteps::start() {
    // Nothing is playing yet: the first update plays the step the parameter holds, even when it
    // was set before this object was first shown (a panel shown and given its step at once).
    playing_ = kNothing;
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
    done_ = false;
    from_rotation_ = transform().local_rotation();
    from_alpha_ = alpha();
}

void AnimationSteps::update() {
    const int value = animator->get_integer(parameter);
    if (value != playing_) begin(value);
    auto it = steps.find(playing_);
    if (it == steps.end() || done_) return;
    const Step& s = it->second;
    // A repeating step starts over once its period is up, from where it stands then.
    if (s.repeat_seconds > 0 && elapsed_ + time().delta_time >= s.repeat_seconds) begin(value);
    elapsed_ += time().delta_time;
    const float k = s.seconds > 0 ? std::clamp(elapsed_ / s.seconds, 0.0f, 1.0f) : 1.0f;
    const float eased = k * k * (3 - 2 * k);
    transform().set_local_rotation(glm::slerp(from_rotation_, quat_from_euler(s.euler), eased));
    bool reached = k >= 1;
    if (s.alpha >= 0) {
        if (k < 1 || s.then_alpha < 0) {
            set_alpha(from_alpha_ + (s.alpha - from_alpha_) * k);
        } else {
            const float after = elapsed_ - s.seconds - s.then_after;
            const float k2 = s.then_seconds > 0 ? std::clamp(after / s.then_seconds, 0.0f, 1.0f) : (after >= 0 ? 1.0f : 0.0f);
            set_alpha(s.alpha + (s.then_alpha - s.alpha) * k2);
            reached = k2 >= 1;
        }
    }
    done_ = reached && s.repeat_seconds <= 0;
}

}  // namespace kamar
