#include "staging/WhiteFlash.h"

#include <algorithm>
#include <cmath>

#include "common/SavedSettings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace kamar {

ImageFade::Way WhiteFlash::way() const {
    // Gently, it eases in and out, so that no frame's step is a jump.
    if (saved::option(store(), saved::reduce_flashes) != 0)
        return {std::min(gentle_alpha, 0.5f), std::max(gentle_seconds, 0.5f), true};
    return {1.0f, seconds, false};
}

void WhiteFlash::on_disable() { shown(0); }

void WhiteFlash::shown(float level) {
    const float rounded = std::round(level * 1000.0f) / 1000.0f;
    if (rounded == reported_) return;
    reported_ = rounded;
    engine().trace().event("light").str("obj", game_object().name()).num("intensity", rounded);
}

}  // namespace kamar
