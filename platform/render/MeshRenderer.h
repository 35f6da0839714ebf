#pragma once
#include <vector>

#include "platform/Component.h"

namespace kamar {

class Material;

// Draws its object with a list of materials, one per slot. The list is handed out and taken
// back whole; every slot given back is reported to the trace (`material`).
class MeshRenderer : public Component {
public:
    std::vector<Material*> materials() const { return materials_; }
    void set_materials(std::vector<Material*> materials);

private:
    std::vector<Material*> materials_;
};

}  // namespace kamar
