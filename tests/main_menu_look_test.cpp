// The main menu as the player sees it: the sceneries in front of the camera and clear of the
// buttons, and every button and label inside the window, wide or tall.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/SavedSettings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "scenes/Scenes.h"

namespace kamar {
namespace {

class MainMenuLook : public ::testing::Test {
protected:
    void boot(int sudah_tamat, int sudah_rating, Vec2 window = {1280, 720}) {
        saved::create_defaults(store);
        store.set_int(saved::sudah_tamat, sudah_tamat);
        store.set_int(saved::sudah_rating, sudah_rating);
        engine = std::make_unique<Engine>(backend, store);
        register_scenes(*engine);
        engine->input().set_screen_size(window);
        ASSERT_TRUE(engine->load_scene_now("scene_menu_utama"));
        engine->step();
    }
    Scene& scene() { return *engine->scene(); }
    GameObject& obj(const char* name) {
        GameObject* o = scene().find_any(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }

    HeadlessBackend backend{60};
    SavedStore store;
    std::unique_ptr<Engine> engine;
};

// Where a world point lands on the screen of the given aspect, as fractions 0..1 (x from the
// left); false when it is behind the camera or outside the picture.
bool on_screen(const Camera& camera, Vec3 world, float aspect, Vec2& at) {
    const Vec4 clip = camera.projection_matrix(aspect) * camera.view_matrix() * Vec4(world, 1);
    if (clip.w <= 0) return false;
    const Vec3 ndc = Vec3(clip) / clip.w;
    at = Vec2(ndc.x, ndc.y) * 0.5f + 0.5f;
    return at.x >= 0 && at.x <= 1 && at.y >= 0 && at.y <= 1 && ndc.z >= -1 && ndc.z <= 1;
}

// Where the buttons and the title lie on the window (pixels, origin bottom left).
std::vector<Rect> ui_in_the_way(Scene& scene, Vec2 window) {
    std::vector<Rect> out;
    for (const UiElement& e : layout_ui(scene, window))
        if (e.object->get<Button>() || e.object->name() == "Text_judul") out.push_back(e.screen_rect());
    return out;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// Every shape a scenery object draws, with its children's.
std::vector<const MeshRenderer*> shapes_of(GameObject& o) {
    std::vector<const MeshRenderer*> out;
    std::vector<GameObject*> todo{&o};
    for (size_t i = 0; i < todo.size(); ++i) {
        if (const MeshRenderer* r = todo[i]->get<MeshRenderer>(); r && r->mesh && r->material()) out.push_back(r);
        for (Transform* child : todo[i]->transform().children()) todo.push_back(&child->game_object());
    }
    return out;
}

struct Scenery {
    int sudah_tamat;
    std::vector<const char*> objects;
};

const Vec2 kWindows[] = {{1280, 720}, {1920, 1080}, {720, 1280}, {1080, 2340}, {720, 1560}, {1024, 768}, {2400, 1080}};

// Wide or tall, the whole of every scenery object is in the picture and no button or the title
// hides any of it.
TEST_F(MainMenuLook, EachSceneryIsWhollyInViewAndClearOfTheButtonsAtEveryWindowShape) {
    for (const Scenery& s : {Scenery{0, {"rak_menu", "boneka_kelinci", "boneka_beruang"}},
                             Scenery{1, {"rak_menu", "plane_isinya_foto"}}}) {
        boot(s.sudah_tamat, 1);
        for (Vec2 window : kWindows) {
            SCOPED_TRACE(std::to_string(s.sudah_tamat) + " at " + std::to_string(int(window.x)) + "x" +
                         std::to_string(int(window.y)));
            engine->input().set_screen_size(window);
            engine->step();
            Camera* camera = Camera::on_screen(scene());
            ASSERT_NE(camera, nullptr);
            const std::vector<Rect> in_the_way = ui_in_the_way(scene(), window);
            ASSERT_FALSE(in_the_way.empty());
            for (const char* name : s.objects) {
                GameObject& o = obj(name);
                ASSERT_TRUE(o.active_in_hierarchy()) << name;
                const std::vector<const MeshRenderer*> shapes = shapes_of(o);
                ASSERT_FALSE(shapes.empty()) << name;
                for (const MeshRenderer* r : shapes) {
                    EXPECT_TRUE(camera->sees_layer(r->game_object().layer())) << r->game_object().name();
                    // The shape's outline on the screen, from all its corners.
                    Vec2 lo(1e9f), hi(-1e9f);
                    bool inside = true;
                    const Mat4 m = r->transform().local_to_world();
                    for (const Vertex& v : r->mesh->vertices) {
                        Vec2 at{0};
                        inside &= on_screen(*camera, Vec3(m * Vec4(v.position, 1)), window.x / window.y, at);
                        lo = glm::min(lo, at * window);
                        hi = glm::max(hi, at * window);
                    }
                    EXPECT_TRUE(inside) << r->game_object().name() << " goes out of the picture";
                    const Rect outline{lo, hi - lo};
                    for (const Rect& ui : in_the_way)
                        EXPECT_FALSE(overlap(outline, ui)) << r->game_object().name() << " lies under the UI";
                    // Big enough to be seen: at least a twentieth of the window's smaller side.
                    EXPECT_GT(std::max(outline.size.x, outline.size.y), std::min(window.x, window.y) / 20)
                        << r->game_object().name();
                }
            }
        }
        engine.reset();
    }
}

// A window that changes shape while the menu is open (a phone turned, a window resized) gets
// the framing of its new shape, the same as a menu that started at that shape.
TEST_F(MainMenuLook, TheFramingFollowsTheWindowWhenItChangesShape) {
    boot(0, 1);
    Camera* camera = Camera::on_screen(scene());
    ASSERT_NE(camera, nullptr);
    const Vec3 wide = camera->transform().position();
    const float wide_fov = camera->field_of_view;
    engine->input().set_screen_size({1080, 2340});
    engine->step();
    const Vec3 tall = camera->transform().position();
    EXPECT_GT(glm::distance(wide, tall), 0.1f);
    EXPECT_GT(camera->field_of_view, wide_fov);  // a narrow window sees wider up and down
    engine.reset();

    boot(0, 1, {1080, 2340});
    Camera* fresh = Camera::on_screen(scene());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NEAR(glm::distance(fresh->transform().position(), tall), 0, 1e-4f);
    engine.reset();
}

// On a phone held upright the buttons stand in the middle under the title, the toys below
// them; on a wide window they keep to the left, the toys beside them. Turning the window over
// moves them.
TEST_F(MainMenuLook, TheButtonsStandUnderTheTitleOnATallWindowAndBesideTheToysOnAWideOne) {
    boot(0, 1);
    for (Vec2 window : kWindows) {
        SCOPED_TRACE(std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)));
        engine->input().set_screen_size(window);
        engine->step();
        const auto elements = layout_ui(scene(), window);
        auto middle_of = [&](const char* name) {
            for (const UiElement& e : elements)
                if (e.object->name() == name) return e.screen_rect().min.x + e.screen_rect().size.x / 2;
            ADD_FAILURE() << "no " << name;
            return 0.0f;
        };
        const float buttons = middle_of("Button_new_game"), title = middle_of("Text_judul");
        if (window.y > window.x) {
            EXPECT_NEAR(buttons, window.x / 2, 1.0f);
            EXPECT_NEAR(buttons, title, 1.0f);
        } else {
            EXPECT_LT(buttons, window.x * 0.4f);
        }
    }
    engine.reset();
}

// On a phone held upright the title, the buttons and the scenery stand one under the other and
// share the height: no empty band parts any two of them, nor the scenery from the bottom edge.
TEST_F(MainMenuLook, OnATallWindowTheTitleTheButtonsAndTheSceneryShareTheHeight) {
    for (const Scenery& s : {Scenery{0, {"rak_menu", "boneka_kelinci", "boneka_beruang"}},
                             Scenery{1, {"rak_menu", "plane_isinya_foto"}}}) {
        boot(s.sudah_tamat, 1);
        for (Vec2 window : kWindows) {
            if (window.y <= window.x) continue;
            SCOPED_TRACE(std::to_string(s.sudah_tamat) + " at " + std::to_string(int(window.x)) + "x" +
                         std::to_string(int(window.y)));
            engine->input().set_screen_size(window);
            engine->step();
            Rect title{}, buttons{Vec2(1e9f), Vec2(0)};
            Vec2 lo(1e9f), hi(-1e9f);
            for (const UiElement& e : layout_ui(scene(), window)) {
                const Rect r = e.screen_rect();
                if (e.object->name() == "Text_judul") title = r;
                if (!e.object->get<Button>() ||
                    !e.object->transform().is_child_of(obj("panel_tombol_utama_main_menu").transform()))
                    continue;
                lo = glm::min(lo, r.min);
                hi = glm::max(hi, r.max());
            }
            buttons = Rect{lo, hi - lo};
            Camera* camera = Camera::on_screen(scene());
            ASSERT_NE(camera, nullptr);
            Vec2 shown_lo(1e9f), shown_hi(-1e9f);
            for (const char* name : s.objects)
                for (const MeshRenderer* r : shapes_of(obj(name))) {
                    const Mat4 m = r->transform().local_to_world();
                    for (const Vertex& v : r->mesh->vertices) {
                        Vec2 at{0};
                        on_screen(*camera, Vec3(m * Vec4(v.position, 1)), window.x / window.y, at);
                        shown_lo = glm::min(shown_lo, at * window);
                        shown_hi = glm::max(shown_hi, at * window);
                    }
                }
            // Top down: above the title, title to buttons, buttons to scenery, scenery to the bottom.
            const float gaps[] = {window.y - title.max().y, title.min.y - buttons.max().y, buttons.min.y - shown_hi.y,
                                  shown_lo.y};
            for (float g : gaps) {
                EXPECT_GE(g, 0.0f);
                EXPECT_LE(g, 0.12f * window.y);
            }
        }
        engine.reset();
    }
}

// The main panel's buttons stand one step apart down the column: a hidden row ("Try Another
// Ending", mostly) leaves no gap, and one shown takes its own place again.
TEST_F(MainMenuLook, AHiddenButtonLeavesNoGapInTheColumn) {
    boot(0, 1);
    GameObject& another = obj("Button_try_another_ending");
    GameObject& panel = obj("panel_tombol_utama_main_menu");
    for (bool shown : {false, true, false}) {
        another.set_active(shown);
        for (Vec2 window : kWindows) {
            SCOPED_TRACE(std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)) +
                         (shown ? ", shown" : ", hidden"));
            engine->input().set_screen_size(window);
            engine->step();
            std::vector<float> middles;  // top down
            std::vector<std::string> names;
            for (const UiElement& e : layout_ui(scene(), window)) {
                if (!e.object->get<Button>() || e.object->transform().parent() != &panel.transform()) continue;
                const Rect r = e.screen_rect();
                middles.push_back(r.min.y + r.size.y / 2);
                names.push_back(e.object->name());
            }
            ASSERT_EQ(middles.size(), shown ? 8u : 7u);
            EXPECT_EQ(std::count(names.begin(), names.end(), "Button_try_another_ending"), shown ? 1 : 0);
            std::vector<float> sorted = middles;
            std::sort(sorted.begin(), sorted.end(), std::greater<float>());
            const float step = sorted[0] - sorted[1];
            EXPECT_GT(step, 0);
            for (size_t i = 1; i < sorted.size(); ++i) EXPECT_NEAR(sorted[i - 1] - sorted[i], step, 1.0f) << i;
        }
    }
    engine.reset();
}

