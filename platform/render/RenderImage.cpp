#include "platform/render/RenderImage.h"

#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace kamar {

void blit(RenderImage& source, RenderImage& destination, Material* material) {
    if (&source == &destination) return;
    if (ImageBlitter* b = destination.blitter_ ? destination.blitter_ : source.blitter_) b->blit(source, destination, material);
    destination.last_pass_ = material ? material->shader : "copy";
    destination.passes_++;
}

RenderImage& run_image_steps(Camera& camera, RenderImage& a, RenderImage& b) {
    RenderImage* current = &a;
    RenderImage* spare = &b;
    // A step may add components; walk a snapshot.
    std::vector<Component*> steps;
    for (auto& c : camera.game_object().components())
        if (c.get() != &camera) steps.push_back(c.get());
    for (Component* c : steps) {
        if (!c->is_active_and_enabled()) continue;
        if (c->on_render_image(*current, *spare)) std::swap(current, spare);
    }
    return *current;
}

}  // namespace kamar
