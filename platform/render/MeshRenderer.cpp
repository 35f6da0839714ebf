/*
 * Replaces a renderer's material slots and reports those that changed while the scene is live.
 * Materials compare by pointer, so editing one in place reports nothing.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace kamar {

void MeshRenderer::set_materials(std::vector<MaterialRef> list) {
    std::vector<MaterialRef> old = std::move(materials_);
    // Stored before comparing, because report reads the new list; slots that a shorter list drops
    // are not reported.
    materials_ = std::move(list);
    for (size_t i = 0; i < materials_.size(); ++i)
        if (i >= old.size() || old[i] != materials_[i]) report(i);
}

void MeshRenderer::set_material(size_t slot, MaterialRef m) {
    if (slot >= materials_.size()) materials_.resize(slot + 1);
    const bool changed = materials_[slot] != m;
    materials_[slot] = std::move(m);
    if (changed) report(slot);
}

void MeshRenderer::report(size_t slot) const {
    if (!scene().live()) return;
    const Material* m = materials_[slot].get();
    engine().trace().event("material").str("obj", game_object().name()).integer("slot", (long long)slot).str(
        "value", m ? m->name : "");
}

}  // namespace kamar