TEST_F(MainMenuLook, ButtonsAndLabelsStayInsideTheWindow) {
    // Unfinished, finished with the rating prompt over the panel.
    for (int tamat : {0, 1}) {
        boot(tamat, 0);
        for (Vec2 window : kWindows) {
            SCOPED_TRACE(std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)));
            int checked = 0;
            for (const UiElement& e : layout_ui(scene(), window)) {
                if (!e.object->get<Button>() && !e.object->get<Label>()) continue;
                const Rect r = e.screen_rect();
                EXPECT_GE(r.min.x, 0) << e.object->name();
                EXPECT_GE(r.min.y, 0) << e.object->name();
                EXPECT_LE(r.max().x, window.x) << e.object->name();
                EXPECT_LE(r.max().y, window.y) << e.object->name();
                ++checked;
            }
            EXPECT_GT(checked, 5);
        }
        engine.reset();
    }
}

}  // namespace
}  // namespace kamar

namespace kamar {
namespace {

// Finding one element (what a drag on the stick does every frame) places it exactly where the
// layout of the whole UI does, and finds nothing that the layout leaves out.
TEST_F(MainMenuLook, OneElementIsFoundWhereTheWholeLayoutPutsIt) {
    boot(1, 0);  // the rating prompt shown; the language and support panels hidden
    obj("Button_delete").transform().set_local_scale({0, 0, 1});
    for (Vec2 window : kWindows) {
        SCOPED_TRACE(std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)));
        const std::vector<UiElement> all = layout_ui(scene(), window);
        int shown = 0, hidden = 0;
        for (RectTransform* rect : scene().components_of<RectTransform>()) {
            const auto it = std::find_if(all.begin(), all.end(),
                                         [&](const UiElement& e) { return e.object == &rect->game_object(); });
            UiElement one;
            const bool found = find_ui_element(*rect, window, one);
            ASSERT_EQ(found, it != all.end()) << rect->game_object().name();
            if (!found) {
                ++hidden;
                continue;
            }
            ++shown;
            const Rect a = one.screen_rect(), b = it->screen_rect();
            EXPECT_FLOAT_EQ(a.min.x, b.min.x) << rect->game_object().name();
            EXPECT_FLOAT_EQ(a.min.y, b.min.y) << rect->game_object().name();
            EXPECT_FLOAT_EQ(a.size.x, b.size.x) << rect->game_object().name();
            EXPECT_FLOAT_EQ(a.size.y, b.size.y) << rect->game_object().name();
        }
        EXPECT_GT(shown, 0);
        EXPECT_GT(hidden, 0);
    }
}

}  // namespace
}  // namespace kamar
