// Draws small known scenes in a real (off-screen) window with Mesa's software GL and checks the
// pixels: camera order and culling, material colours, light maps, image steps, text, images.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

#include "platform/Engine.h"
#include "platform/SdlBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderImage.h"
#include "platform/render/Shaders.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/gl_window.h"

using namespace kamar;

namespace {

constexpr int kW = 320, kH = 240;

struct Rgb {
    int r, g, b;
};

struct GlTest : ::testing::Test, kamar::testing::GlWindow {
    std::string png = ::testing::TempDir() + "render_gl_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;

    void SetUp() override { ASSERT_TRUE(open("render test", kW, kH)); }
    // Builds the scene, draws two frames and reads the screenshot of the second back.
    void draw(const std::function<void(Scene&)>& build) {
        engine->add_scene("t", build);
        ASSERT_TRUE(engine->load_scene_now("t"));
        engine->step();
        backend->add_screenshot(0, png);
        engine->step();
        ASSERT_TRUE(backend->pending_screenshots().empty());
        ASSERT_TRUE(read_png(png, w, h, px)) << png;
        ASSERT_EQ(w, backend->width());
    }
    // x, y from the top-left corner, as an image viewer shows the PNG.
    Rgb at(int x, int y) const {
        const std::uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return Rgb{p[0], p[1], p[2]};
    }
    static void expect_near(Rgb got, Rgb want, int tolerance, const char* where) {
        EXPECT_NEAR(got.r, want.r, tolerance) << where;
        EXPECT_NEAR(got.g, want.g, tolerance) << where;
        EXPECT_NEAR(got.b, want.b, tolerance) << where;
    }
    int cx() const { return w / 2; }
    int cy() const { return h / 2; }
};

GameObject& camera(Scene& s, const char* name, Color background, float depth) {
    GameObject& o = s.create(name);
    Camera& c = o.add<Camera>();
    c.background = background;
    c.set_depth(depth);
    return o;
}

MeshRenderer& box(Scene& s, const char* name, Vec3 at, MaterialRef m, Vec3 size = Vec3(1)) {
    GameObject& o = s.create(name);
    o.transform().set_position(at);
    MeshRenderer& r = o.add<MeshRenderer>();
    r.mesh = Mesh::box(size);
    r.set_material(std::move(m));
    return r;
}

// An image step that passes its camera's image through its material, or on unchanged while idle.
struct Effect : Component {
    MaterialRef material;
    bool idle = false;
    bool has_image_step() const override { return true; }
    bool image_step_idle() const override { return idle; }
    bool on_render_image(RenderImage& src, RenderImage& dst) override {
        blit(src, dst, material.get());
        return true;
    }
};

}  // namespace

TEST_F(GlTest, TheHighestCameraIsOnScreenAndDrawsOnlyItsLayers) {
    draw([](Scene& s) {
        // The lower camera's blue never shows: the upper one clears to dark grey.
        camera(s, "Camera_bawah", {0, 0, 1, 1}, 0);
        GameObject& top = camera(s, "cameranya", {0.2f, 0.2f, 0.2f, 1}, 1);
        top.get<Camera>()->set_culling_layers({"Default"});
        box(s, "red", {-1.2f, 0, 5}, std::make_shared<Material>("red", Color{1, 0, 0, 1}, "Unlit"));
        // On the Water layer: left out by the culling mask.
        MeshRenderer& hidden =
            box(s, "green", {1.2f, 0, 5}, std::make_shared<Material>("green", Color{0, 1, 0, 1}, "Unlit"));
        hidden.game_object().set_layer(layers::index("Water"));
    });
    // +X is right and +Z forward: the red box is left of the centre.
    expect_near(at(cx() - 40, cy()), {255, 0, 0}, 2, "red box");
    expect_near(at(cx() + 40, cy()), {51, 51, 51}, 2, "culled box");
    expect_near(at(5, 5), {51, 51, 51}, 2, "background");
    EXPECT_EQ(backend->renderer().stats().cameras, 1);  // the covered camera is not drawn at all
}

TEST_F(GlTest, ACameraThatClearsOnlyDepthDrawsOverTheOneBelow) {
    draw([](Scene& s) {
        camera(s, "Camera_bawah", {0, 0, 1, 1}, 0);
        GameObject& top = camera(s, "cameranya", {0.2f, 0.2f, 0.2f, 1}, 1);
        top.get<Camera>()->clear = CameraClear::DepthOnly;
        box(s, "red", {-1.2f, 0, 5}, std::make_shared<Material>("red", Color{1, 0, 0, 1}, "Unlit"));
    });
    EXPECT_EQ(backend->renderer().stats().cameras, 2);
    expect_near(at(cx() - 40, cy()), {255, 0, 0}, 2, "red box");
    expect_near(at(5, 5), {0, 0, 255}, 2, "the lower camera's background");
}

