/*
 * Raises a panel's alpha with the game clock, starting again from clear on each enable.
 */
#include "frontend/BlackPanelFade.h"

#include <algorithm>

#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"

namespace kamar {

void BlackPanelFade::on_enable() {
    elapsed_ = 0;
    image->color.a = 0;
}

void BlackPanelFade::update() {
    if (animator->get_integer("aksi") != 1) return;
    elapsed_ += time().delta_time;
    // After 1 s of 2.5 the alpha is 0.4; a length of 0 or less gives opaque without dividing.
    image->color.a = seconds > 0 ? std::clamp(elapsed_ / seconds, 0.0f, 1.0f) : 1.0f;
}

}  // namespace kamar
