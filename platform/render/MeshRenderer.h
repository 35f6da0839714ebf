#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace kamar {

// Draws a mesh with its object's pose. The list of materials works as the game uses it: read
// a copy, change an entry, give the list back. Only the first slot is drawn on the whole mesh;
// further slots are kept for the game (a renderer with one sub-mesh uses one material).
// Every slot that changes is reported to the trace as `material` (obj, slot, value = name).
class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;

    std::vector<MaterialRef> materials() const { return materials_; }
    void set_materials(std::vector<MaterialRef> list);
    void set_material(MaterialRef m) { set_material(0, std::move(m)); }
    void set_material(size_t slot, MaterialRef m);
    Material* material() const { return materials_.empty() ? nullptr : materials_[0].get(); }

    // Which entry of the scene's light maps lights this renderer (-1: none), and the scale and
    // offset of the mesh's second UV set into that map (xy scale, zw offset).
    int lightmap_index = -1;
    Vec4 lightmap_scale_offset{1, 1, 0, 0};

    // A skinned renderer: the objects whose poses bend the mesh (its Mesh::skin counts into
    // this list) and, for each, the matrix from the mesh to that joint at rest. The mesh is then
    // drawn where the joints put it, whatever this object's own pose.
    std::vector<class Transform*> joints;
    std::vector<Mat4> inverse_bind;
    bool skinned() const { return !joints.empty() && mesh && mesh->skin.size() == mesh->vertices.size(); }

private:
    void report(size_t slot) const;
    std::vector<MaterialRef> materials_;
};

}  // namespace kamar
