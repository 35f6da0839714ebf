// The renderer's scene side, without a GPU: camera order and culling masks, material slots,
// light-map sets, image steps, meshes, virtual cameras.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/Layers.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderImage.h"
#include "platform/vcam/VirtualCamera.h"
#include "tests/support/temp_dir.h"

using namespace kamar;

namespace {

// Gives each test its own engine, store and trace file. A test fills a scene through build(),
// changes it, and reads the result from the objects or from the trace.
struct SceneTest : ::testing::Test {
    HeadlessBackend backend{60};
    SavedStore store;
    Engine engine{backend, store};
    // One file a test: ctest runs the tests side by side.
    kamar::testing::TempDir dir;
    std::string trace_path = dir.file("trace.jsonl");

    // Opens the trace before loading, so that what the load and the first frame report lands in
    // the file. The one step at the end means that the first frame has been run when this returns:
    // image steps have been called and the camera brain has chosen its camera.
    void build(const std::function<void(Scene&)>& fill) {
        ASSERT_TRUE(engine.trace().open(trace_path));
        engine.add_scene("t", fill);
        ASSERT_TRUE(engine.load_scene_now("t"));
        engine.step();
    }
    // Returns the trace lines of one kind, each cut to begin at its "ev" key so that what stands
    // before it need not match. That is why the expected texts end in a brace they never open. The
    // file is read while the trace is still open, so this counts on lines being written out at
    // once.
    std::vector<std::string> trace_lines(const std::string& ev) {
        std::ifstream f(trace_path);
        std::vector<std::string> out;
        for (std::string line; std::getline(f, line);)
            if (line.find("\"ev\":\"" + ev + "\"") != std::string::npos) out.push_back(line.substr(line.find("\"ev\"")));
        return out;
    }
};

std::vector<std::string> names(const std::vector<Camera*>& cams) {
    std::vector<std::string> out;
    for (Camera* c : cams) out.push_back(c->game_object().name());
    return out;
}

// An image step that records what it got and passes the image through a material or not.
struct Step : Component {
    // Not owned, and needed before the first frame, since on_render_image writes through it
    // unchecked.
    std::string* log = nullptr;
    MaterialRef material;
    bool write = true;
    bool has_image_step() const override { return true; }
    // Returning false says that dst was not written, and the next step then gets the image this
    // one got. With no material set, the blit is a plain copy.
    bool on_render_image(RenderImage& src, RenderImage& dst) override {
        *log += game_object().name() + ":" + (src.last_pass().empty() ? "camera" : src.last_pass()) + " ";
        if (!write) return false;
        blit(src, dst, material.get());
        return true;
    }
};

}  // namespace

TEST(Layers, NamesAndMasksGoBothWays) {
    EXPECT_EQ(layers::index("Water"), 4);
    EXPECT_EQ(layers::name(2), "Ignore Raycast");
    EXPECT_EQ(layers::index("no such layer"), -1);
    // An unknown name adds no bit. Its index is -1, which must not be used as a shift count.
    EXPECT_EQ(layers::mask({"Default", "Water", "nope"}), (1u << 0) | (1u << 4));
    EXPECT_EQ(layers::describe(layers::mask({"Water"})), "Water");
    // Layer 9 has no name here, so it is given by its number.
    EXPECT_EQ(layers::describe((1u << 4) | (1u << 9)), "Water,9");
    EXPECT_EQ(layers::describe(0), "Nothing");
    EXPECT_EQ(layers::describe(layers::kEverything), "Everything");
}

TEST_F(SceneTest, CamerasDrawByDepthAndEqualDepthsInTheOrderTheyWereAdded) {
    Camera *player = nullptr, *cutscene = nullptr, *third = nullptr;
    build([&](Scene& s) {
        player = &s.create("cameranya").add<Camera>();
        cutscene = &s.create("Camera_cutscene").add<Camera>();
        third = &s.create("Camera_menu").add<Camera>();
    });
    player->set_depth(1);
    cutscene->set_depth(0);
    third->set_depth(0);
    // The player was added first but has the greater depth, so it is drawn last and ends on top.
    // The two at depth 0 keep the order they were added in.
    EXPECT_EQ(names(Camera::draw_order(*engine.scene())),
              (std::vector<std::string>{"Camera_cutscene", "Camera_menu", "cameranya"}));
    EXPECT_EQ(Camera::on_screen(*engine.scene()), player);
    // The cut to the cutscene camera: both at depth 1, the later-added one is on top.
    cutscene->set_depth(1);
    EXPECT_EQ(Camera::on_screen(*engine.scene()), cutscene);
    cutscene->game_object().set_active(false);
    EXPECT_EQ(Camera::on_screen(*engine.scene()), player);
    // The last camera line is still the change of depth: switching the object off afterwards adds
    // none.
    EXPECT_EQ(trace_lines("camera").back(), R"("ev":"camera","obj":"Camera_cutscene","depth":1})");
}

