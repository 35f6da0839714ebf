// The window backend turns SDL's events into Input: keys, the mouse, fingers, and on a desktop
// playing as a handheld the mouse as a finger.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "platform/Engine.h"
#include "platform/SdlBackend.h"

using namespace kamar;

namespace {

struct SdlInputTest : ::testing::Test {
    std::unique_ptr<SdlBackend> backend;
    SavedStore store;
    std::unique_ptr<Engine> engine;

    void open(DeviceKind device) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        backend = SdlBackend::create("input test", 640, 360, error);
        ASSERT_TRUE(backend) << error;
        EngineOptions o;
        o.device = device;
        engine = std::make_unique<Engine>(*backend, store, o);
        backend->attach(*engine);
        engine->set_target_frame_rate(0);
        engine->add_scene("t", [](Scene&) {});
        engine->load_scene_now("t");
    }
    void TearDown() override {
        engine.reset();
        backend.reset();
    }
    static void key(SDL_Scancode sc, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        SDL_PushEvent(&e);
    }
    static void button(int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void motion(int x, int y, int dx, int dy, bool held) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        e.motion.state = held ? SDL_BUTTON_LMASK : 0;
        SDL_PushEvent(&e);
    }
    Input& in() { return engine->input(); }
};

}  // namespace

TEST_F(SdlInputTest, KeysAndTheMouseArriveAsTheGameReadsThem) {
    open(DeviceKind::Desktop);
    key(SDL_SCANCODE_SPACE, true);
    key(SDL_SCANCODE_LSHIFT, true);
    motion(100, 50, 4, 3, false);  // 3 px down on screen is 3 down for the look
    engine->step();
    EXPECT_TRUE(in().key_down(Key::Space));
    EXPECT_TRUE(in().sprint());
    EXPECT_EQ(in().look(), Vec2(4, -3));
    EXPECT_EQ(in().mouse_position(), Vec2(100, 360 - 50));  // origin bottom left
    key(SDL_SCANCODE_SPACE, false);
    button(100, 50, true);
    engine->step();
    EXPECT_TRUE(in().key_up(Key::Space));
    EXPECT_TRUE(in().mouse_button_down(0));
    EXPECT_TRUE(in().touches().empty());
    EXPECT_EQ(in().control_scheme(), "KeyboardMouse");
}

TEST_F(SdlInputTest, OnAHandheldTheMouseIsFingerZero) {
    open(DeviceKind::Handheld);
    button(10, 350, true);
    engine->step();
    ASSERT_EQ(in().touches().size(), 1u);
    EXPECT_EQ(in().touches()[0].id, 0);
    EXPECT_EQ(in().touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(in().touches()[0].position, Vec2(10, 10));
    EXPECT_FALSE(in().mouse_button(0));  // the mouse itself points at nothing
    motion(30, 340, 20, -10, true);
    engine->step();
    ASSERT_EQ(in().touches().size(), 1u);
    EXPECT_EQ(in().touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(in().touches()[0].delta, Vec2(20, 10));
    button(30, 340, false);
    engine->step();
    ASSERT_EQ(in().touches().size(), 1u);
    EXPECT_EQ(in().touches()[0].phase, TouchPhase::Ended);
    engine->step();
    EXPECT_TRUE(in().touches().empty());
    EXPECT_EQ(in().control_scheme(), "Touch");
}

TEST_F(SdlInputTest, LosingTheFocusReleasesWhatWasHeld) {
    open(DeviceKind::Desktop);
    key(SDL_SCANCODE_W, true);
    engine->step();
    EXPECT_TRUE(in().key(Key::W));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    engine->step();
    EXPECT_FALSE(in().key(Key::W));
    EXPECT_EQ(in().move(), Vec2(0));
}
