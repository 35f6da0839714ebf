// The real game scene, built as the game builds it: the device set-up, the walking points'
// trigger volumes, the ending's layer, the UI on a 16:9 and a tall phone screen, the small
// animation steps, and the built-in player turning the view through the real input paths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "effects/RGBShiftEffect.h"
#include "staging/sc_gerakan_camera_cutscene.h"
#include "frontend/saved_settings.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/video/VideoPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scenes/scene_content.h"
#include "scenes/RoomLights.h"
#include "scenes/scenes.h"
#include "tests/scene_fixture.h"

using namespace kamar;

namespace {

struct GameScene : kamar::testing::SceneFixture {
    explicit GameScene(DeviceKind device = DeviceKind::Desktop) : SceneFixture(device) {
        saved::create_defaults(store);
        register_scenes(engine);
        engine.load_scene_now("scene_game_utama");
    }
    Scene& scene() { return *engine.scene(); }
    GameObject& obj(const char* name) {
        GameObject* o = scene().find_any(name);
        EXPECT_TRUE(o) << name;
        return *o;
    }
};

// Counts the trigger volumes an object's collider enters.
struct Arrivals : Component {
    std::vector<std::string> entered;
    void on_trigger_enter(GameObject& other) override { entered.push_back(other.name()); }
};

// The rectangle of an element on a window of `window` pixels, in the canvas's reference units.
Rect rect_on(GameObject& o, Vec2 window) {
    std::vector<GameObject*> chain;
    for (GameObject* g = &o; g; g = g->transform().parent() ? &g->transform().parent()->game_object() : nullptr)
        chain.push_back(g);
    GameObject* canvas = chain.back();
    Rect r{{0, 0}, canvas->get<Canvas>()->size_for(window)};
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) r = (*it)->get<RectTransform>()->layout(r);
    return r;
}

}  // namespace

TEST(GameScene, DesktopSetUpKeepsTheDesktopRigAndPutsTheRayOnItsCamera) {
    GameScene g(DeviceKind::Desktop);
    g.frames(2);
    EXPECT_TRUE(g.obj("PlayerGame_PC").active_in_hierarchy());
    EXPECT_FALSE(g.obj("PlayerGame_HP").active_in_hierarchy());
    EXPECT_FALSE(g.obj("TouchScreen").active_in_hierarchy());
    EXPECT_TRUE(g.obj("raycastnya").transform().is_child_of(g.obj("Camera_PC").transform()));
    EXPECT_EQ(g.scene().find_with_tag("MainCamera"), &g.obj("Camera_PC"));
}

TEST(GameScene, HandheldSetUpKeepsTheTouchRigAndItsControls) {
    GameScene g(DeviceKind::Handheld);
    g.frames(2);
    EXPECT_FALSE(g.obj("PlayerGame_PC").active_in_hierarchy());
    EXPECT_TRUE(g.obj("PlayerGame_HP").active_in_hierarchy());
    EXPECT_TRUE(g.obj("tombol2x_jawab").active_self());
    EXPECT_TRUE(g.obj("raycastnya").transform().is_child_of(g.obj("Camera_HP").transform()));
}

TEST(GameScene, DaddyMeetsEachWalkingPointsTriggerAndTheRayLooksThroughThem) {
    GameScene g;
    g.frames(1);
    GameObject& ayah = g.obj("ayah");
    ayah.set_active(true);  // as at the door; his script starts now and hides the points
    Arrivals& arrivals = ayah.add<Arrivals>();
    g.frames(1);
    for (const char* lok : {"lok_1", "lok_2", "lok_3", "lok_4"}) {
        GameObject& point = g.obj(lok);
        EXPECT_EQ(point.layer(), kIgnoreRaycastLayer) << lok;
        point.set_active(true);
        ayah.transform().set_position(point.transform().position());
        g.frames(2);
        ASSERT_FALSE(arrivals.entered.empty()) << lok;
        EXPECT_EQ(arrivals.entered.back(), lok);
    }
}

