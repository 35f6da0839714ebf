/*
 * Scales the listed controls to zero while at least one listed screen is active, and back once
 * none is.
 */
#include "scenes/TouchControlsGiveWay.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace kamar {

void TouchControlsGiveWay::late_update() {
    const bool away = std::any_of(screens.begin(), screens.end(), [](GameObject* s) { return s->active_in_hierarchy(); });
    if (away == away_) return;
    away_ = away;
    // Coming back sets a scale of 1, not a remembered one, so the controls must be built at 1.
    for (GameObject* c : controls) c->transform().set_local_scale(Vec3(away ? 0.0f : 1.0f));
}

}  // namespace kamar