TEST_F(SceneTest, CullingMaskByLayerNameDecidesWhatACameraSees) {
    Camera* cam = nullptr;
    build([&](Scene& s) { cam = &s.create("cameranya").add<Camera>(); });
    EXPECT_TRUE(cam->sees_layer(0));
    EXPECT_TRUE(cam->sees_layer(31));
    cam->set_culling_layers({"Water"});
    EXPECT_TRUE(cam->sees_layer(layers::index("Water")));
    EXPECT_FALSE(cam->sees_layer(layers::index("Default")));
    // The mask has 32 bits, and shifting by -1 or 32 is undefined, so numbers outside 0 to 31 need
    // a plain no. An unknown layer name gives -1, so such a number can well turn up.
    EXPECT_FALSE(cam->sees_layer(-1));
    EXPECT_FALSE(cam->sees_layer(32));
    EXPECT_EQ(trace_lines("camera").back(), R"("ev":"camera","obj":"cameranya","culling":"Water"})");
}

TEST_F(SceneTest, RendererMaterialListSwapsTheFirstSlotAndReportsEachChange) {
    MeshRenderer* body = nullptr;
    auto neutral = std::make_shared<Material>("mat_ayah_nyala");
    auto smile = std::make_shared<Material>("mat_mulut_senyum");
    auto cloth = std::make_shared<Material>("cloth");
    build([&](Scene& s) {
        body = &s.create("ayah").add<MeshRenderer>();
        body->set_materials({neutral, cloth});  // before the scene starts: not reported
    });
    // A copy of the list: changing it does nothing to the renderer until set_materials gets it
    // back.
    auto mats = body->materials();
    mats[0] = smile;
    body->set_materials(mats);
    body->set_materials(mats);  // the same list again changes nothing
    EXPECT_EQ(body->material(), smile.get());
    EXPECT_EQ(body->materials()[1], cloth);
    // One line in all: slot 1 kept its material, and the second call brought the same list.
    EXPECT_EQ(trace_lines("material"),
              (std::vector<std::string>{R"("ev":"material","obj":"ayah","slot":0,"value":"mat_mulut_senyum"})"}));
    smile->set_float("_Level", 4);
    EXPECT_FLOAT_EQ(smile->get_float("_Level"), 4);
    // A value that was never set comes back as the caller's fallback, here -1.
    EXPECT_FLOAT_EQ(smile->get_float("_Amount", -1), -1);
}

TEST_F(SceneTest, LightMapSetsSwitchForTheWholeSceneAtOnce) {
    build([](Scene&) {});
    auto dark = std::vector<LightmapData>{{Texture::solid({0.1f, 0.1f, 0.1f, 1}), Texture::solid({0.5f, 1, 0.5f, 1})}};
    auto bright = std::vector<LightmapData>{{Texture::solid({1, 0.9f, 0.7f, 1}), Texture::solid({0.5f, 1, 0.5f, 1})},
                                            {Texture::solid({1, 1, 1, 1}), nullptr}};
    RenderSettings& rs = RenderSettings::of(*engine.scene());
    EXPECT_EQ(&RenderSettings::of(*engine.scene()), &rs);  // one per scene
    rs.set_lightmaps(dark);
    EXPECT_EQ(rs.lightmaps().size(), 1u);
    rs.set_lightmaps(bright);
    // Two maps, not three: a new set replaces the old one and is not added to it. The second
    // entry's missing second texture is accepted.
    ASSERT_EQ(rs.lightmaps().size(), 2u);
    EXPECT_EQ(rs.lightmaps()[0].lightmap_color, bright[0].lightmap_color);
}

