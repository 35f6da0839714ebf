#include "platform/render/MeshRenderer.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Material.h"

namespace kamar {

void MeshRenderer::set_materials(std::vector<Material*> materials) {
    materials_ = std::move(materials);
    if (!scene().live()) return;
    for (std::size_t slot = 0; slot < materials_.size(); ++slot)
        engine()
            .trace()
            .event("material")
            .str("obj", game_object().name())
            .integer("slot", long(slot))
            .str("value", materials_[slot] ? materials_[slot]->name() : "");
}

}  // namespace kamar
