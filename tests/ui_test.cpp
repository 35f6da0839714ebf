// Layout of the UI canvas, the conversion of screen points, pointer routing, buttons, sliders.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"

using namespace kamar;

namespace {

struct UiFixture : ::testing::Test {
    HeadlessBackend backend{60};
    SavedStore store;
    Engine engine{backend, store};
    GameObject* canvas = nullptr;

    // A 1920×1080 reference canvas on a window of the given size.
    void build(Vec2 window, const std::function<void(Scene&, GameObject&)>& fill) {
        engine.input().set_screen_size(window);
        engine.add_scene("t", [&, fill](Scene& s) {
            canvas = &s.create("Canvas");
            canvas->add<Canvas>();
            canvas->add<RectTransform>().stretch();
            fill(s, *canvas);
        });
        ASSERT_TRUE(engine.load_scene_now("t"));
        engine.step();
    }
    GameObject& element(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos = {0, 0},
                        Vec2 pivot = {0.5f, 0.5f}) {
        GameObject& o = parent.scene().create(name, &parent);
        o.add<RectTransform>().place(anchor, size, pos, pivot);
        return o;
    }
    UiElement layout_of(GameObject& o) {
        UiElement e;
        EXPECT_TRUE(find_ui_element(*o.get<RectTransform>(), engine.input().screen_size(), e)) << o.name();
        return e;
    }
    void frame(std::function<void(Input&)> feed) {
        engine.input().script(std::move(feed));
        engine.step();
    }
    // Moves (or puts down, or lifts) one finger for the next frame.
    void touch(int id, Vec2 at, TouchPhase phase) {
        frame([=](Input& in) {
            std::vector<Touch> list = in.touches();
            bool found = false;
            for (Touch& t : list)
                if (t.id == id) {
                    t.delta = at - t.position;
                    t.position = at;
                    t.phase = phase;
                    found = true;
                }
            if (!found) list.push_back(Touch{id, at, Vec2(0), phase});
            in.set_touches(list);
        });
    }
    void mouse(Vec2 at, bool down) {
        frame([=](Input& in) {
            in.set_mouse_position(at);
            in.set_mouse_button(0, down);
        });
    }
};

// Records the pointer events an element gets.
struct Recorder : Component, PointerHandler {
    std::vector<std::string> log;
    void on_pointer_down(const PointerEvent& e) override { log.push_back("down " + std::to_string(e.pointer_id)); }
    void on_drag(const PointerEvent& e) override {
        log.push_back("drag " + std::to_string(e.pointer_id) + " " + std::to_string(int(e.delta.x)));
    }
    void on_pointer_up(const PointerEvent& e) override { log.push_back("up " + std::to_string(e.pointer_id)); }
};

}  // namespace

TEST_F(UiFixture, AnchorsPivotAndSizePlaceRectanglesOnTheReferenceCanvas) {
    GameObject *corner = nullptr, *centre = nullptr, *band = nullptr, *child = nullptr;
    build({1920, 1080}, [&](Scene&, GameObject& c) {
        corner = &element(c, "corner", {1, 1}, {200, 100}, {-10, -20}, {1, 1});
        centre = &element(c, "centre", {0.5f, 0.5f}, {300, 200}, {50, 0}, {0, 0});
        band = &element(c, "band", {0, 0}, {0, 80});
        band->get<RectTransform>()->anchor_max = {1, 0};
        band->get<RectTransform>()->pivot = {0.5f, 0};
        child = &element(*centre, "child", {1, 1}, {20, 20}, {0, 0}, {1, 1});
    });
    struct Case {
        GameObject* o;
        Rect want;
    } cases[] = {
        {corner, {{1920 - 10 - 200, 1080 - 20 - 100}, {200, 100}}},
        {centre, {{960 + 50, 540}, {300, 200}}},
        {band, {{0, 0}, {1920, 80}}},
        {child, {{960 + 50 + 300 - 20, 540 + 200 - 20}, {20, 20}}},
    };
    for (const Case& c : cases) {
        const Rect r = layout_of(*c.o).canvas_rect();
        EXPECT_FLOAT_EQ(r.min.x, c.want.min.x) << c.o->name();
        EXPECT_FLOAT_EQ(r.min.y, c.want.min.y) << c.o->name();
        EXPECT_FLOAT_EQ(r.size.x, c.want.size.x) << c.o->name();
        EXPECT_FLOAT_EQ(r.size.y, c.want.size.y) << c.o->name();
    }
}

