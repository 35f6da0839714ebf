/*
 * Polls the animator each frame and moves the image's alpha over game time. The turn to step 1
 * fixes the starting alpha and the way, so later changes to the fields leave a running fade alone.
 */
#include "common/ImageFade.h"

#include <algorithm>

#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"

namespace kamar {

float ImageFade::alpha_at(float elapsed, float from, const Way& way) {
    // A duration of zero or less lands on the target at once, without a division.
    const float k = way.seconds > 0 ? std::clamp(elapsed / way.seconds, 0.0f, 1.0f) : 1.0f;
    // Smoothstep: k = 0.25 gives 0.0625 * 2.5 = 0.15625.
    const float eased = way.eased ? k * k * (3 - 2 * k) : k;
    return from + (way.to - from) * eased;
}

void ImageFade::start() { step_ = 0; }

void ImageFade::on_enable() {
    if (!clear_when_shown) return;
    step_ = 0;
    elapsed_ = 0;
    image->color.a = 0;
}

void ImageFade::update() {
    const int step = animator->get_integer("aksi");
    if (step == 1 && step_ != 1) {
        elapsed_ = 0;
        from_ = image->color.a;
        way_ = way();
    }
    step_ = step;
    if (step_ == 1) {
        elapsed_ += time().delta_time;
        image->color.a = alpha_at(elapsed_, from_, way_);
    }
    shown(image->color.a);
}

}  // namespace kamar
