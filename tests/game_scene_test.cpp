// The real game scene, built as the game builds it: the device set-up, the walking points'
// trigger volumes, the ending's layer, the UI on a 16:9 and a tall phone screen, the small
// animation steps, and the built-in player turning the view through the real input paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "effects/RGBShiftEffect.h"
#include "staging/sc_gerakan_camera_cutscene.h"
#include "common/SavedSettings.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/MeshRenderer.h"
#include "platform/video/VideoPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "scenes/TallScreenLayout.h"
#include "story/DialogHistory.h"
#include "scenes/TextSizeLayout.h"
#include "scenes/VideoScreenFit.h"
#include "scenes/SceneContent.h"
#include "scenes/RoomLights.h"
#include "scenes/Scenes.h"
#include "staging/sc_gerakan_ayah.h"
#include "tests/scene_fixture.h"
#include "tests/support/skinned_surface.h"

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

TEST(VideoScreenFit, ThePictureFillsOneSideOfTheViewAndKeepsItsShape) {
    struct Case {
        float view_aspect, picture_aspect;
        Vec2 size;  // in units of the view's height
    };
    const std::vector<Case> cases = {
        {16.0f / 9, 16.0f / 9, {16.0f / 9, 1}},         // the same shape: fills it all
        {21.0f / 9, 16.0f / 9, {16.0f / 9, 1}},         // wider: bars at the sides
        {4.0f / 3, 16.0f / 9, {4.0f / 3, 0.75f}},       // narrower: bars above and below
        {720.0f / 1560, 16.0f / 9, {720.0f / 1560, 720.0f / 1560 * 9 / 16}},  // a tall phone
        {1, 0.5f, {0.5f, 1}},                           // a tall picture on a square view
    };
    for (const Case& c : cases) {
        const Vec2 got = fit_picture(c.view_aspect, c.picture_aspect, 2.0f);
        EXPECT_NEAR(got.x, c.size.x * 2, 1e-4f) << c.view_aspect << " " << c.picture_aspect;
        EXPECT_NEAR(got.y, c.size.y * 2, 1e-4f) << c.view_aspect << " " << c.picture_aspect;
    }
}

// Seen through the camera it rides on, the screen's front lies inside the window and reaches two
// opposite edges of it, on every window shape and both rigs.
TEST(GameScene, TheVideoScreenShowsTheWholePictureInEveryWindow) {
    for (DeviceKind device : {DeviceKind::Desktop, DeviceKind::Handheld}) {
        GameScene g(device);
        g.frames(2);
        GameObject& screen = g.obj("layar_video");
        screen.set_active(true);
        const Camera& cam = *screen.transform().parent()->game_object().get<Camera>();
        for (Vec2 window : {Vec2(1920, 1080), Vec2(1280, 720), Vec2(720, 1560), Vec2(2400, 1080), Vec2(1024, 768)}) {
            screen.get<VideoScreenFit>()->fit_to(window);
            const Mat4 to_clip = cam.projection_matrix(window.x / window.y) * cam.view_matrix() *
                                 screen.transform().local_to_world();
            Vec2 lo(1e9f), hi(-1e9f);
            for (float x : {-0.5f, 0.5f})
                for (float y : {-0.5f, 0.5f}) {
                    const Vec4 p = to_clip * Vec4(x, y, -0.5f, 1);  // the face towards the camera
                    const Vec2 ndc = Vec2(p) / p.w;
                    lo = glm::min(lo, ndc);
                    hi = glm::max(hi, ndc);
                }
            const std::string at = std::to_string(int(window.x)) + "x" + std::to_string(int(window.y));
            EXPECT_GE(lo.x, -1.001f) << at;
            EXPECT_GE(lo.y, -1.001f) << at;
            EXPECT_LE(hi.x, 1.001f) << at;
            EXPECT_LE(hi.y, 1.001f) << at;
            const bool fills_width = lo.x < -0.999f && hi.x > 0.999f;
            const bool fills_height = lo.y < -0.999f && hi.y > 0.999f;
            EXPECT_TRUE(fills_width || fills_height) << at;
            // Its shape on the window is the picture's, 16:9.
            const float shown_aspect = (hi.x - lo.x) * window.x / ((hi.y - lo.y) * window.y);
            EXPECT_NEAR(shown_aspect, 16.0f / 9, 0.01f) << at;
            // The subtitles' frame: under the picture on an upright window; on a wide one over
            // the band of the picture's own English captions, hiding it whole, so that no edge
            // of a caption shows round the player's own language. tools/make_video.py draws
            // that band from 14 to 49 of the picture's 360 rows above its foot, at most 444 of
            // its 640 columns wide, in the middle.
            const Vec2 canvas_size = g.obj("Canvas").get<Canvas>()->size_for(window);
            const float foot = (lo.y + 1) / 2 * canvas_size.y, top = (hi.y + 1) / 2 * canvas_size.y;
            const float left = (lo.x + 1) / 2 * canvas_size.x, right = (hi.x + 1) / 2 * canvas_size.x;
            GameObject& border = g.obj("Image_border_text");
            const Rect frame = rect_on(border, window);
            if (window.y > window.x) {
                EXPECT_LE(frame.max().y, foot + 0.5f) << at;
                EXPECT_GE(frame.min.y, 0) << at;
            } else {
                const float rows = (top - foot) / 360, columns = (right - left) / 640;
                const float middle = (left + right) / 2;
                EXPECT_LE(frame.min.y, foot + 14 * rows) << at;
                EXPECT_GE(frame.max().y, foot + 49 * rows) << at;
                EXPECT_LE(frame.min.x, middle - 222 * columns) << at;
                EXPECT_GE(frame.max().x, middle + 222 * columns) << at;
                EXPECT_GE(frame.min.y, foot - 0.5f) << at;
                EXPECT_EQ(border.get<Image>()->color.a, 1.0f) << "the captions would show through";
            }
        }
    }
}

