#include "staging/WhiteFlash.h"

#include <algorithm>
#include <cmath>

#include "common/SavedSettings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"

namespace kamar {

float WhiteFlash::alpha_at(float elapsed, float from, bool gentle, float seconds, float gentle_seconds, float gentle_alpha) {
    const float to = gentle ? std::min(gentle_alpha, 0.5f) : 1.0f;
    const float over = gentle ? std::max(gentle_seconds, 0.5f) : seconds;
    const float k = over > 0 ? std::clamp(elapsed / over, 0.0f, 1.0f) : 1.0f;
    // Gently, it eases in and out, so that no frame's step is a jump.
    const float eased = gentle ? k * k * (3 - 2 * k) : k;
    return from + (to - from) * eased;
}

void WhiteFlash::start() { playing_ = 0; }

void WhiteFlash::update() {
    const int step = animator->get_integer("aksi");
    if (step == 1 && playing_ != 1) {
        elapsed_ = 0;
        from_ = image->color.a;
        // Chosen as the flash begins: it keeps its way to the end.
        gentle_ = saved::option(store(), saved::reduce_flashes) != 0;
    }
    playing_ = step;
    if (playing_ == 1) {
        elapsed_ += time().delta_time;
        image->color.a = alpha_at(elapsed_, from_, gentle_, seconds, gentle_seconds, gentle_alpha);
    }
    report(image->color.a);
}

void WhiteFlash::on_disable() { report(0); }

void WhiteFlash::report(float level) {
    const float rounded = std::round(level * 1000.0f) / 1000.0f;
    if (rounded == reported_) return;
    reported_ = rounded;
    engine().trace().event("light").str("obj", game_object().name()).num("intensity", rounded);
}

}  // namespace kamar