TEST_F(GlTest, StandardMaterialsTakeTheLightMapAndTheAmbientAndEmission) {
    draw([](Scene& s) {
        camera(s, "cameranya", {0, 0, 0, 1}, 0);
        RenderSettings& rs = RenderSettings::of(s);
        rs.ambient = Color{0, 0, 0, 1};
        // A warm colour map; a direction map that says "all light from the camera's side".
        rs.set_lightmaps({{Texture::solid({0.5f, 0.25f, 0, 1}), Texture::solid({0.5f, 0.5f, 0, 1})}});
        MeshRenderer& lit = box(s, "lit", {-1.2f, 0, 5}, std::make_shared<Material>("white", Color{1, 1, 1, 1}));
        lit.lightmap_index = 0;
        auto glow = std::make_shared<Material>("glow", Color{0, 0, 0, 1});
        glow->emission = Color{0, 0, 0.5f, 1};
        box(s, "unlit_glow", {1.2f, 0, 5}, glow);
    });
    // Facing the camera (normal -Z), the direction map's (0,0,-1) gives a half-Lambert of 1:
    // the full baked colour.
    expect_near(at(cx() - 40, cy()), {128, 64, 0}, 4, "light-mapped box");
    expect_near(at(cx() + 40, cy()), {0, 0, 128}, 4, "emissive box");
}

TEST_F(GlTest, ImageStepsDrawTheCameraImageThroughTheirMaterial) {
    image_shaders::add("test_invert", R"(
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform float _Amount;
out vec4 o_color;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    o_color = vec4(mix(c.rgb, vec3(1.0) - c.rgb, _Amount), 1.0);
}
)");
    draw([](Scene& s) {
        GameObject& cam = camera(s, "cameranya", {0, 0, 0, 1}, 0);
        auto invert = std::make_shared<Material>("mat_invert", Color{}, "test_invert");
        invert->set_float("_Amount", 1);
        cam.add<Effect>().material = invert;
        box(s, "red", {0, 0, 5}, std::make_shared<Material>("red", Color{1, 0, 0, 1}, "Unlit"));
    });
    expect_near(at(cx(), cy()), {0, 255, 255}, 2, "inverted red");
    expect_near(at(5, 5), {255, 255, 255}, 2, "inverted black");
}

TEST_F(GlTest, TheUiDrawsOverTheCamerasWithTextWhereTheLabelIs) {
    auto checker = std::make_shared<Texture>();
    checker->width = checker->height = 2;
    checker->pixels.assign(16, 0);
    checker->smooth = false;
    checker->set_pixel(0, 0, {1, 1, 0, 1});
    checker->set_pixel(1, 0, {1, 1, 0, 1});
    checker->set_pixel(0, 1, {0, 1, 1, 1});
    checker->set_pixel(1, 1, {0, 1, 1, 1});
    Label* label = nullptr;
    draw([&](Scene& s) {
        camera(s, "cameranya", {0, 0, 0.5f, 1}, 0);
        GameObject& c = s.create("Canvas");
        c.add<Canvas>().reference_resolution = {kW, kH};
        c.add<RectTransform>().stretch();
        GameObject& img = s.create("Image_photo", &c);
        img.add<RectTransform>().place({0, 1}, {40, 40}, {0, 0}, {0, 1});  // top-left corner
        img.add<Image>().texture = checker;
        GameObject& text = s.create("Text_dialognya", &c);
        text.add<RectTransform>().place({0.5f, 0}, {300, 60}, {0, 0}, {0.5f, 0});  // bottom band
        label = &text.add<Label>();
        label->set_text("WWWWWW");
        label->font_size = 40;
        label->set_color({1, 1, 1, 1});
    });
    // The image's top half is the texture's first row.
    expect_near(at(20, 8), {255, 255, 0}, 2, "texture top row");
    expect_near(at(20, 32), {0, 255, 255}, 2, "texture bottom row");
    // White glyph pixels in the label's band, none above it.
    auto white_in = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb p = at(x, y);
                n += p.r > 200 && p.g > 200 && p.b > 200;
            }
        return n;
    };
    EXPECT_GT(white_in(h - 60, h), 200);
    EXPECT_EQ(white_in(60, h - 70), 0);
    expect_near(at(cx(), cy()), {0, 0, 128}, 2, "camera background under the UI");

    // The label's texture is made again only when its text or colour changes.
    const int made = backend->painter().label_textures_made();
    engine->step();
    label->set_text("WWWWWW");
    engine->step();
    EXPECT_EQ(backend->painter().label_textures_made(), made);
    label->set_color({1, 0, 0, 1});
    engine->step();
    EXPECT_EQ(backend->painter().label_textures_made(), made + 1);
}