// Wide, squarer and upright windows, at every text size: every panel, text and control lies
// inside the canvas, and the thumbs' controls lie neither over one another nor over the dialog
// box, the quiz and its buttons, nor the comments (the controls may be on while those are shown).
TEST(GameScene, TheUiFitsEveryWindowShapeAndTheThumbsControlsCoverNothing) {
    const std::vector<const char*> inside = {
        "Panel_dialog", "Text_nama_orang", "Text_dialognya", "Button_next_dialog", "Panel_pilihan_jawaban",
        "Text_pertanyaan", "Text_pilihan_A", "Text_pilihan_B", "Text_pilihan_C", "Button_pilihan_A",
        "Button_pilihan_B", "Button_pilihan_C", "Button_repeat", "crosshair", "Text_komentar", "Image_border_text",
        "text_terjemahan_video", "Text_pesan_game_over", "text_quote", "Text_game_over", "Text_panel_hitam",
        "Slider_sensitivity", "Button_resume", "Button_ke_main_menu", "panel_store_notice", "Text_judul_riwayat",
        "daftar_riwayat", "riwayat_jalur", "Button_tutup_riwayat"};
    const std::vector<const char*> thumbs = {"analog", "Button_run", "Button_interact", "Button_pause", "Button_riwayat"};
    const std::vector<const char*> covered = {"Panel_dialog", "Button_next_dialog", "Panel_pilihan_jawaban",
                                              "Button_pilihan_A", "Button_pilihan_B", "Button_pilihan_C",
                                              "Button_repeat", "Text_komentar"};
    const auto apart = [](const Rect& a, const Rect& b) {
        return a.max().x <= b.min.x || b.max().x <= a.min.x || a.max().y <= b.min.y || b.max().y <= a.min.y;
    };
    GameScene g(DeviceKind::Handheld);
    g.obj("panel_riwayat").set_active(true);
    for (int size = 0; size < 3; ++size)
    for (Vec2 window : {Vec2(1920, 1080), Vec2(1280, 720), Vec2(2400, 1080), Vec2(1024, 768), Vec2(720, 1560),
                        Vec2(1080, 1920), Vec2(1080, 2400)}) {
        const std::string at = std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)) + " size " +
                               std::to_string(size);
        g.store.set_int(saved::text_size, size);
        g.obj("Canvas").get<TallScreenLayout>()->apply_for(window);
        g.obj("Canvas").get<TextSizeLayout>()->apply_for(window);
        g.obj("layar_video").get<VideoScreenFit>()->fit_to(window);
        const Vec2 canvas = g.obj("Canvas").get<Canvas>()->size_for(window);
        std::vector<const char*> all = inside;
        all.insert(all.end(), thumbs.begin(), thumbs.end());
        for (const char* name : all) {
            const Rect r = rect_on(g.obj(name), window);
            EXPECT_GE(r.min.x, 0) << name << " at " << at;
            EXPECT_GE(r.min.y, 0) << name << " at " << at;
            EXPECT_LE(r.max().x, canvas.x + 0.5f) << name << " at " << at;
            EXPECT_LE(r.max().y, canvas.y + 0.5f) << name << " at " << at;
        }
        for (size_t i = 0; i < thumbs.size(); ++i) {
            const Rect a = rect_on(g.obj(thumbs[i]), window);
            for (size_t j = i + 1; j < thumbs.size(); ++j)
                EXPECT_TRUE(apart(a, rect_on(g.obj(thumbs[j]), window))) << thumbs[i] << " and " << thumbs[j] << " at " << at;
            for (const char* c : covered)
                EXPECT_TRUE(apart(a, rect_on(g.obj(c), window))) << thumbs[i] << " over " << c << " at " << at;
        }
        // The dialog box holds its name, its line and its hint apart, and the subtitles' frame its text.
        const auto within = [](const Rect& inner, const Rect& outer) {
            return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
                   inner.max().x <= outer.max().x + 0.5f && inner.max().y <= outer.max().y + 0.5f;
        };
        const Rect box = rect_on(g.obj("Panel_dialog"), window);
        const char* in_box[] = {"Text_nama_orang", "Text_dialognya", "Text_next_dialog", "Text_petunjuk_riwayat"};
        for (size_t i = 0; i < 4; ++i) {
            const Rect r = rect_on(g.obj(in_box[i]), window);
            EXPECT_TRUE(within(r, box)) << in_box[i] << " outside the dialog box at " << at;
            for (size_t j = i + 1; j < 4; ++j)
                EXPECT_TRUE(apart(r, rect_on(g.obj(in_box[j]), window))) << in_box[i] << " and " << in_box[j] << " at " << at;
        }
        EXPECT_TRUE(within(rect_on(g.obj("text_terjemahan_video"), window), rect_on(g.obj("Image_border_text"), window)))
            << at;
        // The speaker's name starts at the box's left margin, where the hint under it does.
        EXPECT_EQ(g.obj("Text_nama_orang").get<Label>()->align, TextAlign::Left) << at;
        EXPECT_EQ(g.obj("Text_petunjuk_riwayat").get<Label>()->align, TextAlign::Left) << at;
        EXPECT_NEAR(rect_on(g.obj("Text_nama_orang"), window).min.x, rect_on(g.obj("Text_petunjuk_riwayat"), window).min.x,
                    0.5f)
            << at;
        // The answer buttons lie apart from one another, inside the quiz.
        const std::vector<const char*> answers = {"Button_pilihan_A", "Button_pilihan_B", "Button_pilihan_C",
                                                  "Button_repeat"};
        const Rect quiz = rect_on(g.obj("Panel_pilihan_jawaban"), window);
        for (size_t i = 0; i < answers.size(); ++i) {
            const Rect a = rect_on(g.obj(answers[i]), window);
            EXPECT_TRUE(a.min.x >= quiz.min.x && a.min.y >= quiz.min.y && a.max().x <= quiz.max().x &&
                        a.max().y <= quiz.max().y)
                << answers[i] << " outside the quiz at " << at;
            for (size_t j = i + 1; j < answers.size(); ++j)
                EXPECT_TRUE(apart(a, rect_on(g.obj(answers[j]), window))) << answers[i] << " and " << answers[j] << " at " << at;
        }
        // The answers keep their order down the quiz, one under the other.
        const float a = rect_on(g.obj("Text_pilihan_A"), window).min.y, b = rect_on(g.obj("Text_pilihan_B"), window).min.y,
                    c = rect_on(g.obj("Text_pilihan_C"), window).min.y;
        EXPECT_GT(a, b) << at;
        EXPECT_GT(b, c) << at;
    }
}