TEST(GameScene, TheVideoScreenIsOnTheWaterLayerInFrontOfThePlayerCamera) {
    {
        GameScene handheld(DeviceKind::Handheld);
        EXPECT_TRUE(handheld.obj("layar_video").transform().is_child_of(handheld.obj("Camera_HP").transform()))
            << "the desktop rig is off on a handheld";
    }
    GameScene g;
    GameObject& screen = g.obj("layar_video");
    EXPECT_EQ(screen.layer(), kWaterLayer);
    EXPECT_TRUE(screen.transform().is_child_of(g.obj("Camera_PC").transform()));
    EXPECT_FALSE(screen.active_self());  // the main script hides it until the ending
    // The picture reaches the screen: its material draws the player's texture, unlit.
    const Material* m = screen.get<MeshRenderer>()->material();
    ASSERT_TRUE(m);
    ASSERT_TRUE(screen.get<VideoPlayer>());
    EXPECT_TRUE(m->texture);
    EXPECT_EQ(m->texture, screen.get<VideoPlayer>()->texture);
    EXPECT_EQ(m->shader, "Unlit");
}

TEST(GameScene, TheUiFitsA16By9AndATallPhoneScreen) {
    const std::vector<const char*> desktop = {"Panel_dialog", "Panel_pilihan_jawaban", "crosshair",
                                              "Text_komentar", "Image_border_text"};
    const std::vector<const char*> touch = {"analog", "Button_run", "Button_interact", "Button_pause",
                                            "Button_next_dialog", "Button_pilihan_A", "Button_repeat"};
    for (Vec2 window : {Vec2(1920, 1080), Vec2(1280, 720), Vec2(2400, 1080), Vec2(2340, 1080)}) {
        GameScene g(DeviceKind::Handheld);
        std::vector<const char*> all = desktop;
        all.insert(all.end(), touch.begin(), touch.end());
        const Vec2 canvas = g.obj("Canvas").get<Canvas>()->size_for(window);
        for (const char* name : all) {
            const Rect r = rect_on(g.obj(name), window);
            EXPECT_GE(r.min.x, 0) << name << " at " << window.x << "x" << window.y;
            EXPECT_GE(r.min.y, 0) << name;
            EXPECT_LE(r.max().x, canvas.x + 0.5f) << name;
            EXPECT_LE(r.max().y, canvas.y + 0.5f) << name;
        }
        // The thumbs' controls never lie over one another, nor over the next and answer buttons
        // (the controls may be on while those are shown).
        for (size_t i = 0; i < 4; ++i)
            for (size_t j = i + 1; j < touch.size(); ++j) {
                const Rect a = rect_on(g.obj(touch[i]), window), b = rect_on(g.obj(touch[j]), window);
                const bool apart = a.max().x <= b.min.x || b.max().x <= a.min.x || a.max().y <= b.min.y ||
                                   b.max().y <= a.min.y;
                EXPECT_TRUE(apart) << touch[i] << " and " << touch[j] << " at " << window.x;
            }
    }
}

TEST(GameScene, TheDoorTurnsToEachOfItsAnimationSteps) {
    GameScene g;
    GameObject& door = g.obj("pintu");
    Animator& anim = *door.get<Animator>();
    for (auto [aksi, yaw] : std::vector<std::pair<int, float>>{{1, -35}, {2, -100}, {0, 0}}) {
        anim.set_integer("aksi", aksi);
        g.frames(120);
        const Vec3 leaf = door.transform().local_rotation() * Vec3(0, 0, 1);
        EXPECT_NEAR(glm::degrees(std::atan2(leaf.x, leaf.z)), yaw, 0.5f) << "aksi " << aksi;
    }
}