// A text texture with a side of a power of two is given a clear column (or row) beside the text,
// so that the UI draws with one texture state; the text is drawn just as a label one pixel
// narrower, with the same right edge, draws it, and a one-colour image keeps its colour exactly.
TEST_F(GlTest, ATextTextureWithAPowerOfTwoSideDrawsItsTextAsAnyOther) {
    draw([&](Scene& s) {
        camera(s, "cameranya", {0, 0, 0, 1}, 0);
        GameObject& c = s.create("Canvas");
        c.add<Canvas>().reference_resolution = {kW, kH};
        c.add<RectTransform>().stretch();
        // Wrapped labels not aligned left are drawn the wrap's width wide: 256 and 255 pixels.
        for (const auto& [name, width, top] : {std::tuple{"Text_256", 256.0f, -10.0f}, std::tuple{"Text_255", 255.0f, -70.0f}}) {
            GameObject& text = s.create(name, &c);
            text.add<RectTransform>().place({0, 1}, {width, 50}, {266 - width, top}, {0, 1});
            Label& l = text.add<Label>();
            l.set_text("Kamar Ig");
            l.font_size = 30;
            l.wrap = true;
            l.align = TextAlign::Right;
            l.vertical_align = TextVAlign::Top;
            l.set_color({1, 1, 1, 1});
        }
        GameObject& panel = s.create("Image_panel", &c);
        panel.add<RectTransform>().place({0, 0}, {40, 20}, {10, 10}, {0, 0});
        panel.add<Image>().color = {0.2f, 0.4f, 0.6f, 1};
    });
    int lit = 0, differ = 0;
    for (int y = 10; y < 60; ++y)
        for (int x = 0; x < 280; ++x) {
            const Rgb a = at(x, y), b = at(x, y + 60);
            lit += a.r > 128;
            differ += std::abs(int(a.r) - int(b.r)) > 2;
        }
    EXPECT_GT(lit, 100) << "the text is drawn";
    EXPECT_EQ(differ, 0) << "the text drawn from the 257-texel texture differs from the 255-texel one";
    expect_near(at(30, h - 20), {51, 102, 153}, 1, "the one-colour image");
}

TEST_F(GlTest, RenderersSharingAMeshAShaderAndATextureGoOutAsOneDrawEachInItsOwnColour) {
    draw([](Scene& s) {
        camera(s, "cameranya", {0, 0, 0, 1}, 0).transform().set_position({0, 0, -10});
        RenderSettings::of(s).ambient = Color{1, 1, 1, 1};
        auto wood = std::make_shared<Material>("wood", Color{0.6f, 0.4f, 0.2f, 1});
        auto cloth = std::make_shared<Material>("cloth", Color{0.2f, 0.3f, 0.6f, 1});
        auto glowing = std::make_shared<Material>("glowing", Color{0, 0, 0, 1});
        glowing->emission = Color{0, 0.8f, 0, 1};
        auto paper = std::make_shared<Material>("paper", Color{1, 1, 1, 1});
        paper->texture = Texture::solid({1, 0, 1, 1});
        auto mesh = Mesh::box();
        const MaterialRef kinds[] = {wood, cloth, glowing, paper};
        for (int i = 0; i < 30; ++i) {
            MeshRenderer& r = box(s, "leg", {float(i % 6) - 2.5f, float(i / 6) - 2, 0}, kinds[i % 4], Vec3(0.5f));
            r.mesh = mesh;
        }
    });
    // The three untextured materials in one draw, the textured one in another.
    EXPECT_EQ(backend->renderer().stats().draw_calls, 2);
    EXPECT_EQ(backend->renderer().stats().instances, 30);
    // Each material on a box of the middle row, sampled where the box's front face projects.
    const Camera& cam = *engine->scene()->find("cameranya")->get<Camera>();
    const Mat4 vp = cam.projection_matrix(float(w) / float(h)) * cam.view_matrix();
    auto pixel = [&](Vec3 p) {
        const Vec4 c = vp * Vec4(p, 1);
        return Vec2((c.x / c.w * 0.5f + 0.5f) * float(w), (0.5f - c.y / c.w * 0.5f) * float(h));
    };
    const struct {
        int index;
        Rgb want;
        const char* what;
    } cases[] = {{12, {153, 102, 51}, "wood"}, {13, {51, 77, 153}, "cloth"}, {14, {0, 204, 0}, "glowing"}, {15, {255, 0, 255}, "paper"}};
    for (const auto& c : cases) {
        const Vec2 p = pixel({float(c.index % 6) - 2.5f, float(c.index / 6) - 2, -0.25f});
        expect_near(at(int(p.x), int(p.y)), c.want, 4, c.what);
    }
}

