#include "platform/render/RenderImage.h"

#include <cstddef>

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
    // A step may add components: by index over the ones there at the start (added ones only
    // ever go at the end), without copying the list every frame.
    const auto& list = camera.game_object().components();
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        Component* c = list[i].get();
        if (c == &camera || !c->is_active_and_enabled()) continue;
        if (c->on_render_image(*current, *spare)) std::swap(current, spare);
    }
    return *current;
}

}  // namespace kamar
