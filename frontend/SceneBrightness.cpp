/*
 * Scales a scene's exposure by the player's saved brightness, refreshed on each update.
 */
#include "frontend/SceneBrightness.h"

#include <cmath>

#include "common/SavedSettings.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Lighting.h"

namespace kamar {

float SceneBrightness::factor(int brightness) { return std::exp2(float(brightness - 50) / 50.0f); }

void SceneBrightness::update() {
    // Worked out from the kept exposure, not from the one in settings, so the factor does not
    // build up frame by frame; at 75 it is 2^0.5, about 1.41.
    settings->exposure = exposure * factor(saved::option(store(), saved::brightness));
}

}  // namespace kamar

namespace kamar {

SceneBrightness& SceneBrightness::add_to(Scene& scene) {
    RenderSettings& lighting = RenderSettings::of(scene);
    SceneBrightness& b = scene.create("brightness").add<SceneBrightness>();
    b.settings = &lighting;
    b.exposure = lighting.exposure;
    return b;
}

}  // namespace kamar