TEST_F(GlTest, LabelsBreakAtNewlinesAndWrapToTheirWidthUnlessToldNot) {
    draw([&](Scene& s) {
        camera(s, "cameranya", {0, 0, 0, 1}, 0);
        GameObject& c = s.create("Canvas");
        c.add<Canvas>().reference_resolution = {kW, kH};
        c.add<RectTransform>().stretch();
        struct Case {
            const char* name;
            float x;
            const char* text;
            bool wrap;
        } cases[] = {
            {"newline", 40, "WW\nWW", true},         // two lines
            {"wrapped", 140, "WW WW WW", true},       // too wide for 80: three lines
            {"unwrapped", 260, "WW WW WW", false},    // one line, wider than its box
        };
        for (const Case& sp : cases) {
            GameObject& o = s.create(sp.name, &c);
            o.add<RectTransform>().place({0, 0.5f}, {80, 200}, {sp.x, 0});
            Label& l = o.add<Label>();
            l.font_size = 24;
            l.wrap = sp.wrap;
            l.set_text(sp.text);
        }
    });
    // Runs of rows that hold white pixels, in a column band of the screen.
    auto lines_in = [&](int x0, int x1) {
        int lines = 0;
        bool inside = false;
        for (int y = 0; y < h; ++y) {
            bool white = false;
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) white = white || at(x, y).r > 200;
            if (white && !inside) lines++;
            inside = white;
        }
        return lines;
    };
    EXPECT_EQ(lines_in(0, 80), 2);
    EXPECT_EQ(lines_in(100, 180), 3);
    EXPECT_EQ(lines_in(200, 320), 1);
}

TEST_F(GlTest, OnlyACameraWithAnImageStepDrawsThroughAnImage) {
    // A behaviour that turns the camera (no image step) must not cost the copies.
    struct Turner : Component {};
    // Nor one whose steps would all pass the image on unchanged (effects switched off); one
    // step at work among idle ones still takes the image path.
    struct Case {
        bool turner, effect, effect_enabled, idle, second_at_work;
        int through_images;
    } cases[] = {{false, false, false, false, false, 0}, {true, false, false, false, false, 0},
                 {true, true, true, false, false, 1},    {false, true, false, false, false, 0},
                 {false, true, true, true, false, 0},    {false, true, true, true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "turner " << c.turner << " effect " << c.effect << " enabled " << c.effect_enabled
                                          << " idle " << c.idle << " second at work " << c.second_at_work);
        close();
        SetUp();
        draw([&](Scene& s) {
            GameObject& cam = camera(s, "cameranya", {0, 0, 0, 1}, 0);
            if (c.turner) cam.add<Turner>();
            if (c.effect) {
                Effect& e = cam.add<Effect>();
                e.set_enabled(c.effect_enabled);
                e.idle = c.idle;
            }
            if (c.second_at_work) cam.add<Effect>();
            box(s, "red", {0, 0, 5}, std::make_shared<Material>("red", Color{1, 0, 0, 1}, "Unlit"));
        });
        EXPECT_EQ(backend->renderer().stats().cameras_through_images, c.through_images);
        // Either way the camera's picture reaches the window.
        expect_near(at(cx(), cy()), {255, 0, 0}, 2, "the box");
        expect_near(at(5, 5), {0, 0, 0}, 2, "the background");
    }
}