TEST_F(SceneTest, ImageStepsChainInOrderAndSkipDisabledOnes) {
    std::string log;
    Step *a = nullptr, *b = nullptr, *c = nullptr;
    auto emboss = std::make_shared<Material>("emboss", Color{}, "Emboss");
    build([&](Scene& s) {
        GameObject& cam = s.create("cameranya");
        cam.add<Camera>();
        a = &cam.add<Step>();
        b = &cam.add<Step>();
        c = &cam.add<Step>();
        for (Step* st : {a, b, c}) st->log = &log;
        a->material = emboss;
        b->write = false;
    });
    // The first step gets the camera's picture and passes it on through Emboss. The second gets
    // that, writes nothing and returns false, so the third gets the Emboss picture as well.
    EXPECT_EQ(log, "cameranya:camera cameranya:Emboss cameranya:Emboss ");
    log.clear();
    a->set_enabled(false);
    engine.step();
    // With the first step off, the second gets the camera's picture itself. It still declines, so
    // the third gets the camera's picture too.
    EXPECT_EQ(log, "cameranya:camera cameranya:camera ");

    RenderImage src(4, 4), dst(4, 4);
    blit(src, dst);
    EXPECT_EQ(dst.last_pass(), "copy");
    EXPECT_EQ(dst.passes(), 1);
}

TEST(Meshes, PrimitivesFaceOutwardWithUnitNormalsAndUvsInRange) {
    const std::shared_ptr<Mesh> meshes[] = {Mesh::box({1, 2, 3}), Mesh::plane({4, 4}, 3), Mesh::sphere(0.5f),
                                            Mesh::cylinder(0.5f, 2), Mesh::capsule(0.5f, 2)};
    for (const auto& m : meshes) {
        ASSERT_FALSE(m->indices.empty()) << m->name;
        ASSERT_EQ(m->indices.size() % 3, 0u) << m->name;
        for (const Vertex& v : m->vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1, 1e-4) << m->name;
            EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1) << m->name;
        }
        // Every real triangle's winding agrees with its normals (degenerate pole triangles aside).
        int outward = 0, inward = 0;
        for (size_t t = 0; t < m->indices.size(); t += 3) {
            const Vertex& a = m->vertices[m->indices[t]];
            const Vertex& b = m->vertices[m->indices[t + 1]];
            const Vertex& c = m->vertices[m->indices[t + 2]];
            // The cross product of two edges points to the side from which the corners run
            // counter-clockwise: (0,0,0), (1,0,0), (0,1,0) give (0,0,1). A positive dot product
            // with the normal means that winding and normal agree.
            const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle without area has no direction, and the sign of its dot product would be
            // rounding noise.
            if (glm::length(face) < 1e-7f) continue;
            (glm::dot(face, a.normal) > 0 ? outward : inward)++;
        }
        // Without this, a mesh whose triangles were all skipped as degenerate would pass.
        EXPECT_GT(outward, 0) << m->name;
        EXPECT_EQ(inward, 0) << m->name;
    }
    // The capsule's ends are half a sphere beyond its body: its full height is `height`.
    float top = -1e9f, bottom = 1e9f;
    const auto capsule = Mesh::capsule(0.5f, 2);
    for (const Vertex& v : capsule->vertices) {
        top = std::max(top, v.position.y);
        bottom = std::min(bottom, v.position.y);
    }
    EXPECT_NEAR(top, 1, 1e-4);
    EXPECT_NEAR(bottom, -1, 1e-4);
}

TEST(Meshes, BuilderPlacesPartsAndKeepsMirroredPartsOutward) {
    auto box = Mesh::box();
    MeshBuilder b;
    // Scaled first, then turned, then moved: the unit box reaches 0.5 * 2 = 1 up, and its near
    // side lies at 2 - 0.5 = 1.5 in x.
    b.add(*box, Vec3(2, 0, 0), Vec3(0, 90, 0), Vec3(1, 2, 1));
    // Mirroring one axis reverses the way each triangle's corners run. The builder has to turn the
    // winding back, or these faces would point inward.
    b.add(*box, glm::scale(Mat4(1), Vec3(-1, 1, 1)));  // mirrored
    auto m = b.build("table");
    ASSERT_EQ(m->vertices.size(), 2 * box->vertices.size());
    float max_y = -1e9f, min_x = 1e9f;
    // Parts are joined in the order they were added, so the first box's share of the vertices is
    // the first part.
    for (size_t i = 0; i < box->vertices.size(); ++i) {
        max_y = std::max(max_y, m->vertices[i].position.y);
        min_x = std::min(min_x, m->vertices[i].position.x);
    }
    EXPECT_NEAR(max_y, 1, 1e-5);
    EXPECT_NEAR(min_x, 1.5f, 1e-5);
    // Starts at the second part's triangles. Their indices already count into the joined vertex
    // list, so they are used without an offset.
    for (size_t t = box->indices.size(); t < m->indices.size(); t += 3) {
        const Vertex& a = m->vertices[m->indices[t]];
        const Vertex& bv = m->vertices[m->indices[t + 1]];
        const Vertex& c = m->vertices[m->indices[t + 2]];
        EXPECT_GT(glm::dot(glm::cross(bv.position - a.position, c.position - a.position), a.normal), 0);
    }
}

