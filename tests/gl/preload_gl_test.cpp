// A scene's drawing readied while it loads: every texture and mesh it may draw (those of the
// materials its behaviours swap in later too) is on the GPU before the frame that first shows
// it, and the work goes in pieces within a time budget.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/HeldMaterials.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderImage.h"
#include "platform/render/Texture.h"
#include "tests/support/gl_window.h"

using namespace kamar;

namespace {

constexpr int kW = 160, kH = 120;

MaterialRef pictured(const char* name, Color c) {
    auto m = std::make_shared<Material>(name, Color{1, 1, 1, 1}, "Unlit");
    m->texture = Texture::solid(c, 8, name);
    return m;
}

struct PreloadTest : ::testing::Test, kamar::testing::GlWindow {
    std::string png = ::testing::TempDir() + "preload_gl.png";

    void SetUp() override { ASSERT_TRUE(open("preload test", kW, kH)); }
    Renderer& renderer() { return backend->renderer(); }
    // A camera, a box showing "red" with "green" in its second slot, "blue" held for later and
    // `boxes` more boxes, each with its own mesh and picture.
    void load(int boxes = 0) {
        engine->add_scene("t", [boxes](Scene& s) {
            GameObject& cam = s.create("cam");
            cam.add<Camera>().background = {0, 0, 0, 1};
            GameObject& o = s.create("box");
            o.transform().set_position({0, 0, 4});
            MeshRenderer& r = o.add<MeshRenderer>();
            r.mesh = Mesh::box(Vec3(3));
            r.set_materials({pictured("red", {1, 0, 0, 1}), pictured("green", {0, 1, 0, 1})});
            s.create("held").add<HeldMaterials>().hold(pictured("blue", {0, 0, 1, 1}));
            for (int i = 0; i < boxes; ++i) {
                GameObject& more = s.create("more_" + std::to_string(i));
                more.transform().set_position({float(i), 50, 4});  // out of sight
                MeshRenderer& m = more.add<MeshRenderer>();
                m.mesh = Mesh::box();
                m.set_material(pictured("more", {1, 1, 0, 1}));
            }
        });
        ASSERT_TRUE(engine->load_scene_now("t"));
    }
    std::uint8_t blue_at_centre() {
        backend->add_screenshot(0, png);
        engine->step();
        int w = 0, h = 0;
        std::vector<std::uint8_t> px;
        EXPECT_TRUE(read_png(png, w, h, px));
        return px.empty() ? 0 : px[(size_t(h / 2) * size_t(w) + size_t(w / 2)) * 4 + 2];
    }
};

TEST_F(PreloadTest, WhatIsSwappedInLaterIsOnTheGpuBeforeItsFirstFrame) {
    load();
    // Done in the frame that loads it, or over the next ones, as the machine goes.
    for (int i = 0; i < 100 && renderer().preloading(); ++i) engine->step();
    ASSERT_FALSE(renderer().preloading());
    const std::uint64_t sent = renderer().cache().uploads();
    EXPECT_EQ(sent, 4u) << "the mesh and the three pictures";
    MeshRenderer& r = *engine->scene()->find("box")->get<MeshRenderer>();
    auto mats = r.materials();
    std::swap(mats[0], mats[1]);
    r.set_materials(mats);
    engine->step();
    r.set_material(engine->scene()->find("held")->get<HeldMaterials>()->held()[0]);
    EXPECT_GT(blue_at_centre(), 200) << "the held material is drawn";
    EXPECT_EQ(renderer().cache().uploads(), sent) << "nothing was sent in the middle of the story";
}

TEST_F(PreloadTest, GoesInPiecesWithinItsBudgetUntilAllIsSent) {
    load(30);
    // The frame that loaded it did some within its budget; from here on one piece a step.
    Scene& s = *engine->scene();
    int steps = 0;
    std::uint64_t sent = renderer().cache().uploads();
    while (renderer().preloading() && steps < 500) {
        renderer().preload_step(s, kW, kH, 0);
        EXPECT_LE(renderer().cache().uploads(), sent + 1) << "one piece at a time";
        sent = renderer().cache().uploads();
        ++steps;
    }
    EXPECT_FALSE(renderer().preloading());
    EXPECT_GE(sent, 3u + 2u * 30u) << "every box's mesh and picture, and the first box's three";
    engine->step();
    EXPECT_EQ(renderer().cache().uploads(), sent) << "the frames after it send nothing new";
}

// A camera's image step through its material (a colour split), idle until switched on.
struct Split : Component {
    MaterialRef material = std::make_shared<Material>("split", Color{1, 1, 1, 1}, "RGBShift");
    bool on = false;
    bool has_image_step() const override { return true; }
    bool image_step_idle() const override { return !on; }
    const Material* image_step_material() const override { return material.get(); }
    bool on_render_image(RenderImage& src, RenderImage& dst) override {
        blit(src, dst, on ? material.get() : nullptr);
        return true;
    }
};

TEST_F(PreloadTest, ACameraSwitchedOffAtLoadHasItsImageStepReadyWhenItComesOn) {
    // The cutscene's camera: off while the scene loads, on later with its colour split.
    engine->add_scene("t", [](Scene& s) {
        s.create("cam").add<Camera>().background = {0, 0, 0, 1};
        GameObject& cut = s.create("cutscene");
        Camera& c = cut.add<Camera>();
        c.background = {0, 0, 0, 1};
        c.set_depth(1);
        cut.add<Split>();
        cut.set_active(false);
        GameObject& o = s.create("box");
        o.transform().set_position({0, 0, 4});
        o.add<MeshRenderer>().mesh = Mesh::box(Vec3(3));
        o.get<MeshRenderer>()->set_material(pictured("red", {1, 0, 0, 1}));
    });
    ASSERT_TRUE(engine->load_scene_now("t"));
    for (int i = 0; i < 100 && renderer().preloading(); ++i) engine->step();
    ASSERT_FALSE(renderer().preloading());
    const int images = renderer().image_programs_built();
    EXPECT_GE(images, 1) << "the split's program was built while the scene loaded";
    Scene& s = *engine->scene();
    s.find_any("cutscene")->set_active(true);
    s.find_any("cutscene")->get<Split>()->on = true;
    engine->step();
    EXPECT_EQ(renderer().stats().cameras_through_images, 1) << "the frame drew through the split";
    EXPECT_EQ(renderer().image_programs_built(), images) << "no image program built in the middle of the story";
}

}  // namespace
