// The main menu as the player sees it: the sceneries in front of the camera and clear of the
// buttons, and every button and label inside the window, wide or tall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/saved_settings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "scenes/scenes.h"

namespace kamar {
namespace {

class MainMenuLook : public ::testing::Test {
protected:
    void boot(int sudah_tamat, int sudah_rating) {
        saved::create_defaults(store);
        store.set_int(saved::sudah_tamat, sudah_tamat);
        store.set_int(saved::sudah_rating, sudah_rating);
        engine = std::make_unique<Engine>(backend, store);
        register_scenes(*engine);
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

// The right edge of the main button panel, as a fraction of the window's width.
float panel_right(Scene& scene, Vec2 window) {
    UiElement e;
    GameObject* panel = scene.find_any("Button_new_game");
    if (!panel || !find_ui_element(*panel->get<RectTransform>(), window, e)) return 1;
    return e.screen_rect().max().x / window.x;
}

struct Scenery {
    int sudah_tamat;
    std::vector<const char*> objects;
};

TEST_F(MainMenuLook, EachSceneryIsDrawnInFrontOfTheCameraRightOfTheButtons) {
    for (const Scenery& s : {Scenery{0, {"boneka_kelinci", "boneka_beruang"}}, Scenery{1, {"plane_isinya_foto"}}}) {
        SCOPED_TRACE(s.sudah_tamat);
        boot(s.sudah_tamat, 1);
        Camera* camera = Camera::on_screen(scene());
        ASSERT_NE(camera, nullptr);
        const Vec2 window{1280, 720};
        const float buttons_end = panel_right(scene(), window);
        for (const char* name : s.objects) {
            GameObject& o = obj(name);
            ASSERT_TRUE(o.active_in_hierarchy()) << name;
            // It has something to draw, on a layer the camera sees.
            std::vector<GameObject*> parts{&o};
            bool drawn = false;
            for (size_t i = 0; i < parts.size(); ++i) {
                const MeshRenderer* r = parts[i]->get<MeshRenderer>();
                drawn |= r && r->mesh && r->material() && camera->sees_layer(parts[i]->layer());
                for (Transform* child : parts[i]->transform().children()) parts.push_back(&child->game_object());
            }
            EXPECT_TRUE(drawn) << name;
            Vec2 at;
            ASSERT_TRUE(on_screen(*camera, o.transform().position(), window.x / window.y, at)) << name;
            EXPECT_GT(at.x, buttons_end) << name << " lies under the buttons";
        }
        engine.reset();
    }
}

TEST_F(MainMenuLook, ButtonsAndLabelsStayInsideTheWindow) {
    const Vec2 windows[] = {{1280, 720}, {1920, 1080}, {720, 1280}, {1080, 2340}, {1024, 768}};
    // Unfinished, finished with the rating prompt over the panel.
    for (int tamat : {0, 1}) {
        boot(tamat, 0);
        for (Vec2 window : windows) {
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