// On a handheld, wide or upright, the quiz's answer buttons stand right under its question, with
// no empty band between them, and the question stays clear of them.
TEST(GameScene, TheHandheldQuizsAnswersStandRightUnderItsQuestion) {
    GameScene g(DeviceKind::Handheld);
    for (Vec2 window : {Vec2(1920, 1080), Vec2(1280, 720), Vec2(2400, 1080), Vec2(1024, 768), Vec2(720, 1560),
                        Vec2(1080, 1920), Vec2(1080, 2400)}) {
        const std::string at = std::to_string(int(window.x)) + "x" + std::to_string(int(window.y));
        g.obj("Canvas").get<TallScreenLayout>()->apply_for(window);
        const Rect question = rect_on(g.obj("Text_pertanyaan"), window);
        float top = -1e9f, height = 0;
        for (const char* b : {"Button_pilihan_A", "Button_pilihan_B", "Button_pilihan_C", "Button_repeat"}) {
            const Rect r = rect_on(g.obj(b), window);
            top = std::max(top, r.max().y);
            height = r.size.y;
        }
        EXPECT_GE(question.min.y, top - 0.5f) << at;
        EXPECT_LT(question.min.y - top, 0.6f * height) << at;
        // The box ends where its last row does, a margin below it.
        const Rect quiz = rect_on(g.obj("Panel_pilihan_jawaban"), window);
        EXPECT_GE(quiz.max().y, question.max().y) << at;
    }
}