// No mesh program is built before the first frame (the splash draws none); a first frame that
// draws a mesh builds its program there, and the others are all built in the frames after it.
TEST_F(GlTest, MeshProgramsAreBuiltAfterTheWindowOpensWhenDrawnOrInTheFramesAfter) {
    EXPECT_EQ(backend->renderer().programs_built(), 0);
    engine->add_scene("t", [](Scene& s) {
        camera(s, "cameranya", {0, 0, 0, 1}, 0);
        box(s, "plain", {0, 0, 5}, std::make_shared<Material>("merah", Color{1, 0, 0, 1}, "Unlit"));
    });
    ASSERT_TRUE(engine->load_scene_now("t"));
    backend->add_screenshot(0, png);
    engine->step();
    ASSERT_TRUE(read_png(png, w, h, px)) << png;
    expect_near(at(cx(), cy()), {255, 0, 0}, 2, "the box in the first frame");
    EXPECT_GE(backend->renderer().programs_built(), 1);
    ASSERT_TRUE(backend->renderer().programs_left());
    for (int i = 0; i < 1000 && backend->renderer().programs_left(); ++i) engine->step();
    EXPECT_FALSE(backend->renderer().programs_left());
    EXPECT_GT(backend->renderer().programs_built(), 10) << "every lit, mapped, probed and skinned variant";
}

TEST_F(GlTest, UnlitMaterialsShowTheirTextureTintedByTheirColour) {
    // Left column yellow, right column cyan: a face that shows the texture shows both, side by side.
    auto halves = std::make_shared<Texture>();
    halves->width = 2;
    halves->height = 1;
    halves->pixels.assign(8, 0);
    halves->smooth = false;
    halves->set_pixel(0, 0, {1, 1, 0, 1});
    halves->set_pixel(1, 0, {0, 1, 1, 1});
    draw([&](Scene& s) {
        camera(s, "cameranya", {0, 0, 0, 1}, 0);
        // No ambient and no lights: only an unlit surface can show anything but black.
        RenderSettings::of(s).ambient = Color{0, 0, 0, 1};
        auto plain = std::make_shared<Material>("foto", Color{1, 1, 1, 1}, "Unlit");
        plain->texture = halves;
        box(s, "plain", {-1.2f, 0, 5}, plain);
        auto tinted = std::make_shared<Material>("foto_redup", Color{0.5f, 0.5f, 0.5f, 1}, "Unlit");
        tinted->texture = halves;
        box(s, "tinted", {1.2f, 0, 5}, tinted);
    });
    // Each box is 1 wide at distance 5: about 52 pixels across on this screen.
    const int left = cx() - 62, right = cx() + 62;
    expect_near(at(left - 14, cy()), {255, 255, 0}, 3, "plain, left half");
    expect_near(at(left + 14, cy()), {0, 255, 255}, 3, "plain, right half");
    expect_near(at(right - 14, cy()), {128, 128, 0}, 3, "tinted, left half");
    expect_near(at(right + 14, cy()), {0, 128, 128}, 3, "tinted, right half");
}

// The lit lamp shade's case: an unlit textured surface that carries a light map, among lit and
// light-mapped ones, under a real-time light and a camera with an image step, shows its texture
// unchanged; the light-mapped surface beside it takes its map.
TEST_F(GlTest, AnUnlitTexturedSurfaceAmongLitOnesIgnoresTheLightsAndTheLightMap) {
    draw([](Scene& s) {
        GameObject& cam = camera(s, "cameranya", {0, 0, 0, 1}, 0);
        auto pass = std::make_shared<Material>("mat_lewat", Color{}, "Blit");
        cam.add<Effect>().material = pass;
        RenderSettings& rs = RenderSettings::of(s);
        rs.ambient = Color{0, 0, 0, 1};
        rs.set_lightmaps({{Texture::solid({0.5f, 0, 0, 1}), nullptr}});
        Light& lamp = s.create("cahaya").add<Light>();
        lamp.transform().set_position({0, 0, 3});
        lamp.color = {0, 0, 1, 1};
        lamp.intensity = 1;
        lamp.range = 10;
        auto shade = std::make_shared<Material>("mat_lampu_nyala", Color{1, 1, 1, 1}, "Unlit");
        shade->texture = Texture::solid({1, 0.75f, 0.25f, 1}, 4);
        box(s, "mesh_lampu", {-1.2f, 0, 5}, shade).lightmap_index = 0;
        box(s, "dinding", {1.2f, 0, 5}, std::make_shared<Material>("white", Color{1, 1, 1, 1})).lightmap_index = 0;
    });
    expect_near(at(cx() - 62, cy()), {255, 191, 64}, 3, "unlit shade");
    const Rgb wall = at(cx() + 62, cy());
    EXPECT_NEAR(wall.r, 128, 4) << "the light-mapped wall takes its map";
    EXPECT_GT(wall.b, 20) << "and the lamp's blue";
}

