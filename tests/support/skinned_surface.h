#pragma once
// Where a skinned figure's vertices are drawn now, worked out on the CPU as the shader does.
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace kamar::testing {

// Every vertex of the skinned meshes under `figure`, where its joints put it now; of the meshes
// named `only` alone, when given.
inline std::vector<Vec3> skinned_surface(Scene& s, GameObject& figure, const char* only = nullptr) {
    std::vector<Vec3> out;
    for (const MeshRenderer* r : s.components_of<MeshRenderer>()) {
        if (!r->skinned() || !r->transform().is_child_of(figure.transform())) continue;
        if (only && r->game_object().name() != only) continue;
        std::vector<Mat4> palette;
        for (size_t j = 0; j < r->joints.size(); ++j) palette.push_back(r->joints[j]->local_to_world() * r->inverse_bind[j]);
        for (size_t i = 0; i < r->mesh->vertices.size(); ++i) {
            const SkinWeights& w = r->mesh->skin[i];
            Mat4 m(0);
            for (int k = 0; k < 4; ++k) m += w.weights[k] * palette[size_t(w.joints[k])];
            out.push_back(Vec3(m * Vec4(r->mesh->vertices[i].position, 1)));
        }
    }
    return out;
}

}  // namespace kamar::testing
