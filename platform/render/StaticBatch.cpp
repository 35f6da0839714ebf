/*
 * Groups drawable parts by a key of their draw state, then bakes each group of two or more into a
 * new mesh on a new scene object. The sources are switched off once their geometry is copied, so a
 * second call over the same parts skips them.
 */
#include "platform/render/StaticBatch.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace kamar {

namespace {

using Key = std::tuple<const Texture*, std::string, float, float, float, float, float, float, float, int, int>;

// Textures compare by pointer and colours exactly, so equal images held in two Texture objects
// stay in separate groups.
Key key_of(const MeshRenderer& r) {
    const Material& m = *r.material();
    return {m.texture.get(), m.shader, m.color.r, m.color.g, m.color.b, m.color.a, m.emission.r, m.emission.g,
            m.emission.b, r.lightmap_index, r.game_object().layer()};
}

void append(Mesh& into, const MeshRenderer& part) {
    const Mat4 model = part.transform().local_to_world();
    // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns
    // (1,1,0) into (0.5,1,0) before normalising.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(model)));
    const Vec4 st = part.lightmap_scale_offset;
    // Taken before this part's vertices go in: with 24 already there, its index 3 becomes 27.
    const auto base = std::uint32_t(into.vertices.size());
    for (Vertex v : part.mesh->vertices) {
        v.position = Vec3(model * Vec4(v.position, 1));
        v.normal = glm::normalize(normals * v.normal);
        v.uv2 = v.uv2 * Vec2(st.x, st.y) + Vec2(st.z, st.w);
        into.vertices.push_back(v);
    }
    for (std::uint32_t i : part.mesh->indices) into.indices.push_back(base + i);
}

}  // namespace

std::vector<MeshRenderer*> batch_still_renderers(Scene& scene, const std::vector<MeshRenderer*>& parts) {
    std::map<Key, std::vector<MeshRenderer*>> groups;
    for (MeshRenderer* r : parts)
        if (r && r->mesh && r->material() && r->is_active_and_enabled()) groups[key_of(*r)].push_back(r);
    std::vector<MeshRenderer*> made;
    for (auto& [key, members] : groups) {
        if (members.size() < 2) continue;
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "batch_" + members.front()->game_object().name();
        for (MeshRenderer* r : members) append(*mesh, *r);
        GameObject& o = scene.create(mesh->name);
        o.set_layer(members.front()->game_object().layer());
        MeshRenderer& batch = o.add<MeshRenderer>();
        batch.mesh = std::move(mesh);
        // One material serves the whole batch, so properties outside the key come from the first
        // member.
        batch.set_materials({members.front()->materials().front()});
        batch.lightmap_index = members.front()->lightmap_index;
        for (MeshRenderer* r : members) r->set_enabled(false);
        made.push_back(&batch);
    }
    return made;
}

}  // namespace kamar
