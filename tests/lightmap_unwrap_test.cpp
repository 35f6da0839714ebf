// Light-map charts: every flat piece of a mesh gets its own texels, inside the rect, apart from
// the others by their gutters, as many per metre on every surface, the same each time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/LightmapUnwrap.h"
#include "platform/render/Mesh.h"

using namespace kamar;

namespace {

bool overlap(const TexelRect& a, const TexelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

glm::mat3 placed(Vec3 scale, Vec3 euler = Vec3(0)) {
    return glm::mat3(glm::toMat4(quat_from_euler(euler))) * glm::mat3(glm::scale(Mat4(1), scale));
}

struct Case {
    const char* what;
    std::shared_ptr<Mesh> mesh;
    glm::mat3 world;
    size_t charts;
};

std::vector<Case> cases() {
    MeshBuilder two;
    two.add(*Mesh::box(), Vec3(0)).add(*Mesh::box({0.5f, 2, 0.5f}), Vec3(1, 0, 0), Vec3(0, 30, 0));
    return {
        {"unit box", Mesh::box(), glm::mat3(1), 6},
        {"floor slab", Mesh::box(), placed({5, 0.1f, 5}), 6},
        {"thin wall", Mesh::box(), placed({0.1f, 2.6f, 0.9f}), 6},
        {"tilted drawing", Mesh::box(), placed({0.6f, 0.6f, 0.01f}, {0, 0, 3}), 6},
        {"plane of 3 x 3 cells", Mesh::plane({2, 1}, 3), glm::mat3(1), 1},
        {"two boxes in one mesh", two.build("two"), placed({1.5f, 1, 1}), 12},
    };
}

constexpr float kDensity = 40;
constexpr int kGutter = 2;

TEST(LightmapUnwrap, ChartsStayInsideApartAndEvenlyDense) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const LightmapUnwrap u = unwrap_lightmap(*c.mesh, c.world, kDensity, kGutter);
        ASSERT_EQ(u.charts.size(), c.charts);
        ASSERT_EQ(u.chart_triangles.size(), c.charts);
        EXPECT_EQ(u.mesh->indices.size(), c.mesh->indices.size());
        for (size_t a = 0; a < u.charts.size(); ++a) {
            const TexelRect& r = u.charts[a];
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= u.width && r.y + r.h <= u.height) << "chart " << a;
            for (size_t b = a + 1; b < u.charts.size(); ++b) EXPECT_FALSE(overlap(r, u.charts[b])) << a << " and " << b;
        }
        // Each triangle lies inside its chart's texels less the gutter, and covers as many texels
        // as its area in the world asks for.
        for (size_t chart = 0; chart < u.charts.size(); ++chart) {
            const TexelRect& r = u.charts[chart];
            for (std::uint32_t first : u.chart_triangles[chart]) {
                Vec2 t[3];
                Vec3 w[3];
                for (int k = 0; k < 3; ++k) {
                    const Vertex& v = u.mesh->vertices[u.mesh->indices[first + std::uint32_t(k)]];
                    t[k] = v.uv2 * Vec2(float(u.width), float(u.height));
                    w[k] = c.world * v.position;
                    EXPECT_GE(v.uv2.x, 0.0f);
                    EXPECT_LE(v.uv2.x, 1.0f);
                    EXPECT_GE(t[k].x, float(r.x + kGutter) - 1e-3f);
                    EXPECT_LE(t[k].x, float(r.x + r.w - kGutter) + 1e-3f);
                    EXPECT_GE(t[k].y, float(r.y + kGutter) - 1e-3f);
                    EXPECT_LE(t[k].y, float(r.y + r.h - kGutter) + 1e-3f);
                }
                const float texels = std::abs((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y)) / 2;
                const float metres = glm::length(glm::cross(w[1] - w[0], w[2] - w[0])) / 2;
                // Charts are whole texels, so a side may stretch by up to one texel.
                const float inner_w = float(r.w - 2 * kGutter), inner_h = float(r.h - 2 * kGutter);
                const float most = metres * kDensity * kDensity * (inner_w / std::max(1.0f, inner_w - 1)) *
                                   (inner_h / std::max(1.0f, inner_h - 1));
                if (inner_w >= 4 && inner_h >= 4) {
                    EXPECT_GE(texels, metres * kDensity * kDensity * 0.999f);
                    EXPECT_LE(texels, most * 1.001f);
                }
            }
        }
    }
}

TEST(LightmapUnwrap, TheSameMeshAndPlacementGiveTheSameChartsAndAnotherScaleOthers) {
    const auto box = Mesh::box();
    const LightmapUnwrap a = unwrap_lightmap(*box, placed({2, 1, 0.5f}), kDensity, kGutter);
    const LightmapUnwrap b = unwrap_lightmap(*box, placed({2, 1, 0.5f}), kDensity, kGutter);
    ASSERT_EQ(a.mesh->vertices.size(), b.mesh->vertices.size());
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    for (size_t i = 0; i < a.mesh->vertices.size(); ++i) {
        EXPECT_EQ(a.mesh->vertices[i].uv2, b.mesh->vertices[i].uv2) << i;
        EXPECT_EQ(a.mesh->vertices[i].uv, b.mesh->vertices[i].uv) << "the texture's uv stays";
    }
    EXPECT_EQ(a.mesh->indices, b.mesh->indices);
    const auto inner = [](const LightmapUnwrap& u) {
        int sum = 0;
        for (const TexelRect& r : u.charts) sum += (r.w - 2 * kGutter) * (r.h - 2 * kGutter);
        return sum;
    };
    // 2 x 1 x 0.5 m at 40 texels a metre: 2 * (80*40 + 80*20 + 40*20) texels.
    EXPECT_EQ(inner(a), 2 * (80 * 40 + 80 * 20 + 40 * 20));
    const LightmapUnwrap wider = unwrap_lightmap(*box, placed({4, 1, 0.5f}), kDensity, kGutter);
    EXPECT_EQ(inner(wider), 2 * (160 * 40 + 160 * 20 + 40 * 20));
    const LightmapUnwrap finer = unwrap_lightmap(*box, placed({2, 1, 0.5f}), 2 * kDensity, kGutter);
    EXPECT_EQ(inner(finer), 4 * inner(a));
}

