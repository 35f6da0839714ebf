#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace kamar {

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
    Vec2 uv2{0};  // light-map coordinates (the builders copy uv)
};

// Which joints of a skin move a vertex (indices into the renderer's joints) and how much each.
struct SkinWeights {
    Vec4 joints{0};
    Vec4 weights{1, 0, 0, 0};  // summing to 1
};

// Triangles with normals and two UV sets. Front faces wind clockwise seen from outside, as
// the left-handed world sees them; every builder below makes sure of that from the normals.
class Mesh {
public:
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // Empty, or one entry a vertex for a mesh that a skin bends (MeshRenderer::joints).
    std::vector<SkinWeights> skin;
    // The second UV set is the mesh's own light-map layout (a model's, in 0..1, its pieces
    // apart), which the light-map unwrap then keeps instead of cutting charts of its own.
    bool lightmap_uv = false;

    // Bump after changing the data of a mesh already drawn, so the GPU copy is made again.
    void changed() { ++revision_; }
    std::uint64_t revision() const { return revision_; }

    // A sphere round every vertex, in the mesh's own space (worked out again after changed()).
    struct Bounds {
        Vec3 centre{0};
        float radius = 0;
    };
    const Bounds& bounds() const;

    // Unit primitives centred on the origin, sized like the usual editor primitives.
    static std::shared_ptr<Mesh> box(Vec3 size = Vec3(1));
    static std::shared_ptr<Mesh> plane(Vec2 size = Vec2(10), int cells = 1);  // faces +Y
    static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 12);
    static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2, int segments = 24);
    static std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2, int segments = 24, int rings = 8);

    // Turns each triangle so its winding agrees with its vertices' normals.
    void orient_by_normals();

private:
    std::uint64_t revision_ = 1;
    mutable Bounds bounds_;
    mutable std::uint64_t bounds_revision_ = 0;
};

// Combines primitives, each placed by its own matrix, into one mesh (one draw for a whole
// piece of furniture).
class MeshBuilder {
public:
    MeshBuilder& add(const Mesh& part, const Mat4& placement = Mat4(1));
    MeshBuilder& add(const Mesh& part, Vec3 position, Vec3 euler_degrees = Vec3(0), Vec3 scale = Vec3(1));
    std::shared_ptr<Mesh> build(std::string name = "") const;
    size_t vertex_count() const { return mesh_.vertices.size(); }

private:
    Mesh mesh_;
};

}  // namespace kamar
