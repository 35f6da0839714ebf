/*
 * Looks up the scene's settings component, taking the first if there are several; only the
 * non-const path creates one when none is found.
 */
#include "platform/render/Lighting.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace kamar {

RenderSettings* RenderSettings::find(const Scene& scene) {
    const auto& all = scene.components_of<RenderSettings>();
    return all.empty() ? nullptr : all.front();
}

RenderSettings& RenderSettings::of(Scene& scene) {
    if (RenderSettings* r = find(scene)) return *r;
    return scene.create("RenderSettings").add<RenderSettings>();
}

}  // namespace kamar