// A model's own light-map layout (a second UV set covering a part of the square) stays as it
// is, in one chart sized to the density asked for, inside its gutter; its triangles keep their
// order. A layout that covers nothing is cut into charts as any mesh is.
TEST(LightmapUnwrap, AMeshWithItsOwnLayoutKeepsItScaledToTheDensity) {
    auto mesh = Mesh::plane({2, 1}, 2);  // 2 m² facing up
    for (Vertex& v : mesh->vertices) v.uv2 = Vec2(0.25f) + Vec2(v.position.x + 1, v.position.z + 0.5f) * Vec2(0.25f, 0.5f);
    mesh->lightmap_uv = true;  // its layout covers a quarter of the square
    const LightmapUnwrap u = unwrap_lightmap(*mesh, placed({2, 1, 2}), kDensity, kGutter);  // now 8 m²
    ASSERT_EQ(u.charts.size(), 1u);
    const int side = int(std::ceil(std::sqrt(8.0f / 0.25f) * kDensity));
    EXPECT_EQ(u.width, side + 2 * kGutter);
    EXPECT_EQ(u.height, u.width);
    ASSERT_EQ(u.mesh->vertices.size(), mesh->vertices.size());
    EXPECT_EQ(u.mesh->indices, mesh->indices);
    ASSERT_EQ(u.chart_triangles.size(), 1u);
    EXPECT_EQ(u.chart_triangles[0].size(), mesh->indices.size() / 3);
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vec2 want = (Vec2(float(kGutter)) + mesh->vertices[i].uv2 * float(side)) / float(u.width);
        EXPECT_NEAR(u.mesh->vertices[i].uv2.x, want.x, 1e-5f) << i;
        EXPECT_NEAR(u.mesh->vertices[i].uv2.y, want.y, 1e-5f) << i;
    }
    for (Vertex& v : mesh->vertices) v.uv2 = Vec2(0.5f);
    EXPECT_EQ(unwrap_lightmap(*mesh, glm::mat3(1), kDensity, kGutter).charts.size(), 1u);
    EXPECT_NE(unwrap_lightmap(*mesh, glm::mat3(1), kDensity, kGutter).mesh->vertices[0].uv2, Vec2(0.5f))
        << "a layout without area was kept";
    // Two parts put together have two layouts over each other: no longer one of its own.
    EXPECT_FALSE(MeshBuilder().add(*mesh).add(*mesh, Vec3(3, 0, 0)).build()->lightmap_uv);
    EXPECT_TRUE(MeshBuilder().add(*mesh).build()->lightmap_uv);
}

TEST(LightmapUnwrap, AMeshWithoutTrianglesGivesNothing) {
    Mesh empty;
    const LightmapUnwrap u = unwrap_lightmap(empty, glm::mat3(1), kDensity, kGutter);
    EXPECT_TRUE(u.charts.empty());
    EXPECT_EQ(u.width * u.height, 0);
    ASSERT_TRUE(u.mesh);
    EXPECT_TRUE(u.mesh->vertices.empty());
}

TEST(PackShelves, RectsNeverOverlapAndKeepToTheWidth) {
    const std::vector<TexelRect> sizes = {{0, 0, 30, 10}, {0, 0, 20, 40}, {0, 0, 50, 5}, {0, 0, 20, 40},
                                          {0, 0, 90, 12}, {0, 0, 1, 1},   {0, 0, 120, 3}};
    int height = 0;
    const std::vector<TexelRect> places = pack_shelves(sizes, 100, height);
    ASSERT_EQ(places.size(), sizes.size());
    for (size_t a = 0; a < places.size(); ++a) {
        EXPECT_EQ(places[a].w, sizes[a].w);
        EXPECT_EQ(places[a].h, sizes[a].h);
        EXPECT_LE(places[a].y + places[a].h, height);
        // Only the rect wider than the shelves passes the width, on a shelf of its own.
        if (sizes[a].w <= 100) EXPECT_LE(places[a].x + places[a].w, 100) << a;
        else EXPECT_EQ(places[a].x, 0);
        for (size_t b = a + 1; b < places.size(); ++b) EXPECT_FALSE(overlap(places[a], places[b])) << a << " and " << b;
    }
    int again = 0;
    const std::vector<TexelRect> second = pack_shelves(sizes, 100, again);
    EXPECT_EQ(again, height);
    for (size_t i = 0; i < places.size(); ++i) EXPECT_TRUE(second[i].x == places[i].x && second[i].y == places[i].y);
}

}  // namespace
