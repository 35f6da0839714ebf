// Keys held and pressed, the actions, and the rule that a claimed Space press is no jump.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/input/InputFeed.h"

using namespace kamar;

namespace {

struct InputTest : ::testing::Test {
    HeadlessBackend backend{60};
    SavedStore store;
    Engine engine{backend, store};
    Input& in = engine.input();
    void SetUp() override {
        engine.add_scene("t", [](Scene&) {});
        engine.load_scene_now("t");
    }
    void frame(std::function<void(Input&)> feed = nullptr) {
        if (feed) in.script(std::move(feed));
        engine.step();
    }
};

}  // namespace

TEST_F(InputTest, PressedLastsOneFrameHeldLastsUntilRelease) {
    frame([](Input& i) { i.set_key(Key::E, true); });
    EXPECT_TRUE(in.key(Key::E));
    EXPECT_TRUE(in.key_down(Key::E));
    frame([](Input& i) { i.set_key(Key::E, true); });  // key repeat is no new press
    EXPECT_TRUE(in.key(Key::E));
    EXPECT_FALSE(in.key_down(Key::E));
    frame([](Input& i) { i.set_key(Key::E, false); });
    EXPECT_FALSE(in.key(Key::E));
    EXPECT_TRUE(in.key_up(Key::E));
    frame();
    EXPECT_FALSE(in.key_up(Key::E));
    // Down and up between two frames: pressed and released, not held.
    frame([](Input& i) {
        i.set_key(Key::G, true);
        i.set_key(Key::G, false);
    });
    EXPECT_TRUE(in.key_down(Key::G));
    EXPECT_TRUE(in.key_up(Key::G));
    EXPECT_FALSE(in.key(Key::G));
}

TEST_F(InputTest, MoveTakesLettersAndArrowsAndNeverExceedsOne) {
    struct Case {
        std::vector<Key> keys;
        Vec2 want;
    } cases[] = {
        {{Key::W}, {0, 1}},
        {{Key::Down}, {0, -1}},
        {{Key::A, Key::Left}, {-1, 0}},
        {{Key::W, Key::D}, {0.70710677f, 0.70710677f}},
        {{Key::W, Key::S}, {0, 0}},
    };
    for (const Case& c : cases) {
        frame([&](Input& i) {
            for (int k = 0; k < int(Key::Count); ++k) i.set_key(Key(k), false);
            for (Key k : c.keys) i.set_key(k, true);
        });
        EXPECT_NEAR(in.move().x, c.want.x, 1e-5);
        EXPECT_NEAR(in.move().y, c.want.y, 1e-5);
    }
}

TEST_F(InputTest, LookIsThisFramesMotionAndSprintIsLeftShift) {
    frame([](Input& i) {
        i.add_mouse_motion({3, -2});
        i.add_mouse_motion({1, 0});
        i.set_key(Key::LeftShift, true);
    });
    EXPECT_EQ(in.look(), Vec2(4, -2));
    EXPECT_TRUE(in.sprint());
    frame();
    EXPECT_EQ(in.look(), Vec2(0));
    EXPECT_TRUE(in.sprint());
    EXPECT_EQ(in.control_scheme(), "KeyboardMouse");
}

TEST_F(InputTest, SpaceJumpsInTheNextFrameUnlessTheDialogClaimedIt) {
    frame([](Input& i) { i.set_key(Key::Space, true); });
    EXPECT_FALSE(in.jump());
    frame();
    EXPECT_TRUE(in.jump());
    frame();
    EXPECT_FALSE(in.jump());  // holding is one jump

    frame([](Input& i) { i.set_key(Key::Space, false); });
    frame([](Input& i) { i.set_key(Key::Space, true); });
    in.claim_key(Key::Space);  // the dialog advanced a line with this press
    frame();
    EXPECT_FALSE(in.jump());
    EXPECT_TRUE(in.key(Key::Space));  // the key itself still reads as held

    // A tap claimed in its own frame: no jump either; the next unclaimed press jumps again.
    frame([](Input& i) {
        i.set_key(Key::Space, false);
        i.set_key(Key::Space, true);
        i.set_key(Key::Space, false);
    });
    in.claim_key(Key::Space);
    frame([](Input& i) { i.set_key(Key::Space, true); });
    EXPECT_FALSE(in.jump());
    frame();
    EXPECT_TRUE(in.jump());
}

TEST_F(InputTest, EndedTouchesLeaveTheListAndBeganOnesBecomeStationary) {
    frame([](Input& i) {
        i.set_touches({Touch{0, {10, 10}, {0, 0}, TouchPhase::Began}, Touch{1, {50, 50}, {0, 0}, TouchPhase::Ended}});
    });
    ASSERT_EQ(in.touches().size(), 2u);
    frame();
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].id, 0);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
}

TEST(PadInput, TheDeadZoneSilencesARestingStickAndStretchesTheRest) {
    struct Case {
        Vec2 raw, want;
    } cases[] = {
        {{0, 0}, {0, 0}},
        {{0.15f, -0.1f}, {0, 0}},      // a worn stick at rest
        {{0.2f, 0}, {0, 0}},           // the zone's edge is still rest
        {{0.6f, 0}, {0.5f, 0}},        // halfway from the edge to the end
        {{0, -1}, {0, -1}},            // full over
        {{0.6f, 0.8f}, {0.6f, 0.8f}},  // full over on a slant keeps its direction
        {{1, 1}, {0.70710677f, 0.70710677f}},  // a square gate's corner is no faster
    };
    for (const Case& c : cases) {
        const Vec2 got = Input::dead_zone(c.raw);
        EXPECT_NEAR(got.x, c.want.x, 1e-5f) << c.raw.x << "," << c.raw.y;
        EXPECT_NEAR(got.y, c.want.y, 1e-5f) << c.raw.x << "," << c.raw.y;
    }
}

