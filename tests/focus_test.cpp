// The menus' focus: where each move goes, which buttons can take it, what Enter, Space and
// Escape press, and the frame that shows it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

using namespace kamar;

namespace {

TEST(FocusStep, ArrowsGoToTheNearestButtonThatWayAndTabFollowsTheReadingOrder) {
    // In reading order: A on top, B with D to its right, C below B; window pixels, y up.
    const std::vector<Rect> rects = {
        {{0, 200}, {100, 40}},    // 0 A
        {{0, 100}, {100, 40}},    // 1 B
        {{150, 100}, {100, 40}},  // 2 D
        {{0, 0}, {100, 40}},      // 3 C
    };
    struct Case {
        int from;
        Nav move;
        int to;
    };
    const Case cases[] = {
        {-1, Nav::Down, 0}, {-1, Nav::Right, 0}, {-1, Nav::Press, -1}, {-1, Nav::Back, -1},
        {0, Nav::Down, 1},  {1, Nav::Right, 2},  {2, Nav::Left, 1},    {2, Nav::Down, 3},
        {3, Nav::Up, 1},    // B is in line above C, D off to the side
        {2, Nav::Up, 0},    {3, Nav::Down, 0},   {0, Nav::Up, 3},      // past the ends, round
        {0, Nav::Left, 0},  {2, Nav::Right, 2},  // sideways past the edge stays
        {2, Nav::Next, 3},  {3, Nav::Next, 0},   {0, Nav::Previous, 3}, {1, Nav::Press, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Focus::step(rects, c.from, c.move), c.to) << "from " << c.from << " move " << int(c.move);
    EXPECT_EQ(Focus::step({}, -1, Nav::Down), -1);

    // Sideways, a button in the same row beats a nearer one a row up: from the right column's
    // key to the left column's, not to the tab above.
    const std::vector<Rect> grid = {
        {{130, 200}, {130, 70}},  // 0 a tab above, between the two columns
        {{-150, 100}, {140, 54}},  // 1 the left column's key
        {{200, 100}, {140, 54}},   // 2 the right column's key
    };
    EXPECT_EQ(Focus::step(grid, 2, Nav::Left), 1);
    EXPECT_EQ(Focus::step(grid, 1, Nav::Up), 0);

    // Down from a tab goes to the page's first row beside it, not past every row to the wide
    // Back button that is the only thing straight below; up from Back to the last row.
    const std::vector<Rect> page = {
        {{-200, 300}, {130, 70}},  // 0 the tab, left of the rows' buttons
        {{-50, 200}, {100, 84}},   // 1 the first row's button
        {{-50, 100}, {100, 84}},   // 2 the second row's
        {{-340, -200}, {680, 84}},  // 3 Back
    };
    EXPECT_EQ(Focus::step(page, 0, Nav::Down), 1);
    EXPECT_EQ(Focus::step(page, 1, Nav::Down), 2);
    EXPECT_EQ(Focus::step(page, 2, Nav::Down), 3);
    EXPECT_EQ(Focus::step(page, 3, Nav::Up), 2);
}

struct FocusFixture : ::testing::Test {
    HeadlessBackend backend{60};
    SavedStore store;
    Engine engine{backend, store};
    GameObject* panel = nullptr;
    GameObject* dialog = nullptr;
    std::vector<GameObject*> rows;
    GameObject* back = nullptr;
    GameObject* hud = nullptr;
    GameObject* yes = nullptr;
    std::vector<int> clicks = std::vector<int>(8, 0);

    GameObject& element(GameObject& parent, const char* name, Vec2 size, Vec2 pos) {
        GameObject& o = parent.scene().create(name, &parent);
        o.add<RectTransform>().place({0.5f, 0.5f}, size, pos);
        o.add<Image>().color = {0.2f, 0.2f, 0.3f, 1};
        return o;
    }
    GameObject& button(GameObject& parent, const char* name, Vec2 pos, int counter, Vec2 size = {400, 80}) {
        GameObject& o = element(parent, name, size, pos);
        o.add<Button>().on_click = [this, counter] { ++clicks[size_t(counter)]; };
        return o;
    }
    void SetUp() override {
        engine.input().set_screen_size({1920, 1080});
        engine.add_scene("t", [this](Scene& s) {
            GameObject& canvas = s.create("Canvas");
            canvas.add<Canvas>();
            canvas.add<RectTransform>().stretch();
            // A button outside any menu, as the game's on-screen controls are.
            hud = &button(canvas, "hud", {800, 400}, 7, {120, 120});
            panel = &element(canvas, "panel", {800, 800}, {0, 0});
            panel->get<Image>()->color.a = 0;
            panel->add<FocusScope>();
            rows = {&button(*panel, "first", {0, 200}, 0), &button(*panel, "second", {0, 100}, 1),
                    &button(*panel, "third", {0, 0}, 2)};
            back = &button(*panel, "back", {0, -200}, 3);
            back->get<Button>()->back = true;
            // A confirmation over everything, hidden until asked for.
            dialog = &element(canvas, "dialog", {1920, 1080}, {0, 0});
            dialog->add<FocusScope>();
            yes = &button(*dialog, "yes", {-250, 0}, 4, {300, 80});
            button(*dialog, "no", {250, 0}, 5, {300, 80}).get<Button>()->back = true;
            dialog->set_active(false);
        });
        ASSERT_TRUE(engine.load_scene_now("t"));
        engine.step();
    }
    void key(Key k) {
        engine.input().script([k](Input& in) { in.set_key(k, true); });
        engine.step();
        engine.input().script([k](Input& in) { in.set_key(k, false); });
        engine.step();
    }
    Focus* focus() { return Focus::of(*engine.scene()); }
    GameObject* focused() { return focus() ? focus()->focused() : nullptr; }
};

TEST_F(FocusFixture, TheFirstMoveShowsTheFocusOnTheTopButtonThenArrowsAndTabMoveIt) {
    EXPECT_EQ(focus(), nullptr);  // nothing until a key moves
    key(Key::Down);
    ASSERT_NE(focus(), nullptr);
    EXPECT_TRUE(focus()->ring_shown());
    EXPECT_EQ(focused(), rows[0]);
    key(Key::Down);
    EXPECT_EQ(focused(), rows[1]);
    key(Key::Tab);
    EXPECT_EQ(focused(), rows[2]);
    key(Key::Up);
    EXPECT_EQ(focused(), rows[1]);
    // The focus only moved: nothing was pressed, and the button outside the menu never had it.
    EXPECT_EQ(clicks, std::vector<int>(8, 0));
    const std::vector<GameObject*> all = focus()->candidates();
    EXPECT_EQ(all, (std::vector<GameObject*>{rows[0], rows[1], rows[2], back}));
}

TEST_F(FocusFixture, EnterAndSpacePressTheFocusedButtonAndClaimTheKey) {
    // No focus shown yet: the first Enter shows it on the top button and presses nothing, and
    // the game does not take that Enter either.
    engine.input().script([](Input& in) { in.set_key(Key::Return, true); });
    engine.step();
    EXPECT_TRUE(engine.input().key_claimed(Key::Return));
    engine.input().script([](Input& in) { in.set_key(Key::Return, false); });
    engine.step();
    ASSERT_NE(focus(), nullptr);
    EXPECT_TRUE(focus()->ring_shown());
    EXPECT_EQ(focused(), rows[0]);
    EXPECT_EQ(clicks, std::vector<int>(8, 0));
    key(Key::Down);
    key(Key::Return);
    EXPECT_EQ(clicks[1], 1);
    engine.input().script([](Input& in) { in.set_key(Key::Space, true); });
    engine.step();
    EXPECT_EQ(clicks[1], 2);
    // Claimed: the game does not also take the Space for a jump or the next line.
    EXPECT_TRUE(engine.input().key_claimed(Key::Space));
    engine.step();
    EXPECT_FALSE(engine.input().jump());
}

TEST_F(FocusFixture, EscapePressesTheShownWayBackEvenBeforeTheFocusShows) {
    key(Key::Escape);
    EXPECT_EQ(clicks[3], 1);
    dialog->set_active(true);
    key(Key::Escape);
    EXPECT_EQ(clicks[5], 1);  // the dialog's, not the panel's under it
    EXPECT_EQ(clicks[3], 1);
}

TEST_F(FocusFixture, ThePadsDpadMovesTheFocusAPressesAndBGoesBack) {
    auto pad = [this](PadButton b) {
        engine.input().script([b](Input& in) { in.set_pad_button(int(b), true); });
        engine.step();
        engine.input().script([b](Input& in) { in.set_pad_button(int(b), false); });
        engine.step();
    };
    pad(PadButton::A);  // no focus shown yet: it shows on the top button, nothing pressed
    EXPECT_EQ(clicks, std::vector<int>(8, 0));
    EXPECT_EQ(focused(), rows[0]);
    pad(PadButton::DpadDown);
    pad(PadButton::DpadDown);
    pad(PadButton::DpadUp);
    EXPECT_EQ(focused(), rows[1]);
    pad(PadButton::A);
    EXPECT_EQ(clicks[1], 1);
    pad(PadButton::B);
    EXPECT_EQ(clicks[3], 1);
    // Held down, a button is one press, not one a frame.
    engine.input().script([](Input& in) { in.set_pad_button(int(PadButton::A), true); });
    engine.step();
    engine.step();
    engine.step();
    EXPECT_EQ(clicks[1], 2);
}

TEST_F(FocusFixture, ADialogOverThePanelTakesTheFocusAndAPointerHidesTheFrame) {
    key(Key::Down);
    EXPECT_EQ(focused(), rows[0]);
    dialog->set_active(true);
    engine.step();
    // The panel's buttons lie under the dialog: the focus went to the dialog's first button.
    EXPECT_EQ(focused(), yes);
    EXPECT_EQ(focus()->candidates().size(), 2u);
    key(Key::Right);
    EXPECT_EQ(focused()->name(), "no");
    engine.input().script([](Input& in) {
        in.set_mouse_position({10, 10});
        in.set_mouse_button(0, true);
    });
    engine.step();
    EXPECT_FALSE(focus()->ring_shown());
    key(Key::Return);  // a hidden frame presses nothing: the press shows it again where it was
    EXPECT_EQ(clicks[5], 0);
    EXPECT_TRUE(focus()->ring_shown());
    EXPECT_EQ(focused()->name(), "no");
    key(Key::Left);
    EXPECT_EQ(focused(), yes);
    dialog->set_active(false);
    engine.step();
    EXPECT_EQ(focused(), rows[0]);
}

TEST_F(FocusFixture, SidewaysMovesASliderThatHasTheFocus) {
    Slider& s = rows[2]->add<Slider>();
    float reported = -1;
    s.on_value_changed = [&](float v) { reported = v; };
    s.set_value(0.5f);
    key(Key::Down);
    key(Key::Down);
    key(Key::Down);
    ASSERT_EQ(focused(), rows[2]);
    key(Key::Right);
    EXPECT_FLOAT_EQ(s.value(), 0.55f);
    EXPECT_FLOAT_EQ(reported, 0.55f);
    key(Key::Left);
    key(Key::Left);
    EXPECT_FLOAT_EQ(s.value(), 0.45f);
    EXPECT_EQ(focused(), rows[2]);
}

}  // namespace