// Light maps that are new to the GPU (the room's bright set, the frame the lamp goes on) are
// sent up while the frame draws; that must not take the place of a surface's own texture.
TEST_F(GlTest, LightMapsSentUpMidFrameLeaveTheSurfacesTheirOwnTextures) {
    struct SwitchMaps : Component {
        int frames = 0;
        void update() override {
            if (++frames == 2)
                RenderSettings::of(scene()).set_lightmaps(
                    {{Texture::solid({0, 0.5f, 0, 1}), nullptr}, {Texture::solid({0, 0, 0.5f, 1}), nullptr}});
        }
    };
    draw([](Scene& s) {
        camera(s, "cameranya", {0, 0, 0, 1}, 0);
        RenderSettings& rs = RenderSettings::of(s);
        rs.ambient = Color{0, 0, 0, 1};
        rs.set_lightmaps({{Texture::solid({0.5f, 0, 0, 1}), nullptr}, {Texture::solid({0.5f, 0, 0, 1}), nullptr}});
        s.create("sc_matiin_lampu_baked").add<SwitchMaps>();
        // One unlit material on two maps: two draws in a row with the material bound once.
        auto shade = std::make_shared<Material>("mat_lampu_nyala", Color{1, 1, 1, 1}, "Unlit");
        shade->texture = Texture::solid({1, 0.75f, 0.25f, 1}, 4);
        box(s, "mesh_lampu", {-1.2f, 0, 5}, shade).lightmap_index = 0;
        box(s, "mesh_lampu_2", {0, 0, 5}, shade).lightmap_index = 1;
        auto wood = std::make_shared<Material>("kayu", Color{1, 1, 1, 1});
        wood->texture = Texture::solid({1, 1, 1, 1}, 4);
        box(s, "lemari", {1.2f, 0, 5}, wood).lightmap_index = 0;
    });
    // The screenshot is of the frame that switched the maps.
    expect_near(at(cx() - 62, cy()), {255, 191, 64}, 3, "unlit shade keeps its texture");
    expect_near(at(cx(), cy()), {255, 191, 64}, 3, "so does the second draw of it");
    expect_near(at(cx() + 62, cy()), {0, 128, 0}, 4, "textured wood under the new map");
}

// A shader source file that does not compile: one line naming the file, the picture goes
// through unchanged, and later frames say nothing more.
TEST_F(GlTest, ABrokenShaderFileIsNamedOnceAndItsImagePassesUnchanged) {
    char exe[4096];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    const std::string dir = std::string(exe, size_t(n)).substr(0, std::string(exe, size_t(n)).rfind('/')) + "/assets/shaders";
    std::filesystem::create_directories(dir);
    const std::string file = dir + "/test_broken.frag";
    std::ofstream(file) << "out vec4 o_color;\nvoid main() { o_color = this is not a shader; }\n";
    ::testing::internal::CaptureStderr();
    draw([](Scene& s) {
        GameObject& cam = camera(s, "cameranya", {0, 0, 0, 1}, 0);
        cam.add<Effect>().material = std::make_shared<Material>("mat_broken", Color{}, "test_broken");
        box(s, "red", {0, 0, 5}, std::make_shared<Material>("red", Color{1, 0, 0, 1}, "Unlit"));
    });
    engine->step();
    const std::string said = ::testing::internal::GetCapturedStderr();
    std::filesystem::remove(file);
    std::error_code ec;  // the folders too, when nothing else is in them
    std::filesystem::remove(dir, ec);
    std::filesystem::remove(std::filesystem::path(dir).parent_path(), ec);
    expect_near(at(cx(), cy()), {255, 0, 0}, 2, "the red box, unchanged");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(file + ": "), std::string::npos) << said;
    EXPECT_NE(said.find("the image passes unchanged"), std::string::npos) << said;
}

