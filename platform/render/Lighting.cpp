#include "platform/render/Lighting.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace kamar {

RenderSettings* RenderSettings::find(const Scene& scene) {
    for (Component* c : scene.components())
        if (auto* r = dynamic_cast<RenderSettings*>(c)) return r;
    return nullptr;
}

RenderSettings& RenderSettings::of(Scene& scene) {
    if (RenderSettings* r = find(scene)) return *r;
    return scene.create("RenderSettings").add<RenderSettings>();
}

}  // namespace kamar
