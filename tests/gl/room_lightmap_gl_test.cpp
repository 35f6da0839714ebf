// The game's bedroom drawn with its baked light maps in an off-screen window (Mesa's software
// GL): the lamp's bright set lights the room more than the dark set, and most of all near the
// lamp.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SdlBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "scenes/scenes.h"
#include "staging/sc_matiin_lampu_baked.h"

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

struct RoomGl : ::testing::Test {
    std::unique_ptr<SdlBackend> backend;
    SavedStore store;
    std::unique_ptr<Engine> engine;
    std::string png = ::testing::TempDir() + "room_lightmap_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        backend = SdlBackend::create("room test", kW, kH, error);
        ASSERT_TRUE(backend) << error;
        engine = std::make_unique<Engine>(*backend, store);
        backend->attach(*engine);
        engine->set_target_frame_rate(0);
        register_scenes(*engine);
        ASSERT_TRUE(engine->load_scene_now("scene_game_utama"));
        engine->step();
    }
    void TearDown() override {
        engine.reset();
        backend.reset();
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
    // The dark room is dark, but not black: the moon and the ambient light it.
    EXPECT_LT(dark.around(kW / 2, kH / 2), 40);
    EXPECT_GT(dark.around(kW / 2, kH / 2), 2);
}

}  // namespace

// A light already in the maps does not light a renderer drawn with a light map a second time;
// it still lights one without, and a live light lights both.
TEST(BakedLights, SkipRenderersWithALightMapOnly) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto backend = SdlBackend::create("baked lights", kW, kH, error);
    ASSERT_TRUE(backend) << error;
    SavedStore store;
    Engine engine(*backend, store);
    backend->attach(engine);
    Light* light = nullptr;
    engine.add_scene("t", [&](Scene& s) {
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
    });
    ASSERT_TRUE(engine.load_scene_now("t"));
    const std::string file = ::testing::TempDir() + "baked_lights.png";
    auto draw = [&] {
        backend->add_screenshot(0, file);
        engine.step();
        Shot s;
        EXPECT_TRUE(read_png(file, s.w, s.h, s.px));
        return s;
    };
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