TEST_F(InputTest, TheLeftStickWalksWhereNoKeyDoesAndItsYCountsUp) {
    frame([](Input& i) {
        i.set_pad_axis(int(PadAxis::LeftX), 0.1f);  // resting a little off centre
        i.set_pad_axis(int(PadAxis::LeftY), 0.08f);
    });
    EXPECT_EQ(in.move(), Vec2(0));
    frame([](Input& i) {
        i.set_pad_axis(int(PadAxis::LeftX), 0.0f);
        i.set_pad_axis(int(PadAxis::LeftY), -1.0f);  // pushed away from the player
    });
    EXPECT_NEAR(in.move().x, 0, 1e-6f);
    EXPECT_NEAR(in.move().y, 1, 1e-6f);
    frame([](Input& i) { i.set_key(Key::S, true); });  // a key held wins over the stick
    EXPECT_EQ(in.move(), Vec2(0, -1));
    frame([](Input& i) {
        i.set_key(Key::S, false);
        i.set_pad_axis(int(PadAxis::RightX), 0.6f);
    });
    EXPECT_NEAR(in.right_stick().x, 0.5f, 1e-5f);
    EXPECT_EQ(in.look(), Vec2(0));  // the look action stays the mouse's
    frame([](Input& i) { i.set_pad_button(int(PadButton::LeftStick), true); });
    EXPECT_TRUE(in.sprint());
}

TEST_F(InputTest, APadPressLastsOneFrameAndOnceClaimedCountsForNothingElse) {
    frame([](Input& i) { i.set_pad_button(int(PadButton::A), true); });
    EXPECT_TRUE(in.pad_pressed(PadButton::A));
    in.claim_pad(PadButton::A);
    EXPECT_FALSE(in.pad_pressed(PadButton::A));
    EXPECT_TRUE(in.pad_button(PadButton::A));
    frame([](Input& i) { i.set_pad_button(int(PadButton::A), true); });  // still held: no new press
    EXPECT_FALSE(in.pad_button_down(PadButton::A));
    frame([](Input& i) {
        i.set_pad_button(int(PadButton::A), false);
        i.set_pad_button(int(PadButton::A), true);
    });
    EXPECT_TRUE(in.pad_pressed(PadButton::A));  // a new press, unclaimed
}

// A controller that comes and goes, through the same feed a window's events take.
TEST(PadInput, AControllerGoingLetsGoOfItsButtonsAndSticksForOneLostFrame) {
    Input in;
    InputFeed feed;
    auto deliver = [&](InputEvent::Kind kind, const char* name, bool down, float value = 0) {
        InputEvent e;
        e.kind = kind;
        e.name = name;
        e.down = down;
        e.value = value;
        feed.deliver(e, 1.0, in);
    };
    in.begin_frame();
    deliver(InputEvent::Kind::Controller, "", true);
    deliver(InputEvent::Kind::Controller, "", true);
    deliver(InputEvent::Kind::Pad, "a", true);
    deliver(InputEvent::Kind::Axis, "leftx", false, -0.9f);
    EXPECT_EQ(in.pads(), 2);
    EXPECT_EQ(in.control_scheme(), Input::kGamepad);
    EXPECT_TRUE(in.pad_button(PadButton::A));
    EXPECT_FALSE(in.pad_lost());

    in.begin_frame();
    deliver(InputEvent::Kind::Controller, "", false);
    EXPECT_EQ(in.pads(), 1);
    EXPECT_TRUE(in.pad_lost());
    EXPECT_FALSE(in.pad_button(PadButton::A));
    EXPECT_EQ(in.move(), Vec2(0));
    EXPECT_EQ(in.control_scheme(), Input::kGamepad);  // one is left
    in.begin_frame();
    EXPECT_FALSE(in.pad_lost());

    deliver(InputEvent::Kind::Controller, "", false);
    deliver(InputEvent::Kind::Controller, "", false);  // told twice: never below none
    EXPECT_EQ(in.pads(), 0);
    EXPECT_EQ(in.control_scheme(), Input::kKeyboardMouse);  // the hints name the keys again
}

TEST(PadInput, TheSchemeIsTheDeviceUsedLastAndARestingStickIsNoUse) {
    Input in;
    InputFeed feed;
    InputEvent axis;
    axis.kind = InputEvent::Kind::Axis;
    axis.name = "rightx";
    axis.value = 0.3f;
    feed.deliver(axis, 0, in);
    EXPECT_EQ(in.control_scheme(), Input::kKeyboardMouse);
    axis.value = -0.7f;
    feed.deliver(axis, 0, in);
    EXPECT_EQ(in.control_scheme(), Input::kGamepad);
    InputEvent mouse;
    mouse.kind = InputEvent::Kind::Mouse;
    mouse.motion = Vec2(3, 0);
    feed.deliver(mouse, 0, in);
    EXPECT_EQ(in.control_scheme(), Input::kKeyboardMouse);
    InputEvent pad;
    pad.kind = InputEvent::Kind::Pad;
    pad.name = "start";
    pad.down = true;
    feed.deliver(pad, 0, in);
    EXPECT_EQ(in.control_scheme(), Input::kGamepad);
    EXPECT_TRUE(in.pad_button(PadButton::Start));
}
