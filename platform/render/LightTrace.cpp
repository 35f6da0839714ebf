/*
 * Writes a trace event when a light is first seen or its level changes, comparing against the
 * level kept in last_, and does nothing while the trace is disabled.
 */
#include "platform/render/LightTrace.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Lighting.h"

namespace kamar {

LightTrace::LightTrace(Engine& engine) : engine_(engine) { engine.add_system(*this); }

LightTrace::~LightTrace() {
    if (engine()) engine_.remove_system(*this);
}

double LightTrace::level(const Light& light) {
    const double on = light.is_active_and_enabled() ? std::max(0.0f, light.intensity) : 0.0;
    // Changes below the rounding step stay silent: 0.50012 and 0.50038 both become 0.5.
    return std::round(on * 1000.0) / 1000.0;
}

void LightTrace::after_late_update(Scene& scene, const Time&) {
    if (!engine_.trace().enabled()) return;
    const auto& lights = scene.components_of<Light>();
    for (size_t i = 0; i < lights.size(); ++i) {
        const Light* light = lights[i];
        const double now = level(*light);
        // An unseen light is inserted with its current level, so first must be tested or its
        // opening event would be skipped.
        auto [it, first] = last_.try_emplace(light, now);
        if (!first && it->second == now) continue;
        it->second = now;
        engine_.trace().event("light").str("obj", light->game_object().name()).num("intensity", now);
    }
}

}  // namespace kamar
