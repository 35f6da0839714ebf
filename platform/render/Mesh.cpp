/*
 * Builds the primitive meshes, joins meshes into larger ones and works out their bounding spheres.
 * Primitives are laid out from quads, grids and discs with explicit normals and no care for
 * winding; finish then turns the triangles to agree, so the normals have to be right before it
 * runs. MeshBuilder does not repeat that step and instead carries over the winding of the parts it
 * is given. The sphere is cached against the revision, so it follows vertex edits only after
 * changed().
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace kamar {

namespace {

constexpr float kPi = 3.14159265358979f;

std::uint32_t add_vertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.vertices.push_back(Vertex{p, n, uv, uv});
    return std::uint32_t(m.vertices.size() - 1);
}

// A quad of four corners given in order around it; the winding is fixed later from the normal.
void add_quad(Mesh& m, Vec3 c, Vec3 u, Vec3 v, Vec3 n) {
    // u and v are half the quad's sides, so the corners lie at c ± u ± v. The four vertices are
    // the quad's own, which keeps its edges sharp.
    const auto a = add_vertex(m, c - u - v, n, {0, 0});
    const auto b = add_vertex(m, c + u - v, n, {1, 0});
    const auto d = add_vertex(m, c + u + v, n, {1, 1});
    const auto e = add_vertex(m, c - u + v, n, {0, 1});
    m.indices.insert(m.indices.end(), {a, b, d, a, d, e});
}

// A grid of (columns + 1) × (rows + 1) vertices from a function of (s, t) in [0, 1]².
template <class F>
void add_grid(Mesh& m, int columns, int rows, F&& at) {
    const auto base = std::uint32_t(m.vertices.size());
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            const Vec2 st(float(i) / float(columns), float(j) / float(rows));
            Vertex v = at(st);
            v.uv = v.uv2 = st;
            m.vertices.push_back(v);
        }
    const auto stride = std::uint32_t(columns + 1);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            // With 2 columns the stride is 3, so from base 0 the cell at i = 1, j = 1 has a = 4
            // and gives the triangles 4, 5, 8 and 4, 8, 7.
            const std::uint32_t a = base + std::uint32_t(j) * stride + std::uint32_t(i);
            m.indices.insert(m.indices.end(), {a, a + 1, a + stride + 1, a, a + stride + 1, a + stride});
        }
}

void add_disc(Mesh& m, float radius, float y, int segments, bool up) {
    const Vec3 n(0, up ? 1.0f : -1.0f, 0);
    const auto centre = add_vertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    // The rim has one vertex more than it has segments, the last on top of the first, so the fan
    // below needs no wrap-around.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * kPi * float(i) / float(segments);
        add_vertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, n,
                   {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int i = 0; i < segments; ++i)
        m.indices.insert(m.indices.end(), {centre, centre + 1 + std::uint32_t(i), centre + 2 + std::uint32_t(i)});
}

std::shared_ptr<Mesh> finish(Mesh&& m, std::string name) {
    m.name = std::move(name);
    m.orient_by_normals();
    return std::make_shared<Mesh>(std::move(m));
}

}  // namespace

const Mesh::Bounds& Mesh::bounds() const {
    // The revision starts at 1 and the cached one at 0, so the first call does the work. An empty
    // mesh gets radius 0 at the origin.
    if (bounds_revision_ == revision_) return bounds_;
    bounds_revision_ = revision_;
    bounds_ = {};
    if (vertices.empty()) return bounds_;
    // The box's middle and its farthest corner: not the smallest sphere, but never too small.
    Vec3 lo = vertices[0].position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_.centre = (lo + hi) * 0.5f;
    for (const Vertex& v : vertices) bounds_.radius = std::max(bounds_.radius, glm::distance(bounds_.centre, v.position));
    return bounds_;
}

void Mesh::orient_by_normals() {
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vertex& a = vertices[indices[t]];
        const Vertex& b = vertices[indices[t + 1]];
        const Vertex& c = vertices[indices[t + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // For (0,0,0), (1,0,0), (0,0,1) with normals +Y the cross product is (0,-1,0), so the last
        // two corners swap. A triangle without area gives 0 and stays as it is.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0) std::swap(indices[t + 1], indices[t + 2]);
    }
    changed();
}

std::shared_ptr<Mesh> Mesh::box(Vec3 size) {
    Mesh m;
    const Vec3 h = size * 0.5f;
    const Vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
    // On the sides v runs down, as images are stored top row first, so a picture on a face
    // stands the right way up; u runs to the right seen from outside.
    add_quad(m, x, z, -y, {1, 0, 0});
    add_quad(m, -x, -z, -y, {-1, 0, 0});
    add_quad(m, y, x, z, {0, 1, 0});
    add_quad(m, -y, x, -z, {0, -1, 0});
    add_quad(m, z, -x, -y, {0, 0, 1});
    add_quad(m, -z, x, -y, {0, 0, -1});
    return finish(std::move(m), "box");
}

std::shared_ptr<Mesh> Mesh::plane(Vec2 size, int cells) {
    Mesh m;
    // At least one cell, since add_grid divides by the count.
    cells = std::max(1, cells);
    add_grid(m, cells, cells, [&](Vec2 st) {
        return Vertex{Vec3((st.x - 0.5f) * size.x, 0, (st.y - 0.5f) * size.y), Vec3(0, 1, 0), {}, {}};
    });
    return finish(std::move(m), "plane");
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, int rings) {
    Mesh m;
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    add_grid(m, segments, rings, [&](Vec2 st) {
        // s goes once round the equator and t from the bottom pole to the top. Each pole is a
        // whole row of vertices in one place, so that each can have its own u.
        const float lon = 2 * kPi * st.x, lat = kPi * (st.y - 0.5f);
        const Vec3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
        return Vertex{n * radius, n, {}, {}};
    });
    return finish(std::move(m), "sphere");
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int segments) {
    Mesh m;
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    add_grid(m, segments, 1, [&](Vec2 st) {
        const float a = 2 * kPi * st.x;
        const Vec3 n(std::cos(a), 0, std::sin(a));
        return Vertex{Vec3(n.x * radius, -h + st.y * height, n.z * radius), n, {}, {}};
    });
    // The caps have their own rim vertices with vertical normals; sharing those of the side would
    // shade the edge as if it were round.
    add_disc(m, radius, h, segments, true);
    add_disc(m, radius, -h, segments, false);
    return finish(std::move(m), "cylinder");
}

std::shared_ptr<Mesh> Mesh::capsule(float radius, float height, int segments, int rings) {
    Mesh m;
    segments = std::max(3, segments);
    rings = std::max(1, rings);
    // Height 2 and radius 0.5 leave 0.5 on either side of the middle. A height below two radii
    // leaves no body, and the result is a sphere of the full radius.
    const float half_body = std::max(0.0f, height * 0.5f - radius);
    // One grid from the bottom pole to the top pole: a hemisphere, the body, a hemisphere.
    const int rows = 2 * rings + 1;
    add_grid(m, segments, rows, [&](Vec2 st) {
        const float a = 2 * kPi * st.x;
        // Rounded, because the division in add_grid can leave the product just under a whole row.
        // With 8 rings, rows 0 to 8 are the lower hemisphere and 9 to 17 the upper; rows 8 and 9
        // both lie at latitude 0, and the strip between them is the body.
        const int row = int(std::lround(st.y * float(rows)));
        float lat = 0, y = 0;
        if (row <= rings) {
            lat = -kPi * 0.5f + kPi * 0.5f * float(row) / float(rings);
            y = -half_body;
        } else {
            lat = kPi * 0.5f * float(row - rings - 1) / float(rings);
            y = half_body;
        }
        const Vec3 n(std::cos(lat) * std::cos(a), std::sin(lat), std::cos(lat) * std::sin(a));
        return Vertex{n * radius + Vec3(0, y, 0), n, {}, {}};
    });
    return finish(std::move(m), "capsule");
}

MeshBuilder& MeshBuilder::add(const Mesh& part, const Mat4& placement) {
    const auto base = std::uint32_t(mesh_.vertices.size());
    // One part's own light-map layout stays; two would lie over each other.
    mesh_.lightmap_uv = base == 0 && part.lightmap_uv;
    // The inverse transpose keeps normals perpendicular under uneven scale; the placement must
    // have an inverse, so no axis may be scaled to 0.
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(placement)));
    // A mirroring placement turns the winding inside out; the normals say which side is out.
    const bool mirrored = glm::determinant(glm::mat3(placement)) < 0;
    for (Vertex v : part.vertices) {
        v.position = Vec3(placement * Vec4(v.position, 1));
        const Vec3 n = normal_matrix * v.normal;
        v.normal = glm::length(n) > 0 ? glm::normalize(n) : n;
        mesh_.vertices.push_back(v);
    }
    // With a base of 4, triangle 0, 1, 2 becomes 4, 5, 6, or 4, 6, 5 when mirrored.
    for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        mesh_.indices.push_back(base + part.indices[t]);
        mesh_.indices.push_back(base + part.indices[t + (mirrored ? 2 : 1)]);
        mesh_.indices.push_back(base + part.indices[t + (mirrored ? 1 : 2)]);
    }
    return *this;
}

MeshBuilder& MeshBuilder::add(const Mesh& part, Vec3 position, Vec3 euler_degrees, Vec3 scale) {
    // Read from the right: scale, then turn, then move.
    const Mat4 m = glm::translate(Mat4(1), position) * glm::toMat4(quat_from_euler(euler_degrees)) *
                   glm::scale(Mat4(1), scale);
    return add(part, m);
}

std::shared_ptr<Mesh> MeshBuilder::build(std::string name) const {
    // A copy, so the builder can take more parts and build again without changing meshes it gave
    // out.
    auto m = std::make_shared<Mesh>(mesh_);
    m->name = std::move(name);
    return m;
}

}  // namespace kamar