// While the flash, the video, the black panels or the closing messages show, the stick, run and
// interact are out of the way; pause and history too over the flash and the video, which show
// alone, but not over the black panels and the messages, where pause is the way out. Afterwards
// they are back.
TEST(GameScene, TheThumbsControlsGiveWayToWhatFillsTheScreen) {
    const std::vector<std::string> controls = {"analog", "Button_run", "Button_interact", "Button_pause", "Button_riwayat"};
    const std::vector<std::string> every = controls, thumbs = {"analog", "Button_run", "Button_interact"};
    const struct {
        const char* screen;
        const std::vector<std::string>& away;
    } cases[] = {{"panel_putih", every}, {"layar_video", every}, {"panel_hitam", thumbs}, {"Panel_game_over_pesan", thumbs}};
    GameScene g(DeviceKind::Handheld);
    g.frames(2);
    for (const auto& c : cases) {
        for (const auto& other : cases) g.obj(other.screen).set_active(false);
        g.frames(1);
        for (const std::string& control : controls)
            EXPECT_EQ(g.obj(control.c_str()).transform().local_scale().x, 1.0f) << control << " before " << c.screen;
        g.obj(c.screen).set_active(true);
        g.frames(1);
        for (const std::string& control : controls) {
            const bool away = std::find(c.away.begin(), c.away.end(), control) != c.away.end();
            EXPECT_EQ(g.obj(control.c_str()).transform().local_scale().x, away ? 0.0f : 1.0f)
                << control << " under " << c.screen;
        }
    }
}