TEST_F(GlTest, WhatLiesWhollyOutsideTheViewIsNotDrawnAndAllElseIs) {
    // The camera at the origin looks along +Z; at z = 5 it sees about 3.8 m either side and
    // 2.9 m up and down. Each case is one red unit box (or a mesh of its own) placed so.
    struct Case {
        const char* what;
        Vec3 at;
        Vec3 scale = Vec3(1);
        Vec3 parent_at = Vec3(0);    // the box is the child of an object here
        Vec3 mesh_offset = Vec3(0);  // the mesh's corners lie this far from its object
        bool skinned = false;        // one joint at `parent_at` + (0, 0, 5) carries every corner
        bool culled;
        Vec2 shows_at = Vec2(0.5f);  // where a drawn box shows, as a fraction of the window
    } cases[] = {
        {"in front", {0, 0, 5}, Vec3(1), Vec3(0), Vec3(0), false, false},
        {"behind the camera", {0, 0, -5}, Vec3(1), Vec3(0), Vec3(0), false, true},
        {"far to the left", {-10, 0, 5}, Vec3(1), Vec3(0), Vec3(0), false, true},
        {"above", {0, 8, 5}, Vec3(1), Vec3(0), Vec3(0), false, true},
        {"beyond the far plane", {0, 0, 150}, Vec3(1), Vec3(0), Vec3(0), false, true},
        {"its corner just inside the left edge", {-4.2f, 0, 5}, Vec3(1), Vec3(0), Vec3(0), false, false, {0.01f, 0.5f}},
        {"its middle outside, stretched into view", {-9, 0, 5}, {14, 1, 1}, Vec3(0), Vec3(0), false, false, {0.15f, 0.5f}},
        {"outside, but its parent brings it in", {-10, 0, 5}, Vec3(1), {10, 0, 0}, Vec3(0), false, false},
        {"outside, but its mesh lies in front", {-10, 0, 5}, Vec3(1), Vec3(0), {10, 0, 0}, false, false},
        {"in front, but its mesh lies far off", {0, 0, 5}, Vec3(1), Vec3(0), {-20, 0, 0}, false, true},
        {"skinned, its object outside, its joint in front", {40, 0, 5}, Vec3(1), Vec3(0), Vec3(0), true, false},
        {"skinned, its object in front, its joint far to the left", {0, 0, 5}, Vec3(1), {-40, 0, 0}, Vec3(0), true, true},
        {"skinned, its joint just outside the left edge, its mesh reaching in", {0, 0, 5}, Vec3(1), {-4.3f, 0, 0},
         {0.4f, 0, 0}, true, false, {0.02f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        close();
        SetUp();
        draw([&](Scene& s) {
            camera(s, "cameranya", {0, 0, 0, 1}, 0);
            GameObject& parent = s.create("parent");
            parent.transform().set_position(c.parent_at);
            MeshRenderer& r = box(s, "red", c.at, std::make_shared<Material>("red", Color{1, 0, 0, 1}, "Unlit"));
            r.game_object().transform().set_parent(&parent.transform(), false);
            r.game_object().transform().set_local_position(c.at);
            r.game_object().transform().set_local_scale(c.scale);
            r.mesh = MeshBuilder().add(*Mesh::box(), c.mesh_offset).build("moved box");
            if (c.skinned) {
                GameObject& joint = s.create("joint");
                joint.transform().set_position(c.parent_at + Vec3(0, 0, 5));
                r.mesh->skin.assign(r.mesh->vertices.size(), SkinWeights{});
                r.joints = {&joint.transform()};
                r.inverse_bind = {Mat4(1)};
            }
        });
        const Renderer::Stats& stats = backend->renderer().stats();
        EXPECT_EQ(stats.culled, c.culled ? 1 : 0);
        EXPECT_EQ(stats.draw_calls, c.culled ? 0 : 1);
        if (!c.culled)
            expect_near(at(int(c.shows_at.x * float(w)), int(c.shows_at.y * float(h))), {255, 0, 0}, 2, "the box");
    }
}

TEST_F(GlTest, TheCamerasAreLeftOutOnlyUnderAPanelOfOneColourThatHidesTheWholeWindow) {
    // A red box in front of the camera and, over it, one panel on the canvas.
    struct Case {
        const char* what;
        Color color;
        float inset = 0;         // window pixels the panel leaves free on every side
        bool textured = false;   // an opaque picture: it could have holes for all the painter knows
        float fill = 1;
        bool image_on = true;
        bool covered;
    } cases[] = {
        {"an opaque panel over the whole window", {0, 0.5f, 0, 1}, 0, false, 1, true, true},
        {"one almost opaque", {0, 0.5f, 0, 0.99f}, 0, false, 1, true, false},
        {"one a pixel short of each edge", {0, 0.5f, 0, 1}, 1, false, 1, true, false},
        {"one with a picture", {0, 0.5f, 0, 1}, 0, true, 1, true, false},
        {"one filled halfway", {0, 0.5f, 0, 1}, 0, false, 0.5f, true, false},
        {"one whose image is switched off", {0, 0.5f, 0, 1}, 0, false, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        close();
        SetUp();
        draw([&](Scene& s) {
            camera(s, "cameranya", {0, 0, 0, 1}, 0);
            box(s, "red", {0, 0, 5}, std::make_shared<Material>("red", Color{1, 0, 0, 1}, "Unlit"), Vec3(3));
            GameObject& canvas = s.create("Canvas");
            canvas.add<Canvas>().reference_resolution = {kW, kH};
            canvas.add<RectTransform>().stretch();
            // A square under the panel and one over it, on the panel itself.
            GameObject& under = s.create("under", &canvas);
            under.add<RectTransform>().place({0.5f, 0.5f}, {60, 60});
            under.add<Image>().color = {0, 0, 1, 1};
            GameObject& panel = s.create("panel", &canvas);
            panel.add<RectTransform>().stretch(c.inset);
            Image& img = panel.add<Image>();
            img.color = c.color;
            img.fill_amount = c.fill;
            if (c.textured) img.texture = Texture::solid({1, 1, 1, 1});
            img.set_enabled(c.image_on);
            GameObject& over = s.create("over", &panel);
            over.add<RectTransform>().place({0, 1}, {20, 20}, {10, -10}, {0, 1});
            over.add<Image>().color = {1, 1, 0, 1};
        });
        const Renderer::Stats& stats = backend->renderer().stats();
        EXPECT_EQ(stats.cameras, c.covered ? 0 : 1);
        EXPECT_EQ(stats.draw_calls, c.covered ? 0 : 1);
        // Either way the window shows what a player would see: the panel, or what lies under it.
        if (c.covered || c.textured) expect_near(at(cx(), cy()), {0, 128, 0}, 2, "the panel");
        if (!c.image_on) expect_near(at(cx(), cy()), {0, 0, 255}, 2, "the square under the panel");
        if (c.color.a < 1) expect_near(at(cx(), cy()), {0, 127, 3}, 2, "the square through the panel");
        if (!c.image_on) expect_near(at(cx() + 50, cy()), {255, 0, 0}, 2, "the box");
        expect_near(at(20, 20), {255, 255, 0}, 2, "the square over the panel");
    }
}

TEST_F(GlTest, AtASmallerScaleTheCamerasAreStretchedOverTheWindowAndTheUiStaysSharp) {
    image_shaders::add("test_invert_all", R"(
in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 o_color;
void main() {
    o_color = vec4(vec3(1.0) - texture(_MainTex, v_uv).rgb, 1.0);
}
)");
    struct Case {
        const char* what;
        float scale;
        bool image_step;
    } cases[] = {
        {"at the window's size", 1, false},
        {"at half its size", 0.5f, false},
        {"at half its size through an image step", 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        close();
        SetUp();
        backend->renderer().set_scale(c.scale);
        draw([&](Scene& s) {
            GameObject& cam = camera(s, "cameranya", {0, 0, 0, 1}, 0);
            if (c.image_step) cam.add<Effect>().material = std::make_shared<Material>("mat_invert", Color{}, "test_invert_all");
            // Turned, so that its edges cross the pixels' rows and columns.
            box(s, "red", {0, 0, 5}, std::make_shared<Material>("red", Color{1, 0, 0, 1}, "Unlit"), Vec3(2))
                .game_object()
                .transform()
                .set_euler_angles({0, 0, 30});
            // One UI line a window pixel wide, ten pixels from the left edge.
            GameObject& canvas = s.create("Canvas");
            canvas.add<Canvas>().reference_resolution = {float(kW), float(kH)};
            canvas.add<RectTransform>().stretch();
            GameObject& line = s.create("line", &canvas);
            line.add<RectTransform>().place({0, 0.5f}, {1, float(kH)}, {10, 0}, {0, 0.5f});
            line.add<Image>().color = {0, 1, 0, 1};
        });
        const Rgb red = c.image_step ? Rgb{0, 255, 255} : Rgb{255, 0, 0};
        const Rgb ground = c.image_step ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
        EXPECT_EQ(backend->renderer().stats().draw_calls, 1);
        // The room fills the window whatever its scale: the box in the middle, the ground at the corners.
        expect_near(at(cx(), cy()), red, 2, "the box");
        expect_near(at(w - 3, 3), ground, 2, "a corner");
        expect_near(at(w - 3, h - 3), ground, 2, "the opposite corner");
        // Only a smaller picture stretched shows in-between shades along the box's edges.
        int blended = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 20; x < w; ++x) {
                const Rgb p = at(x, y);
                blended += std::abs(p.r - red.r) > 40 && std::abs(p.r - ground.r) > 40;
            }
        if (c.scale < 1)
            EXPECT_GT(blended, 100);
        else
            EXPECT_LT(blended, 60);  // only the rasteriser's own edge, no smoothing
        // The UI line is one window pixel wide at any scale.
        expect_near(at(10, 20), {0, 255, 0}, 2, "the UI line");
        expect_near(at(9, 20), ground, 2, "left of the line");
        expect_near(at(11, 20), ground, 2, "right of the line");
    }
}
