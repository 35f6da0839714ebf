// The game's bedroom drawn with its baked light maps in an off-screen window (Mesa's software
// GL): the lamp's bright set lights the room more than the dark set, and most of all near the
// lamp.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SdlBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/LightProbes.h"
#include "platform/render/Lighting.h"
#include "platform/render/Mesh.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "scenes/Scenes.h"
#include "staging/sc_matiin_lampu_baked.h"
#include "tests/support/gl_window.h"

using namespace kamar;

namespace {

constexpr int kW = 320, kH = 180;

struct Shot {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    float brightness(int x, int y) const {
        const std::uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return (float(p[0]) + float(p[1]) + float(p[2])) / 3.0f;
    }
    // The mean over a small square, so one texel's noise does not decide.
    float around(int x, int y) const {
        float sum = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) sum += brightness(x + dx, y + dy);
        return sum / 49.0f;
    }
};

struct RoomGl : ::testing::Test, kamar::testing::GlWindow {
    std::string png = ::testing::TempDir() + "room_lightmap_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();

    void SetUp() override {
        ASSERT_TRUE(open("room test", kW, kH));
        register_scenes(*engine);
        ASSERT_TRUE(engine->load_scene_now("scene_game_utama"));
        engine->step();
    }
    // A camera over all the game's own, at `at` looking along `euler`.
    void look_from(Vec3 at, Vec3 euler) {
        // The room alone: the opening's black panel and the rest of the UI stay out of it.
        for (Canvas* c : engine->scene()->components_of<Canvas>()) c->game_object().set_active(false);
        GameObject& o = engine->scene()->create("camera_test");
        Camera& c = o.add<Camera>();
        c.field_of_view = 70;
        c.set_depth(100);
        o.transform().set_position(at);
        o.transform().set_euler_angles(euler);
    }
    Shot shot(const std::string& suffix) {
        Shot s;
        const std::string file = png + suffix + ".png";
        backend->add_screenshot(0, file);
        engine->step();
        EXPECT_TRUE(read_png(file, s.w, s.h, s.px)) << file;
        return s;
    }
    sc_matiin_lampu_baked& lampu() {
        return *engine->scene()->find_any("sc_matiin_lampu_baked")->get<sc_matiin_lampu_baked>();
    }
};

TEST_F(RoomGl, TheLitLampsSetIsBrighterThanTheDarkSetAndBrightestNearTheLamp) {
    ASSERT_FALSE(lampu().darkLightmap.empty());
    // From the door wall towards the bed and the lamp on its table (east, +x).
    look_from({-1.5f, 1.3f, 0.2f}, {12, 90, 0});
    const Shot dark = shot("_dark");
    lampu().menyalakan_lampu();
    const Shot bright = shot("_bright");
    ASSERT_EQ(dark.w, bright.w);
    struct Spot {
        const char* what;
        int x, y;
    };
    // The wall over the lamp, the floor before its table, the ceiling over it: the lamp's pool.
    const Spot spots[] = {{"wall over the lamp", 155, 45}, {"floor by the table", 150, 126}, {"ceiling", 160, 5}};
    for (const Spot& s : spots) EXPECT_GT(bright.around(s.x, s.y), dark.around(s.x, s.y) + 15) << s.what;
    // Far from the lamp, the bright room still is not darker.
    EXPECT_GE(bright.around(40, 150), dark.around(40, 150) - 1) << "floor by the door wall";
    // The dark room is dark, but not black: the moon and the ambient light it, and the
    // exposure of the night opens its shadows.
    EXPECT_LT(dark.around(kW / 2, kH / 2), 70);
    EXPECT_GT(dark.around(kW / 2, kH / 2), 15);
}