TEST_F(UiFixture, CanvasScalesWithTheWindowAndKeepsATallScreenWhole) {
    GameObject* box = nullptr;
    build({960, 540}, [&](Scene&, GameObject& c) { box = &element(c, "box", {1, 0}, {100, 100}, {0, 0}, {1, 0}); });
    // Half the reference size in both directions: everything at half size, same place.
    Rect r = layout_of(*box).screen_rect();
    EXPECT_FLOAT_EQ(r.min.x, 960 - 50);
    EXPECT_FLOAT_EQ(r.size.y, 50);

    // A tall phone screen: the scale is the log average of the two ratios, and the canvas
    // gets wider in reference pixels so an element at the right edge stays on screen.
    const Canvas& cv = *canvas->get<Canvas>();
    const float s = cv.scale_factor({1080, 2340});
    EXPECT_NEAR(s, std::sqrt((1080.0f / 1920) * (2340.0f / 1080)), 1e-5);
    engine.input().set_screen_size({1080, 2340});
    r = layout_of(*box).screen_rect();
    EXPECT_NEAR(r.max().x, 1080, 1e-3);
    EXPECT_NEAR(r.size.x, 100 * s, 1e-3);
}

// Expand keeps the whole reference rectangle in the window; a portrait window takes the
// portrait reference when the canvas has one.
TEST_F(UiFixture, ExpandFitsTheReferenceAndATallWindowTakesThePortraitOne) {
    build({1920, 1080}, [](Scene&, GameObject&) {});
    Canvas& canvas = *this->canvas->get<Canvas>();
    struct Case {
        Vec2 portrait;  // {0, 0}: none
        Vec2 window;
        Vec2 canvas;    // what the canvas measures in reference pixels
    };
    const std::vector<Case> cases = {
        {{0, 0}, {1920, 1080}, {1920, 1080}},
        {{0, 0}, {2400, 1080}, {2400, 1080}},    // a wide phone: more canvas across
        {{0, 0}, {1024, 768}, {1920, 1440}},     // 4:3: more canvas up and down
        {{0, 0}, {720, 1560}, {1920, 4160}},     // tall, without a portrait reference
        {{1080, 1920}, {720, 1560}, {1080, 2340}},
        {{1080, 1920}, {1080, 1920}, {1080, 1920}},
        {{1080, 1920}, {1280, 720}, {1920, 1080}},  // a wide window keeps the wide reference
    };
    for (const Case& c : cases) {
        canvas.expand = true;
        canvas.portrait_reference = c.portrait;
        const Vec2 got = canvas.size_for(c.window);
        EXPECT_NEAR(got.x, c.canvas.x, 0.5f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(got.y, c.canvas.y, 0.5f) << c.window.x << "x" << c.window.y;
    }
}

TEST_F(UiFixture, ScaleShrinksTowardsThePivotAndZeroHidesTheSubtree) {
    GameObject *panel = nullptr, *inner = nullptr;
    build({1920, 1080}, [&](Scene&, GameObject& c) {
        panel = &element(c, "panel", {0.5f, 0.5f}, {400, 200}, {0, 0}, {0, 0});
        inner = &element(*panel, "inner", {1, 1}, {100, 100}, {0, 0}, {1, 1});
    });
    panel->transform().set_local_scale({0.5f, 0.5f, 1});
    Rect r = layout_of(*inner).canvas_rect();
    // The panel shrinks to 200×100 from its bottom-left pivot; its child shrinks with it.
    EXPECT_FLOAT_EQ(r.min.x, 960 + 200 - 50);
    EXPECT_FLOAT_EQ(r.size.x, 50);
    panel->transform().set_local_scale({0, 0, 0});
    UiElement e;
    EXPECT_FALSE(find_ui_element(*inner->get<RectTransform>(), {1920, 1080}, e));
    EXPECT_EQ(layout_ui(*engine.scene(), {1920, 1080}).size(), 1u);  // only the canvas is left
}

TEST_F(UiFixture, ScreenPointToLocalCountsFromThePivotInTheRectanglesUnits) {
    GameObject* stick = nullptr;
    build({960, 540}, [&](Scene&, GameObject& c) { stick = &element(c, "stick", {0, 0}, {300, 300}, {200, 200}); });
    stick->transform().set_local_scale({2, 2, 1});
    const Vec2 window{960, 540};
    struct Case {
        Vec2 screen, local;
    } cases[] = {
        {{100, 100}, {0, 0}},             // the pivot: canvas (200,200) × 0.5
        {{100 + 150, 100}, {150, 0}},     // 150 window px = 300 canvas units = 150 local units at scale 2
        {{100, 100 - 75}, {0, -75}},
        {{0, 0}, {-100, -100}},           // outside the rectangle still converts
    };
    for (const Case& c : cases) {
        Vec2 local(99);
        ASSERT_TRUE(screen_point_to_local(*stick->get<RectTransform>(), c.screen, window, local));
        EXPECT_NEAR(local.x, c.local.x, 1e-3);
        EXPECT_NEAR(local.y, c.local.y, 1e-3);
    }
    stick->set_active(false);
    Vec2 untouched(7);
    EXPECT_FALSE(screen_point_to_local(*stick->get<RectTransform>(), {100, 100}, window, untouched));
    EXPECT_EQ(untouched, Vec2(7));
}

// Pointer routing: window 1920×1080, so screen pixels are canvas units.
struct PointerTest : UiFixture {
    GameObject *back = nullptr, *front = nullptr, *label_child = nullptr, *blocker = nullptr;
    Recorder *back_rec = nullptr, *front_rec = nullptr;
    void SetUp() override {
        build({1920, 1080}, [&](Scene&, GameObject& c) {
            back = &element(c, "back", {0.5f, 0.5f}, {800, 800});
            back_rec = &back->add<Recorder>();
            front = &element(c, "front", {0.5f, 0.5f}, {200, 200}, {300, 0});
            front_rec = &front->add<Recorder>();
            // A label without handlers inside the front element: presses on it bubble up.
            label_child = &element(*front, "label", {0.5f, 0.5f}, {50, 50});
            label_child->add<Label>().raycast_target = true;
            // A see-through image in front of everything takes nothing.
            blocker = &element(c, "blocker", {0.5f, 0.5f}, {1920, 1080});
            blocker->add<Image>().color = Color{0, 0, 0, 0};
        });
    }
};

TEST_F(PointerTest, PressGoesToTheTopmostElementAndTheHolderKeepsDragAndRelease) {
    touch(0, {960 + 300, 540}, TouchPhase::Began);  // on the label, inside front
    EXPECT_EQ(front_rec->log, (std::vector<std::string>{"down 0"}));
    EXPECT_TRUE(back_rec->log.empty());
    touch(0, {960 - 200, 540}, TouchPhase::Moved);  // over back now: front still holds it
    touch(0, {960 - 200, 540}, TouchPhase::Stationary);  // no motion, no drag
    touch(0, {960 - 190, 540}, TouchPhase::Ended);
    EXPECT_EQ(front_rec->log, (std::vector<std::string>{"down 0", "drag 0 -500", "up 0"}));
    EXPECT_TRUE(back_rec->log.empty());
    EXPECT_EQ(engine.scene()->find_any("EventSystem")->get<EventSystem>()->holder(0), nullptr);
}

TEST_F(PointerTest, EachFingerIsFollowedOnItsOwn) {
    touch(0, {960 - 300, 540}, TouchPhase::Began);
    touch(1, {960 + 300, 540}, TouchPhase::Began);
    touch(0, {960 - 290, 540}, TouchPhase::Moved);
    touch(1, {960 + 300, 540}, TouchPhase::Ended);
    EXPECT_EQ(back_rec->log, (std::vector<std::string>{"down 0", "drag 0 10"}));
    EXPECT_EQ(front_rec->log, (std::vector<std::string>{"down 1", "up 1"}));
}

TEST_F(PointerTest, VisibleImagesShieldWhatIsBelowAndHiddenElementsTakeNothing) {
    blocker->get<Image>()->color = Color{0, 0, 0, 0.5f};
    mouse({960 + 300, 540}, true);
    mouse({960 + 300, 540}, false);
    EXPECT_TRUE(front_rec->log.empty());
    blocker->set_active(false);
    front->transform().set_local_scale({0, 0, 0});
    mouse({960 + 300, 540}, true);
    EXPECT_EQ(back_rec->log, (std::vector<std::string>{"down 0"}));
    EXPECT_TRUE(front_rec->log.empty());
}

TEST_F(PointerTest, TheMouseIsPointerZeroExceptWhileTheCursorIsLocked) {
    frame([](Input& in) {  // a click inside one frame still presses and releases
        in.set_mouse_position({960 - 300, 540});
        in.set_mouse_button(0, true);
        in.set_mouse_button(0, false);
    });
    EXPECT_EQ(back_rec->log, (std::vector<std::string>{"down 0", "up 0"}));
    engine.input().cursor_lock = CursorLock::Locked;
    mouse({960 - 300, 540}, true);
    EXPECT_EQ(back_rec->log.size(), 2u);
}

TEST_F(UiFixture, ButtonClicksOnReleaseOverItAndReportsPressAndRelease) {
    Button* button = nullptr;
    build({1920, 1080}, [&](Scene&, GameObject& c) {
        GameObject& b = element(c, "Button_next", {0.5f, 0.5f}, {200, 100});
        b.add<Image>();
        button = &b.add<Button>();
    });
    std::vector<std::string> log;
    button->on_click = [&] { log.push_back("click"); };
    button->on_press = [&] { log.push_back("press"); };
    button->on_release = [&] { log.push_back("release"); };
    mouse({960, 540}, true);
    mouse({960, 540}, false);
    mouse({960, 540}, true);
    mouse({10, 10}, false);  // dragged off: no click
    EXPECT_EQ(log, (std::vector<std::string>{"press", "release", "click", "press", "release"}));
    log.clear();
    button->interactable = false;
    mouse({960, 540}, true);
    mouse({960, 540}, false);
    EXPECT_TRUE(log.empty());
}

TEST_F(UiFixture, SliderFollowsPressAndDragWithinItsRange) {
    Slider* slider = nullptr;
    build({960, 540}, [&](Scene&, GameObject& c) {
        GameObject& o = element(c, "Slider_sensitivity", {0.5f, 0.5f}, {400, 40});  // 200 window px wide
        slider = &o.add<Slider>();
    });
    slider->set_max_value(4);
    std::vector<float> seen;
    slider->on_value_changed = [&](float v) { seen.push_back(v); };
    // The slider spans window x 380..580.
    touch(3, {430, 270}, TouchPhase::Began);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    touch(3, {530, 270}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    touch(3, {900, 270}, TouchPhase::Moved);  // past the right end
    EXPECT_FLOAT_EQ(slider->value(), 4);
    touch(3, {0, 270}, TouchPhase::Ended);    // the release does not move it
    EXPECT_FLOAT_EQ(slider->value(), 4);
    EXPECT_EQ(seen, (std::vector<float>{1, 3, 4}));
    slider->set_max_value(2);  // a lower upper end pulls the position in
    EXPECT_FLOAT_EQ(slider->value(), 2);
    slider->whole_numbers = true;
    touch(4, {380 + 70, 270}, TouchPhase::Began);  // 0.35 of 2 = 0.7 → 1
    EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(PointerTest, AFirstTapThatBeganAndEndedBetweenTwoFramesStillPresses) {
    touch(2, {960 + 300, 540}, TouchPhase::Ended);
    EXPECT_EQ(front_rec->log, (std::vector<std::string>{"down 2", "up 2"}));
}
