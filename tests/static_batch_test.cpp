/*
 * Checks that renderers which look alike are merged into one mesh whose vertices are already in
 * world space. Each test builds a few boxes, hands them to the batching call while the scene
 * loads, and then looks at the new renderers and at the enabled state of the old ones. Parts group
 * by colour and light map, and a part without a partner keeps drawing itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatch.h"
#include "support/fixture.h"

using namespace kamar;
using kamar::testing::Fixture;

namespace {

// Every part gets a material object of its own, so parts that merge do so because their materials
// are alike, not because they share one. The scale of 2 in x shows whether transforms reach the
// merged vertices.
MeshRenderer& part(Scene& s, const char* name, Vec3 at, Color color, int lightmap, Vec4 st = Vec4(1, 1, 0, 0)) {
    GameObject& o = s.create(name);
    o.transform().set_position(at);
    o.transform().set_local_scale({2, 1, 1});
    MeshRenderer& r = o.add<MeshRenderer>();
    r.mesh = Mesh::box();
    r.set_material(std::make_shared<Material>(std::string("mat_") + name, color));
    r.lightmap_index = lightmap;
    r.lightmap_scale_offset = st;
    return r;
}

}  // namespace

TEST(StaticBatch, PartsThatDrawAlikeBecomeOneMeshInTheWorldWithTheirLightMapPlaces) {
    Fixture f;
    std::vector<MeshRenderer*> parts;
    std::vector<MeshRenderer*> made;
    const Color wall{0.4f, 0.3f, 0.5f, 1}, wood{0.5f, 0.4f, 0.2f, 1};
    f.load("t", [&](Scene& s) {
        parts = {&part(s, "a", {1, 0, 0}, wall, 0, {0.5f, 0.5f, 0, 0}),
                 &part(s, "b", {-3, 0, 0}, wall, 0, {0.5f, 0.5f, 0.5f, 0.5f}),
                 &part(s, "c", {0, 2, 0}, wall, 1),   // another light map
                 &part(s, "d", {0, 0, 4}, wood, 0),   // another colour
                 &part(s, "e", {0, 0, 6}, wood, 0)};
        made = batch_still_renderers(s, parts);
    });
    // Wall on map 0 (a, b) and wood on map 0 (d, e); c is alone and stays as it was.
    ASSERT_EQ(made.size(), 2u);
    for (MeshRenderer* r : {parts[0], parts[1], parts[3], parts[4]}) EXPECT_FALSE(r->enabled()) << r->game_object().name();
    EXPECT_TRUE(parts[2]->enabled());
    // The order of the merged renderers is not relied on; the red channel tells wall (0.4) from
    // wood (0.5).
    const MeshRenderer* walls = made[0]->material()->color.r == wall.r ? made[0] : made[1];
    EXPECT_EQ(walls->lightmap_index, 0);
    // Each part's scale and offset are already worked into its vertices, so the merged renderer
    // must carry the neutral value or they would be applied twice.
    EXPECT_EQ(walls->lightmap_scale_offset, Vec4(1, 1, 0, 0));
    const Mesh& m = *walls->mesh;
    const Mesh& box = *parts[0]->mesh;
    ASSERT_EQ(m.vertices.size(), 2 * box.vertices.size());
    ASSERT_EQ(m.indices.size(), 2 * box.indices.size());
    // b's corners: scaled 2 in x, moved to x = -3, their light-map coordinates into b's quarter.
    for (size_t i = 0; i < box.vertices.size(); ++i) {
        const Vertex& src = box.vertices[i];
        // The parts are laid down in list order, so b's vertices begin right after a's full box.
        const Vertex& got = m.vertices[box.vertices.size() + i];
        EXPECT_NEAR(glm::distance(got.position, Vec3(-3 + 2 * src.position.x, src.position.y, src.position.z)), 0, 1e-5f);
        EXPECT_NEAR(glm::distance(got.uv2, src.uv2 * 0.5f + Vec2(0.5f)), 0, 1e-6f);
        EXPECT_NEAR(glm::distance(got.normal, src.normal), 0, 1e-5f);  // scaling leaves box normals as they are
    }
    // The second part's triangles point at its own corners.
    EXPECT_EQ(m.indices[box.indices.size()], box.indices[0] + box.vertices.size());
}

TEST(StaticBatch, HiddenOrSwitchedOffRenderersAreLeftOut) {
    Fixture f;
    std::vector<MeshRenderer*> parts;
    std::vector<MeshRenderer*> made;
    f.load("t", [&](Scene& s) {
        const Color c{1, 1, 1, 1};
        // All three share colour and light map, so being hidden or switched off is the one thing
        // that can keep them apart.
        parts = {&part(s, "a", {0, 0, 0}, c, 0), &part(s, "b", {1, 0, 0}, c, 0), &part(s, "c", {2, 0, 0}, c, 0)};
        parts[1]->game_object().set_active(false);
        parts[2]->set_enabled(false);
        made = batch_still_renderers(s, parts);
    });
    // With b and c left out, a is a group of one: nothing is made, and a must stay enabled or it
    // would vanish.
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(parts[0]->enabled());
}
