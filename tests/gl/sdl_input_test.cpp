// The window backend turns SDL's events into Input: keys, the mouse, fingers, and on a desktop
// playing as a handheld the mouse as a finger.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <memory>

#include "platform/Engine.h"
#include "platform/SdlBackend.h"
#include "tests/support/gl_window.h"

using namespace kamar;

namespace {

struct SdlInputTest : ::testing::Test, kamar::testing::GlWindow {
    void open(DeviceKind device) {
        EngineOptions o;
        o.device = device;
        ASSERT_TRUE(GlWindow::open("input test", 640, 360, o));
        engine->add_scene("t", [](Scene&) {});
        engine->load_scene_now("t");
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

TEST_F(SdlInputTest, F11AndAltEnterSwitchTheFullScreenBackAndForth) {
    open(DeviceKind::Desktop);
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    auto full = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
    ASSERT_FALSE(full());
    key(SDL_SCANCODE_F11, true);
    key(SDL_SCANCODE_F11, false);
    engine->step();
    EXPECT_TRUE(full());
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    e.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&e);
    engine->step();
    EXPECT_FALSE(full());
    // Enter alone is only a key.
    key(SDL_SCANCODE_RETURN, true);
    engine->step();
    EXPECT_FALSE(full());
}

// SDL's virtual joystick stands in for a pad: the real controller path from the device's
// arrival to the Input, its buttons and sticks, its rumble and its going.
namespace {

struct VirtualPad {
    static inline int rumbles = 0;
    static inline Uint16 low = 0, high = 0;
    int index = -1;

    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "virtual pad";
        desc.Rumble = [](void*, Uint16 l, Uint16 h) {
            ++rumbles;
            low = l;
            high = h;
            return 0;
        };
        index = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~VirtualPad() { detach(); }
    void detach() {
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        index = -1;
    }
    // The joystick SDL opened for the controller (its events come from it).
    static SDL_Joystick* joystick() {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickIsVirtual(i)) return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        return nullptr;
    }
};

}  // namespace

TEST_F(SdlInputTest, AVirtualPadArrivesPressesLooksRumblesAndGoesAway) {
    // An off-screen window never has the focus, and SDL keeps a pad's events from a game that
    // has none (as it should for a player's game in the background).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    open(DeviceKind::Desktop);
    VirtualPad pad;
    ASSERT_GE(pad.index, 0) << SDL_GetError();
    engine->step();
    engine->step();
    ASSERT_EQ(in().pads(), 1);
    SDL_Joystick* joy = VirtualPad::joystick();
    ASSERT_NE(joy, nullptr);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    engine->step();
    EXPECT_TRUE(in().pad_button_down(PadButton::A));
    EXPECT_NEAR(in().right_stick().x, 1.0f, 1e-4f);
    EXPECT_EQ(in().control_scheme(), "Gamepad");

    VirtualPad::rumbles = 0;
    engine->rumble_pad(0.4f, 0.3);
    EXPECT_EQ(VirtualPad::rumbles, 1);
    EXPECT_NEAR(VirtualPad::high, 0.4 * 65535, 2);
    EXPECT_LT(VirtualPad::low, VirtualPad::high);  // the soft motor leads

    pad.detach();
    engine->step();
    EXPECT_EQ(in().pads(), 0);
    EXPECT_TRUE(in().pad_lost());
    EXPECT_FALSE(in().pad_button(PadButton::A));
    EXPECT_EQ(in().right_stick(), Vec2(0));
    EXPECT_EQ(in().control_scheme(), "KeyboardMouse");
    VirtualPad::rumbles = 0;
    engine->rumble_pad(0.4f, 0.3);  // no pad: nothing to shake, nothing fails
    EXPECT_EQ(VirtualPad::rumbles, 0);
}

// SDL's controllers start in the frame after the first picture (looking through the system's
// devices would hold it back), and a pad plugged in before the game started is found then.
TEST_F(SdlInputTest, ControllersStartAfterTheFirstFrameAndFindAPadPluggedInBefore) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The virtual pad needs SDL's joysticks; the game's controllers are another subsystem.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    VirtualPad pad;
    ASSERT_GE(pad.index, 0) << SDL_GetError();
    open(DeviceKind::Desktop);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "started before the first frame";
    engine->step();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "started in the first frame";
    EXPECT_EQ(in().pads(), 0);
    engine->step();
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    ASSERT_EQ(in().pads(), 1) << "the pad plugged in before the start";
    SDL_JoystickSetVirtualButton(VirtualPad::joystick(), SDL_CONTROLLER_BUTTON_B, 1);
    engine->step();
    EXPECT_TRUE(in().pad_button_down(PadButton::B));
    pad.detach();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

// A player's gamecontrollerdb.txt beside the game's data is read at the start: its mappings for
// this system join SDL's own, those for other systems are passed over, and its broken lines are
// told in one line.
TEST_F(SdlInputTest, APlayersMappingFileServesAndItsBrokenLinesAreToldInOneLine) {
    // Made-up pads (a vendor and product no maker uses).
    const char* kOurs = "03000000fe0f0000e1aa000000000000";
    const char* kOthers = "03000000fe0f0000e2aa000000000000";
    // Beside the test program, the first place the game looks for its data.
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    std::string dir(exe, size_t(n));
    dir = dir.substr(0, dir.rfind('/')) + "/assets";
    mkdir(dir.c_str(), 0755);
    const std::string file = dir + "/gamecontrollerdb.txt";
    {
        std::ofstream out(file);
        out << "# a player's own pad\n"
            << kOurs << ",player pad,a:b3,b:b1,x:b2,y:b0,start:b6,leftx:a0,lefty:a1,platform:" << SDL_GetPlatform() << ",\n"
            << kOthers << ",other system,a:b5,platform:Windows,\n"
            << "this line is no mapping\r\n"
            << "\n"
            << "neither,is this\n";
    }
    ::testing::internal::CaptureStderr();
    open(DeviceKind::Desktop);
    engine->step();
    const std::string said = ::testing::internal::GetCapturedStderr();
    std::remove(file.c_str());
    rmdir(dir.c_str());
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("gamecontrollerdb.txt have 2 lines SDL cannot use (the first is line 4)"), std::string::npos) << said;
    char* ours = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(kOurs));
    char* others = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(kOthers));
    ASSERT_NE(ours, nullptr);
    EXPECT_NE(std::string(ours).find("player pad,a:b3"), std::string::npos) << ours;
    EXPECT_EQ(others, nullptr);
    SDL_free(ours);
    SDL_free(others);
}