// Daddy by the lamp, seen from the far side of the room: the lamp behind him lights the wall
// around him, and his own side towards the camera, away from the lamp, takes the room's light
// from the probes instead of going black. His pixels are where the picture changes when he is
// hidden.
TEST_F(RoomGl, DaddysSideAwayFromTheLampTakesTheRoomsLight) {
    lampu().menyalakan_lampu();
    // Without his own fill light, which shines on his front: only the room's light is left.
    lampu().penyinar_ayah->set_active(false);
    GameObject& ayah = *engine->scene()->find_any("ayah");
    ayah.set_active(true);
    ayah.transform().set_position(engine->scene()->find_any("lok_1")->transform().position());
    ayah.transform().set_euler_angles({0, -90, 0});  // facing west, his back to the lamp
    look_from({-0.2f, 1.1f, 0.45f}, {0, 90, 0});
    const Shot with = shot("_daddy");
    ayah.set_active(false);
    const Shot without = shot("_no_daddy");
    float sum = 0, wall = 0;
    int pixels = 0, black = 0, walls = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float a = with.brightness(x, y), b = without.brightness(x, y);
            if (std::abs(a - b) < 4) continue;
            ++pixels;
            sum += a;
            black += a < 10;
            wall += b;
            ++walls;
        }
    ASSERT_GT(pixels, kW * kH / 30) << "Daddy is not in the picture";
    const float mean = sum / float(pixels);
    EXPECT_GT(mean, 25) << "Daddy's shadow side";
    EXPECT_LT(black, pixels / 20) << "black pixels on Daddy";
    // Darker than the lit wall behind him, as a side in shadow is, but of the same room.
    EXPECT_GT(mean, 0.25f * wall / float(walls));
}

// A small scene of a test's own in an off-screen window, drawn when asked.
struct OwnScene : kamar::testing::GlWindow {
    std::string file = ::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";

    ::testing::AssertionResult load(const std::function<void(Scene&)>& build) {
        if (::testing::AssertionResult opened = open("lights", kW, kH); !opened) return opened;
        engine->add_scene("t", build);
        if (!engine->load_scene_now("t")) return ::testing::AssertionFailure() << "the scene did not load";
        return ::testing::AssertionSuccess();
    }
    Shot draw() {
        backend->add_screenshot(0, file);
        engine->step();
        Shot s;
        EXPECT_TRUE(read_png(file, s.w, s.h, s.px)) << file;
        return s;
    }
};

}  // namespace

// A light already in the maps does not light a renderer drawn with a light map a second time;
// it still lights one without, and a live light lights both.
TEST(BakedLights, SkipRenderersWithALightMapOnly) {
    OwnScene scene;
    Light* light = nullptr;
    ASSERT_TRUE(scene.load([&](Scene& s) {
        GameObject& cam = s.create("cameranya");
        cam.add<Camera>().background = {0, 0, 0, 1};
        RenderSettings& rs = RenderSettings::of(s);
        rs.ambient = {0, 0, 0, 1};
        rs.set_lightmaps({{Texture::solid({0.2f, 0.2f, 0.2f, 1}), Texture::solid({0.5f, 0.5f, 0, 1})}});
        for (float x : {-1.2f, 1.2f}) {
            GameObject& o = s.create(x < 0 ? "baked" : "moving");
            o.transform().set_position({x, 0, 5});
            MeshRenderer& r = o.add<MeshRenderer>();
            r.mesh = Mesh::box();
            r.set_material(std::make_shared<Material>("white", Color{1, 1, 1, 1}));
            r.lightmap_index = x < 0 ? 0 : -1;
        }
        GameObject& l = s.create("lampu");
        l.transform().set_position({0, 0, 3});
        light = &l.add<Light>();
        light->range = 10;
        light->intensity = 2;
    }));
    auto draw = [&] { return scene.draw(); };
    const int left = kW / 2 - 40, right = kW / 2 + 40;
    light->baked = false;
    const Shot live = draw();
    light->baked = true;
    const Shot baked = draw();
    // The map alone gives 0.2 of white; the light adds to it only while it is not baked.
    EXPECT_NEAR(baked.brightness(left, kH / 2), 51, 3);
    EXPECT_GT(live.brightness(left, kH / 2), baked.brightness(left, kH / 2) + 30);
    EXPECT_GT(baked.brightness(right, kH / 2), 60);
    EXPECT_NEAR(baked.brightness(right, kH / 2), live.brightness(right, kH / 2), 2);
}