TEST_F(SceneTest, TheLiveVirtualCameraOfHighestPriorityDrivesTheCamera) {
    GameObject *cam = nullptr, *target = nullptr;
    VirtualCamera *low = nullptr, *high = nullptr;
    build([&](Scene& s) {
        cam = &s.create("Main Camera");
        cam->add<Camera>();
        cam->add<CameraBrain>();
        GameObject& a = s.create("vcam_a");
        a.transform().set_position({1, 2, 3});
        low = &a.add<VirtualCamera>();
        GameObject& b = s.create("vcam_b");
        b.transform().set_position({0, 1, 0});
        high = &b.add<VirtualCamera>();
        high->priority = 5;
        target = &s.create("ayah");
        target->transform().set_position({0, 1, 10});
    });
    // The first camera was given no priority, so it stands at the default of 10.
    EXPECT_EQ(cam->get<CameraBrain>()->active(), low);  // 10 beats 5
    EXPECT_NEAR(glm::distance(cam->transform().position(), Vec3(1, 2, 3)), 0, 1e-5);

    high->priority = 20;  // what ganti_kamera does
    high->look_at = &target->transform();
    // The brain chooses during a frame, so a new priority shows only after a step. That one step
    // must be enough for the whole turn.
    engine.step();
    EXPECT_EQ(cam->get<CameraBrain>()->active(), high);
    // From (0, 1, 0) to the target at (0, 1, 10) is straight along z.
    EXPECT_NEAR(glm::distance(cam->transform().forward(), Vec3(0, 0, 1)), 0, 1e-4);

    high->game_object().set_active(false);  // not live: the next best takes over
    engine.step();
    EXPECT_EQ(cam->get<CameraBrain>()->active(), low);
}

// A screen taller than wide keeps a view across: the player's cameras open up and down for it
// (to a limit) instead of narrowing to a slit; a wide screen keeps the camera's own height.
TEST(Camera, ATallScreenKeepsAViewAcrossAndAWideOneItsHeight) {
    struct Case {
        float aspect;
        float across_at_least, across_at_most;  // degrees, as drawn
        float upright_at_most;
    };
    // At 720 x 1560 an upright 62 degrees would leave only about 31 across. Holding 50 across
    // takes about 91 upright, which is within the limit. At 0.25 it would take about 124, so the
    // angle stops at 100 and about 33 across remain.
    const Case cases[] = {
        {16.0f / 9.0f, 93, 95, 62.01f},    // as set: 62 upright
        {4.0f / 3.0f, 77, 80, 62.01f},
        {1.0f, 61.9f, 62.1f, 62.01f},
        {720.0f / 1560.0f, 49.9f, 50.1f, 92},  // a phone held upright
        {0.25f, 30, 40, 100.01f},              // past the limit the view narrows again
    };
    Camera cam;
    cam.field_of_view = 62;
    cam.min_horizontal_fov = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        const Mat4 p = cam.projection_matrix(c.aspect);
        // The matrix's first two diagonal entries are one over the tangent of half the angle
        // across and half the angle upright, so the arc tangent gives back the angles really
        // drawn.
        const float across = 2 * glm::degrees(std::atan(1 / p[0][0]));
        const float upright = 2 * glm::degrees(std::atan(1 / p[1][1]));
        EXPECT_GE(across, c.across_at_least);
        EXPECT_LE(across, c.across_at_most);
        EXPECT_LE(upright, c.upright_at_most);
        // The camera may open beyond its own 62 degrees but never closes below them, on any shape
        // of screen.
        EXPECT_GE(upright, 61.99f);
        // The angle told to callers has to be the one the projection uses.
        EXPECT_NEAR(cam.field_of_view_for(c.aspect), upright, 0.01f);
    }
    cam.min_horizontal_fov = 0;  // without a floor, only its height counts
    EXPECT_FLOAT_EQ(cam.field_of_view_for(0.46f), 62);
}