TEST(GameScene, TheOpeningBlackPanelFadesOutAndTheHeadlineComesInOnStepTwo) {
    GameScene g;
    Image& black = *g.obj("panel_hitam").get<Image>();
    Animator& anim = *g.obj("panel_hitam").get<Animator>();
    const Label& headline = *g.obj("Text_game_over").get<Label>();
    g.frames(2);
    EXPECT_FLOAT_EQ(black.color.a, 1.0f);
    g.frames(30);  // the opening's first half second
    EXPECT_EQ(anim.get_integer("aksi"), 1);
    g.frames(60);
    EXPECT_GT(black.color.a, 0.3f);  // still fading
    g.frames(200);
    EXPECT_NEAR(black.color.a, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(headline.color().a, 0.0f);
    // The ending shows the panel again and moves it to step 2.
    g.obj("panel_hitam").set_active(true);
    anim.set_integer("aksi", 2);
    g.frames(150);
    EXPECT_FLOAT_EQ(black.color.a, 1.0f);
    EXPECT_FLOAT_EQ(headline.color().a, 1.0f);
}

// The built-in player turns the view with the input a person gives, on both device kinds,
// until the ray finds the keepsake it goes for and the girl's comment on it shows.
TEST(GameScene, TheBuiltInPlayerTurnsTheViewOntoWhatCallsIt) {
    const std::vector<std::pair<const char*, const char*>> keepsakes = {{"boneka_beruang", "My lovely Teddy Bear"},
                                                                         {"gambar_1", "I love cat and dog"}};
    for (DeviceKind device : {DeviceKind::Desktop, DeviceKind::Handheld}) {
        GameScene g(device);
        Autoplay player(g.engine, {});
        g.frames(30);  // into the opening; the window calls only after nine seconds
        const Label& comment = *g.obj("Text_komentar").get<Label>();
        for (auto [name, text] : keepsakes) {
            for (const auto& other : keepsakes) g.obj(other.first).set_tag(other.first == name ? "komentar" : "Untagged");
            bool seen = false;
            for (int i = 0; i < 240 && !seen; ++i) {
                g.frames(1);
                seen = comment.text() == text;
            }
            EXPECT_TRUE(seen) << name << (device == DeviceKind::Desktop ? " on desktop" : " on handheld");
        }
    }
}

TEST(GameScene, ABombFlashShowsItsFireOutsideAndGlowsThroughTheCurtainThenDiesAway) {
    GameScene g;
    g.frames(2);
    GameObject& fire = g.obj("Cube_pemuncul_cahaya_1");
    Material& curtain = *g.obj("Cube_pemuncul_ayah").get<MeshRenderer>()->material();
    EXPECT_FALSE(fire.active_self()) << "dark before any attack";
    Animator& flash = *g.obj("anim_cc_cahaya").get<Animator>();
    flash.set_integer("aksi", 1);
    g.frames(3);
    ASSERT_TRUE(fire.active_self());
    const Material& m = *fire.get<MeshRenderer>()->material();
    EXPECT_EQ(m.shader, "Unlit");
    EXPECT_GT(m.color.r, 0.6f);
    EXPECT_GT(curtain.emission.r, 0.5f);
    // Nothing stands between the window and the fire: it is nearer than the night sky.
    const float wall = g.obj("dinding_utara_atas").transform().position().z;
    EXPECT_GT(fire.transform().position().z, wall);
    EXPECT_LT(fire.transform().position().z, g.obj("langit_malam").transform().position().z);
    g.frames(120);
    EXPECT_FALSE(fire.active_self());
    // Back to the faint night behind the cloth.
    const Color rest = g.obj("cahaya_bom").get<BombFlash>()->curtain_rest;
    EXPECT_LT(rest.r + rest.g + rest.b, 0.3f);
    EXPECT_EQ(curtain.emission.r, rest.r);
    EXPECT_EQ(curtain.emission.b, rest.b);
}

TEST(GameScene, DaddysHeadTurnsToEachAimTargetUprightAndWithinANecksReach) {
    GameScene g;
    AnimationSystem animation(g.engine);  // the aims are applied by the animation system
    g.frames(1);
    GameObject& ayah = g.obj("ayah");
    ayah.set_active(true);
    g.frames(1);
    Animator& anim = *ayah.get<Animator>();
    Transform& kepala = g.obj("kepala_ayah").transform();
    ASSERT_EQ(anim.head_aims().size(), 4u);
    for (size_t i = 0; i < anim.head_aims().size(); ++i) {
        for (auto& a : anim.head_aims()) a->set_weight(0);
        anim.head_aims()[i]->set_weight(1);
        g.frames(2);
        const Vec3 body = kepala.parent()->forward();
        const Vec3 f = kepala.forward();
        EXPECT_NEAR(kepala.right().y, 0, 1e-3f) << "his head rolled towards target " << i;
        EXPECT_LE(std::abs(glm::degrees(std::asin(f.y))), 25.5f) << i;
        const float turn = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(Vec3(f.x, 0, f.z)),
                                                                       glm::normalize(Vec3(body.x, 0, body.z))), -1.0f, 1.0f)));
        EXPECT_LE(turn, 75.5f) << i;
        // And it did turn: his face points nearer the target than his body does.
        const Vec3 to = glm::normalize(anim.head_aims()[i]->target->position() - kepala.position());
        const float body_error = glm::degrees(std::acos(std::clamp(glm::dot(body, to), -1.0f, 1.0f)));
        const float head_error = glm::degrees(std::acos(std::clamp(glm::dot(f, to), -1.0f, 1.0f)));
        if (body_error > 3) {
            EXPECT_LT(head_error, body_error - 2) << "his head did not turn to target " << i;
        }
    }
}