// A renderer without a light map takes the light of the probes where it stands, on each of its
// sides by the way it faces, instead of the ambient; a baked light is in the probes already and
// lights it no more, a live one and one meant for what moves still do; the lit picture goes
// through the scene's exposure, and an unlit one does not.
TEST(LightProbesGl, WhatHasNoMapTakesTheProbesWhereItStandsAndTheExposure) {
    OwnScene scene;
    Light* light = nullptr;
    RenderSettings* settings = nullptr;
    Material* unlit = nullptr;
    ASSERT_TRUE(scene.load([&](Scene& s) {
        // The camera looks along +z: it sees the -z sides of what stands before it.
        GameObject& cam = s.create("cameranya");
        cam.add<Camera>().background = {0, 0, 0, 1};
        settings = &RenderSettings::of(s);
        settings->ambient = {0.6f, 0.6f, 0.6f, 1};  // not used once there are probes
        // Two probes, at x = -2 and x = 2: a face towards -z gets 0.1 on the left and 0.5 on the
        // right; every other side 0.9.
        auto grid = std::make_shared<LightProbeGrid>();
        grid->origin = {-2, 0, 5};
        grid->spacing = {4, 1, 1};
        grid->nx = 2, grid->ny = grid->nz = 1;
        grid->probes.resize(2);
        for (size_t i = 0; i < 2; ++i) {
            grid->probes[i].fill(Vec3(0.9f));
            grid->probes[i][5] = Vec3(i ? 0.5f : 0.1f);
        }
        settings->set_light_probes(grid);
        for (float x : {-1.5f, 1.5f, 0.0f}) {
            GameObject& o = s.create(x < 0 ? "kiri" : x > 0 ? "kanan" : "tengah");
            o.transform().set_position({x, x == 0 ? 1.2f : 0, 5});
            o.transform().set_local_scale(Vec3(x == 0 ? 0.5f : 1));
            MeshRenderer& r = o.add<MeshRenderer>();
            r.mesh = Mesh::box();
            auto m = std::make_shared<Material>("white", Color{1, 1, 1, 1}, x == 0 ? "Unlit" : "Standard");
            if (x == 0) {
                m->color = {0.3f, 0.3f, 0.3f, 1};
                unlit = m.get();
            }
            r.set_material(m);
        }
        GameObject& l = s.create("lampu");
        l.transform().set_position({0, 0, 3});
        light = &l.add<Light>();
        light->range = 10;
        light->intensity = 2;
    }));
    ASSERT_TRUE(unlit);
    auto draw = [&] { return scene.draw(); };
    // Where the boxes' middles and the unlit box fall in the picture.
    const int left = kW / 2 - 50, right = kW / 2 + 50, y = kH / 2, top = kH / 2 - 38;
    // In the middle of each front the probes give 0.15 (left) and 0.45 (right).
    struct Case {
        const char* what;
        bool baked, moving_only;
        float exposure, lift, roll_off;
        float left, right;  // the grey each box's front shows; -1: more than the probes' alone
    } cases[] = {
        {"a baked light adds nothing", true, false, 1, 0, 0, 0.15f, 0.45f},
        {"twice the exposure", true, false, 2, 0, 0, 0.3f, 0.9f},
        {"the shadows lifted", true, false, 1, 1, 0, 0.15f * 2 / 1.15f, 0.45f * 2 / 1.45f},
        // 0.9 is 0.1 into the top fifth: it rolls off to 0.8 + 0.1 * 0.2 / 0.3.
        {"the bright tones rolled off", true, false, 2, 0, 0.2f, 0.3f, 0.8f + 0.02f / 0.3f},
        {"a live light adds", false, false, 1, 0, 0, -1, -1},
        {"a light for what moves adds", false, true, 1, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        light->baked = c.baked;
        light->moving_only = c.moving_only;
        settings->exposure = c.exposure;
        settings->shadow_lift = c.lift;
        settings->roll_off = c.roll_off;
        const Shot s = draw();
        if (c.left >= 0) {
            EXPECT_NEAR(s.brightness(left, y), 255 * c.left, 4);
            EXPECT_NEAR(s.brightness(right, y), 255 * c.right, 4);
        } else {
            EXPECT_GT(s.brightness(left, y), 255 * 0.15f + 30);
        }
        EXPECT_NEAR(s.brightness(kW / 2, top), 255 * 0.3f, 3) << "the unlit box";
    }
}
