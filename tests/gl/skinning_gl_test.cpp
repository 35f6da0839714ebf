// Skinning on the GPU (off-screen window, Mesa's software GL): the bar of the loader's fixture
// model (tests/data/skin_fixture.glb) drawn at rest and with its upper joint bent. The pixels
// the bent half covered empty, the ones where the joint takes it fill, and the lower half, which
// the joint does not weigh, stays where it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SdlBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/Gltf.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/gl_window.h"

using namespace kamar;

namespace {

constexpr int kW = 240, kH = 240;

TEST(SkinningGl, ABentJointMovesTheVerticesItWeighs) {
    kamar::testing::GlWindow window;
    ASSERT_TRUE(window.open("skinning test", kW, kH));
    Engine* engine = window.engine.get();
    SdlBackend* backend = window.backend.get();
    std::string error;

    std::ifstream in(KAMAR_TEST_DATA "/skin_fixture.glb", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto model = GltfModel::parse(bytes, "skin_fixture.glb", error);
    ASSERT_TRUE(model) << error;

    Camera* cam = nullptr;
    Transform* tip = nullptr;
    engine->add_scene("t", [&](Scene& s) {
        GameObject& eye = s.create("camera");
        cam = &eye.add<Camera>();
        cam->background = {0, 0, 0, 1};
        eye.transform().set_position({0, 0.5f, -2.2f});
        const std::vector<GameObject*> objects = model->instantiate(s, nullptr);
        for (GameObject* o : objects)
            if (MeshRenderer* r = o ? o->get<MeshRenderer>() : nullptr)
                r->set_material(std::make_shared<Material>("merah", Color{1, 0, 0, 1}, "Unlit"));
        tip = &objects[size_t(model->find_node("ujung"))]->transform();
    });
    ASSERT_TRUE(engine->load_scene_now("t"));

    const kamar::testing::TempDir scratch;
    const std::string dir = scratch.path + "/";
    auto shoot = [&](const std::string& name, std::vector<std::uint8_t>& px) {
        engine->step();
        backend->add_screenshot(0, dir + name);
        engine->step();
        int w = 0, h = 0;
        ASSERT_TRUE(read_png(dir + name, w, h, px)) << dir + name;
        ASSERT_EQ(w, kW);
    };
    // Where a world point lands in the picture, and whether the bar covers it there.
    auto red_at = [&](const std::vector<std::uint8_t>& px, Vec3 world) {
        const Vec4 clip = cam->projection_matrix(float(kW) / kH) * cam->view_matrix() * Vec4(world, 1);
        const int x = int((clip.x / clip.w * 0.5f + 0.5f) * kW), y = int((0.5f - clip.y / clip.w * 0.5f) * kH);
        EXPECT_TRUE(x >= 0 && x < kW && y >= 0 && y < kH) << "off the picture";
        const std::uint8_t* p = &px[(size_t(std::clamp(y, 0, kH - 1)) * kW + size_t(std::clamp(x, 0, kW - 1))) * 4];
        return p[0] > 200 && p[1] < 60;
    };

    std::vector<std::uint8_t> rest, bent;
    shoot("skinning_rest.png", rest);
    // The upper half turned a right angle about z: it now sticks out to one side.
    tip->set_local_rotation(quat_from_euler({0, 0, 90}));
    shoot("skinning_bent.png", bent);
    const Vec3 side = Vec3(tip->local_to_world() * Vec4(0, 0.4f, 0, 1));
    ASSERT_GT(std::abs(side.x), 0.3f);

    EXPECT_TRUE(red_at(rest, {0, 0.9f, 0})) << "the bar's top is not drawn at rest";
    EXPECT_FALSE(red_at(rest, side)) << "the bar already reaches aside at rest";
    EXPECT_FALSE(red_at(bent, {0, 0.9f, 0})) << "the bent half still stands up";
    EXPECT_TRUE(red_at(bent, side)) << "the bent half is not where its joint took it";
    for (float y : {0.1f, 0.3f}) {
        EXPECT_TRUE(red_at(rest, {0, y, 0})) << y;
        EXPECT_TRUE(red_at(bent, {0, y, 0})) << "the lower half moved with a joint that does not weigh it, at " << y;
    }
}

}  // namespace