TEST(GameScene, ACutStaysOnThePlayersViewAndABombShakesItAroundThatViewInSplitColours) {
    for (DeviceKind device : {DeviceKind::Desktop, DeviceKind::Handheld}) {
        const bool handheld = device == DeviceKind::Handheld;
        GameScene g(device);
        g.frames(2);
        // The player has walked away from where the scene put everything.
        g.obj(handheld ? "PlayerGame_HP" : "PlayerGame_PC").transform().set_position({-1.2f, 0, 1.1f});
        g.frames(2);
        const Vec3 view = g.obj(handheld ? "Camera_HP" : "Camera_PC").transform().position();
        GameObject& cut = g.obj("camera_cutscene");
        cut.set_active(true);
        auto& camera = *cut.get<sc_gerakan_camera_cutscene>();
        camera.melihat_target(1);
        for (int i = 0; i < 30; ++i) {
            g.frames(1);
            ASSERT_LT(glm::length(cut.transform().position() - view), 0.01f) << "frame " << i << " handheld " << handheld;
        }
        camera.kamera_bergetar();
        const Vec3 shaken_from = cut.transform().position();
        bool moved = false, split = false;
        for (int i = 0; i < 30; ++i) {
            g.frames(1);
            const float off = glm::length(cut.transform().position() - shaken_from);
            EXPECT_LE(off, camera.shakeAmount + 1e-4f);
            moved = moved || off > 0.01f;
            split = split || cut.get<RGBShiftEffect>()->on;
        }
        EXPECT_TRUE(moved && split) << handheld;
        g.frames(60);  // the shake is over
        EXPECT_LT(glm::length(cut.transform().position() - shaken_from), 0.01f) << handheld;
        EXPECT_FALSE(cut.get<RGBShiftEffect>()->on);
    }
}

TEST(GameScene, ABodyBelowTheFloorIsPutBackInTheRoomStandingStill) {
    for (DeviceKind device : {DeviceKind::Desktop, DeviceKind::Handheld}) {
        GameScene g(device);
        g.frames(2);
        GameObject& body = g.obj(device == DeviceKind::Handheld ? "PlayerGame_HP" : "PlayerGame_PC");
        const Vec3 start = body.transform().position();
        body.transform().set_position({-6, -0.5f, 4});  // out past the doorway, not yet caught
        g.frames(1);
        EXPECT_LT(body.transform().position().y, -0.5f);
        body.transform().set_position({-6, -3, 4});
        g.frames(1);
        const Vec3 back = body.transform().position();
        EXPECT_NEAR(back.x, start.x, 0.01f);
        EXPECT_NEAR(back.z, start.z, 0.01f);
        g.frames(30);  // and it stays on the floor there
        EXPECT_NEAR(body.transform().position().y, start.y, 0.05f);
    }
}
