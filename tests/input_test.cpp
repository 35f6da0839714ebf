// Keys held and pressed, the actions, and the rule that a claimed Space press is no jump.
#include <gtest/gtest.h>

#include "platform/Engine.h"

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