// A panel over the play view hides all of it: nothing of the HUD (the crosshair, the prompts,
// the dialog box, the quiz, the thumbs' controls) shows through the pause, the settings or the
// history, and all of it is back once the panel is closed.
TEST(GameScene, NothingOfThePlayViewShowsThroughAPanelThatCoversIt) {
    for (DeviceKind device : {DeviceKind::Desktop, DeviceKind::Handheld}) {
        const bool handheld = device == DeviceKind::Handheld;
        GameScene g(device);
        g.frames(2);
        std::vector<std::string> hud = {"crosshair", "Panel_dialog", "Text_dialognya", "Panel_pilihan_jawaban",
                                        "Text_komentar"};
        // (Interact shows only while the view is on something to use.)
        if (handheld) hud.insert(hud.end(), {"analog", "Button_run", "Button_pause", "Button_riwayat"});
        g.obj("panel_hitam").set_active(false);  // the opening's, under which the thumbs' controls give way
        for (const std::string& o : hud) g.obj(o.c_str()).set_active(true);
        g.frames(1);
        g.obj("Text_komentar").get<Label>()->set_text("x");
        const Vec2 window = handheld ? Vec2(720, 1560) : Vec2(1920, 1080);
        const auto shown = [&](const std::string& name) {
            for (const UiElement& e : layout_ui(g.scene(), window))
                if (e.object->name() == name) return true;
            return false;
        };
        for (const char* panel : {"panel_pause", "panel_pengaturan", "panel_riwayat"}) {
            const std::string at = std::string(panel) + (handheld ? " on a handheld" : " on a desktop");
            for (const std::string& o : hud) EXPECT_TRUE(shown(o)) << o << " before " << at;
            g.obj(panel).set_active(true);
            g.frames(1);
            EXPECT_TRUE(shown(panel)) << at;
            for (const std::string& o : hud) EXPECT_FALSE(shown(o)) << o << " under " << at;
            g.obj(panel).set_active(false);
            g.frames(1);
        }
        for (const std::string& o : hud) EXPECT_TRUE(shown(o)) << o << " after the panels";
    }
}

// The history closes by its own Close, whatever the player uses: a touch or the mouse on it,
// Escape, or a pad's B; each closes it alone, with the game going on and no pause panel
// opened in its place.
TEST(GameScene, TheHistoryClosesByTouchMouseKeyboardAndPad) {
    struct Case {
        DeviceKind device;
        const char* how;
    };
    for (const Case& c : {Case{DeviceKind::Handheld, "tap"}, Case{DeviceKind::Desktop, "click"},
                          Case{DeviceKind::Desktop, "Escape"}, Case{DeviceKind::Desktop, "pad B"}}) {
        SCOPED_TRACE(c.how);
        GameScene g(c.device);
        g.frames(2);
        g.obj("riwayat").get<DialogHistory>()->open();
        g.frames(1);
        ASSERT_TRUE(g.obj("panel_riwayat").active_self());
        ASSERT_EQ(g.engine.time().time_scale, 0.0f);
        const std::string how = c.how;
        if (how == "tap" || how == "click") {
            g.obj("Button_tutup_riwayat").get<Button>()->click();
        } else {
            g.feed([&](Input& in) {
                if (how == "Escape") in.set_key(Key::Escape, true);
                else in.set_pad_button(int(PadButton::B), true);
            });
            g.frames(1);
            g.feed([&](Input& in) {
                if (how == "Escape") in.set_key(Key::Escape, false);
                else in.set_pad_button(int(PadButton::B), false);
            });
        }
        g.frames(2);
        EXPECT_FALSE(g.obj("panel_riwayat").active_self());
        EXPECT_FALSE(g.obj("panel_pause").active_self());
        EXPECT_EQ(g.engine.time().time_scale, 1.0f);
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

// The ending shows a panel and gives its animation a step in one go; the step must play from
// the first frame the panel is shown. The closing messages fade in anew every ten seconds, as
// each message comes, and are gone before the next one.
TEST(GameScene, APanelShownWithItsStepAlreadySetPlaysThatStep) {
    struct Case {
        const char* shown;     // the object shown
        const char* animated;  // the object whose animator gets "aksi" 1 in the same step
        std::vector<std::pair<float, std::pair<float, float>>> alpha;  // seconds after: [lo, hi]
    };
    const std::vector<Case> cases = {
        {"panel_putih", "panel_putih", {{0.05f, {0.2f, 0.95f}}, {0.2f, {1, 1}}, {5, {1, 1}}}},
        {"Panel_game_over_pesan",
         "Text_pesan_game_over",
         {{0.1f, {0, 0.15f}}, {0.75f, {0.3f, 0.7f}}, {2, {1, 1}}, {8.5f, {1, 1}}, {9.85f, {0, 0.05f}},
          {10.1f, {0, 0.15f}}, {12, {1, 1}}, {22, {1, 1}}}},
    };
    for (const Case& c : cases) {
        GameScene g;
        g.frames(30);
        g.obj(c.shown).set_active(true);
        g.obj(c.animated).get<Animator>()->set_integer("aksi", 1);
        const Image* image = g.obj(c.animated).get<Image>();
        const Label* label = g.obj(c.animated).get<Label>();
        int done = 0;
        for (const auto& [at, range] : c.alpha) {
            g.frames(int(std::lround(at * 60)) - done);
            done = int(std::lround(at * 60));
            const float a = image ? image->color.a : label->color().a;
            EXPECT_GE(a, range.first - 1e-4f) << c.animated << " at " << at << " s";
            EXPECT_LE(a, range.second + 1e-4f) << c.animated << " at " << at << " s";
        }
    }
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
    // Its live light stands on the room's side of the curtain, and the cloth takes the fire's
    // colour rather than going dark under its glow: lit from the front, each fold shows.
    const Transform& bomb = g.obj("cahaya_bom").transform();
    EXPECT_LT(bomb.position().z, g.obj("Cube_pemuncul_ayah").transform().position().z);
    EXPECT_GT(bomb.position().y, g.obj("Cube_pemuncul_ayah").transform().position().y);
    EXPECT_GT(curtain.color.r, 0.5f);
    EXPECT_GT(curtain.color.r, 2 * curtain.color.b);
    // The light maps' bomb set shows with it.
    const RenderSettings& settings = *RenderSettings::find(g.scene());
    EXPECT_GT(settings.flash, 0.8f);
    // Nothing stands between the window and the fire: it is nearer than the night sky.
    const float wall = g.obj("dinding_utara_atas").transform().position().z;
    EXPECT_GT(fire.transform().position().z, wall);
    EXPECT_LT(fire.transform().position().z, g.obj("langit_malam").transform().position().z);
    g.frames(120);
    EXPECT_FALSE(fire.active_self());
    EXPECT_EQ(settings.flash, 0.0f);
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
        // It holds her view as it turns to him; then only its framing of him moves it: back
        // from him at her eye height, along the line from his face through her eyes.
        const Vec3 face = camera.wajah_ayah->transform().position();
        const Vec3 away = glm::normalize(Vec3(view.x - face.x, 0, view.z - face.z));
        for (int i = 0; i < 30; ++i) {
            g.frames(1);
            const Vec3 off = cut.transform().position() - view;
            if (i < int(camera.frame_hold * 60) - 1)
                ASSERT_LT(glm::length(off), 0.01f) << "frame " << i << " handheld " << handheld;
            ASSERT_LT(glm::length(off - away * glm::dot(off, away)), 0.01f) << "frame " << i << " handheld " << handheld;
            ASSERT_GE(glm::dot(off, away), -0.01f) << "frame " << i << " handheld " << handheld;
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

namespace {

struct Box {
    Vec3 lo{1e9f}, hi{-1e9f};
    bool holds(Vec3 p) const { return glm::all(glm::greaterThan(p, lo)) && glm::all(glm::lessThan(p, hi)); }
};

// The world box round the meshes of a part (a model's node carries its mesh on a child).
Box bounds_of(Scene& s, GameObject& part) {
    Box b;
    for (const MeshRenderer* r : s.components_of<MeshRenderer>()) {
        if (!r->mesh || !r->transform().is_child_of(part.transform())) continue;
        for (const Vertex& v : r->mesh->vertices) {
            const Vec3 p = Vec3(r->transform().local_to_world() * Vec4(v.position, 1));
            b.lo = glm::min(b.lo, p);
            b.hi = glm::max(b.hi, p);
        }
    }
    return b;
}

using kamar::testing::skinned_surface;

// Daddy, shown in the game scene as the story first shows him.
GameObject& daddy_shown(GameScene& g) {
    g.frames(1);
    GameObject& ayah = g.obj("ayah");
    ayah.set_active(true);
    g.frames(1);
    return ayah;
}

}  // namespace

// The quiz is played with Daddy on the edge of the bed: he walks there past the points the
// story has shown (the lamp's is still there to stop him), turns to the girl, sits down
// backwards onto the quilt and makes every imitation there, and no part of him ever goes
// into the mattress, the quilt lying on it or the quilt's sides hanging down.
TEST(GameScene, DaddySitsOnTheBedsEdgeFacingTheGirlAndNothingOfHimGoesIntoTheBed) {
    GameScene g;
    AnimationSystem animation(g.engine);
    GameObject& ayah = daddy_shown(g);
    sc_gerakan_ayah& walk = *ayah.get<sc_gerakan_ayah>();
    Animator& anim = *ayah.get<Animator>();
    // The story has shown the first two points by now; he stands where he stopped at the second.
    g.obj("lok_1").set_active(true);
    g.obj("lok_2").set_active(true);
    ayah.transform().set_position({-0.37f, 0, 0.8f});
    g.frames(2);  // his arrival there

    const Box mattress = bounds_of(g.scene(), g.obj("seprai"));
    const Box quilt = bounds_of(g.scene(), g.obj("selimut"));
    // The mattress with the quilt lying on it, and the quilt's sides below its rounded edge.
    const Box top{mattress.lo, {mattress.hi.x, mattress.hi.y + 0.02f, mattress.hi.z}};
    const Box sides{quilt.lo, {quilt.hi.x, mattress.hi.y - 0.03f, quilt.hi.z}};
    ASSERT_GT(top.hi.y, 0.4f);
    ASSERT_LT(sides.lo.x, top.lo.x);
    auto nothing_in_the_bed = [&](const std::string& when) {
        int inside = 0;
        Vec3 first{0};
        for (const Vec3& p : skinned_surface(g.scene(), ayah))
            if (top.holds(p) || sides.holds(p)) first = inside++ ? first : p;
        EXPECT_EQ(inside, 0) << when << ": first at (" << first.x << ", " << first.y << ", " << first.z << ")";
        return inside == 0;
    };

    walk.menuju_target(3);
    for (int frame = 0; frame < 8 * 60 && walk.gerak; frame += 3) {
        g.frames(3);
        if (!nothing_in_the_bed("walking, frame " + std::to_string(frame))) break;
    }
    ASSERT_FALSE(walk.gerak) << "he never got to the fourth point";
    EXPECT_NEAR(glm::distance(ayah.transform().position(), g.obj("lok_4").transform().position()), 0.55f, 0.1f)
        << "he stopped somewhere else than at the fourth point's volume";

    walk.ayah_duduk();
    for (int frame = 0; frame < 3 * 60; frame += 3) {
        g.frames(3);
        if (!nothing_in_the_bed("sitting down, frame " + std::to_string(frame))) break;
    }
    // Facing the girl where she stands...
    const Vec3 girl = g.obj("PlayerGame_PC").transform().position();
    EXPECT_LT(glm::distance(Vec2(girl.x, girl.z), Vec2(g.obj("arah_lihat_duduk").transform().position().x,
                                                       g.obj("arah_lihat_duduk").transform().position().z)), 0.05f);
    Vec3 to_her = girl - ayah.transform().position();
    to_her.y = 0;
    EXPECT_GT(glm::dot(glm::normalize(to_her), ayah.transform().forward()), std::cos(glm::radians(10.0f)));
    // ...sitting on the quilt (not above it), his feet on the floor.
    float seat = 1e9f, feet = 1e9f;
    for (const Vec3& p : skinned_surface(g.scene(), ayah)) {
        feet = std::min(feet, p.y);
        if (p.x > top.lo.x && p.x < top.hi.x && p.z > top.lo.z && p.z < top.hi.z) seat = std::min(seat, p.y);
    }
    EXPECT_LT(seat, top.hi.y + 0.04f) << "he hovers over the bed";
    EXPECT_LT(feet, 0.03f) << "his feet are off the floor";
    // Where she sees him on the bed, her ray meets him: at his face, not over his empty place.
    {
        const Vec3 eye = g.obj("Camera_PC").transform().position();
        const Vec3 face = g.obj("kepala_ayah").transform().position() + Vec3(0, 0.1f, 0);
        RaycastHit hit;
        ASSERT_TRUE(physics::raycast(g.scene(), eye, face - eye, hit, 5));
        EXPECT_EQ(hit.object, &ayah);
        float nearest = 1e9f;
        for (const Vec3& p : skinned_surface(g.scene(), ayah)) nearest = std::min(nearest, glm::distance(p, hit.point));
        EXPECT_LT(nearest, 0.22f) << "the ray stops short of him on the bed";
    }

    for (int aksi2 = 0; aksi2 <= 7; ++aksi2) {
        anim.set_integer("aksi", 6);
        anim.set_integer("aksi2", aksi2);
        for (int frame = 0; frame < int(2.5f * 60); frame += 3) {
            g.frames(3);
            if (!nothing_in_the_bed("imitation " + std::to_string(aksi2) + ", frame " + std::to_string(frame))) break;
        }
    }
}

// Walking, each of his feet stays where it came down on the floor until it lifts again: his
// clips' strides go back under him at the speed the staging walks him, at the size he is drawn.
// He walks straight ahead (no turn) in each of his two walks; the first second is left out, as
// the walk blends in from standing.
TEST(GameScene, DaddysFeetStayPutOnTheFloorWhileTheyBearHisWeight) {
    for (int aksi : {1, 5}) {
        SCOPED_TRACE(aksi == 1 ? "walking" : "walking slowly");
        GameScene g;
        AnimationSystem animation(g.engine);
        GameObject& ayah = daddy_shown(g);
        sc_gerakan_ayah& walk = *ayah.get<sc_gerakan_ayah>();
        // A point far ahead of him, out of every trigger volume's way.
        GameObject& far = g.scene().create("far ahead");
        ayah.transform().set_position({0, 0, -20});
        far.transform().set_position(ayah.transform().position() + ayah.transform().forward() * 40.0f);
        walk.targetnya = &far;
        walk.gerak = true;
        ayah.get<Animator>()->set_integer("aksi", aksi);
        g.frames(60);

        // Each shoe: where it is (the middle of its vertices) and how low it reaches.
        auto shoes = [&] {
            const Mat4 into_him = glm::inverse(ayah.transform().local_to_world());
            std::array<std::pair<Vec2, float>, 2> out{};
            Vec3 sum[2] = {Vec3(0), Vec3(0)};
            int n[2] = {0, 0};
            out[0].second = out[1].second = 1e9f;
            for (const Vec3& v : skinned_surface(g.scene(), ayah, "sepatu_ayah")) {
                const int side = Vec3(into_him * Vec4(v, 1)).x > 0;
                sum[side] += v;
                out[size_t(side)].second = std::min(out[size_t(side)].second, v.y);
                ++n[side];
            }
            for (int side = 0; side < 2; ++side)
                out[size_t(side)].first = Vec2(sum[side].x, sum[side].z) / float(std::max(1, n[side]));
            return out;
        };
        struct Stance {
            bool down = true;  // a foot on the floor as the count starts came down before it
            bool whole = false;
            Vec2 from{0};
            float slid = 0;
            int frames = 0;
        } feet[2];
        int stances = 0;
        for (int frame = 0; frame < 5 * 60; ++frame) {
            g.frames(1);
            const auto now = shoes();
            for (size_t side = 0; side < 2; ++side) {
                Stance& f = feet[side];
                const auto [at, lowest] = now[side];
                const bool down = lowest < 0.012f;
                if (down && !f.down) f = {true, true, at, 0, 0};
                if (down) {
                    f.slid = std::max(f.slid, glm::distance(f.from, at));
                    ++f.frames;
                }
                if (!down && f.down && f.whole) {
                    ++stances;
                    EXPECT_LT(f.slid, 0.03f) << "a foot slid over the floor while he stood on it, frame " << frame;
                    EXPECT_GT(f.frames, 10) << "a foot touched the floor only for a moment, frame " << frame;
                }
                f.down = down;
            }
        }
        EXPECT_GE(stances, 6) << "he does not put his feet down in turn as he walks";
        EXPECT_GT(glm::length(ayah.transform().position() - Vec3(0, 0, -20)), 4.0f) << "he did not walk";
    }
}
