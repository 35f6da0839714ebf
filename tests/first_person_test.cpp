#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "common/SavedSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/PlayerInput.h"
#include "platform/physics/CharacterController.h"
#include "player/FirstPersonController.h"
#include "player/FirstPersonInputs.h"
#include "scene_fixture.h"
#include "tests/support/temp_dir.h"

using namespace kamar;
using kamar::testing::make_room;
using kamar::testing::SceneFixture;

namespace {

constexpr int kPlayerLayer = 8;

// The desktop rig on the fixture room's floor: mover, input record, per-player input and
// controller on one object, the camera pivot as its child, and a footstep source.
struct Rig : SceneFixture {
    explicit Rig(int fps = 60, Vec3 start = Vec3(0, 0.01f, 0)) : SceneFixture(DeviceKind::Desktop, fps) {
        store.set_int(saved::mouse_sensitivity, 25);
        load([this, start](Scene& s) {
            make_room(s);
            GameObject& player = s.create("PlayerGame_PC");
            player.set_layer(kPlayerLayer);
            player.transform().set_position(start);
            player.add<CharacterController>();
            inputs = &player.add<FirstPersonInputs>();
            player.add<PlayerInput>();
            fpc = &player.add<FirstPersonController>();
            fpc->GroundLayers = layer_bit(kDefaultLayer);
            target = &s.create("CameraTarget", &player);
            target->transform().set_local_position(Vec3(0, 1.375f, 0));
            fpc->CameraTarget = target;
            GameObject& steps = s.create("audio_s_melangkah");
            footsteps = &steps.add<AudioSource>();
            footsteps->clip = &clip;
            footsteps->loop = true;
            fpc->audio_s_melangkah = footsteps;
        });
    }
    Transform& body() { return fpc->transform(); }

    AudioClip clip{"langkah", 1.0};
    FirstPersonInputs* inputs = nullptr;
    FirstPersonController* fpc = nullptr;
    GameObject* target = nullptr;
    AudioSource* footsteps = nullptr;
};

bool three_decimals(float v) { return std::abs(v * 1000.0f - std::nearbyint(v * 1000.0f)) < 1e-3f; }

}  // namespace

TEST(FirstPersonController, StartsSilentWithTheSavedLookSpeed) {
    const kamar::testing::TempDir dir;
    const std::string path = dir.file("trace.jsonl");
    SceneFixture f;
    ASSERT_TRUE(f.engine.trace().open(path));
    f.store.set_int(saved::mouse_sensitivity, 50);
    FirstPersonController* fpc = nullptr;
    AudioSource* steps = nullptr;
    f.load([&](Scene& s) {
        GameObject& p = s.create("player");
        p.add<CharacterController>();
        p.add<FirstPersonInputs>();
        p.add<PlayerInput>();
        fpc = &p.add<FirstPersonController>();
        fpc->CameraTarget = &s.create("CameraTarget", &p);
        steps = &s.create("audio_s_melangkah").add<AudioSource>();
        fpc->audio_s_melangkah = steps;
        s.create("Main Camera").set_tag("MainCamera");
    });
    EXPECT_FLOAT_EQ(fpc->kec_mousenya, 2.0f);
    EXPECT_FLOAT_EQ(fpc->RotationSpeed, 2.0f);
    EXPECT_FALSE(steps->enabled());
    ASSERT_NE(fpc->_mainCamera, nullptr);
    EXPECT_EQ(fpc->_mainCamera->name(), "Main Camera");
    EXPECT_FLOAT_EQ(fpc->_jumpTimeoutDelta, fpc->JumpTimeout);
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_NE(all.str().find("\"value\":\"kec mouse:2\""), std::string::npos);
    std::remove(path.c_str());
}

// At 64 frames a second and a change rate of 1 the first step is exactly target / 64: 4 gives
// 0.0625 and 12 gives 0.1875, both halfway between two thousandths.
TEST(FirstPersonController, EasedSpeedIsRoundedToThousandthsWithHalvesToEven) {
    struct Case {
        bool sprint;
        float expected;
    };
    for (const Case c : {Case{false, 0.062f}, Case{true, 0.188f}}) {
        Rig rig(64);
        rig.fpc->SpeedChangeRate = 1;
        rig.fpc->SprintSpeed = 12;
        rig.input().set_key(Key::W, true);
        rig.input().set_key(Key::LeftShift, c.sprint);
        rig.frames(1);
        EXPECT_FLOAT_EQ(rig.fpc->_speed, c.expected) << "sprint " << c.sprint;
        for (int i = 0; i < 20; ++i) {
            rig.frames(1);
            EXPECT_TRUE(three_decimals(rig.fpc->_speed)) << rig.fpc->_speed;
        }
    }
}

TEST(FirstPersonController, ReachesTheTargetAndStopsFootstepsAtOnceWhenInputStops) {
    Rig rig;
    rig.input().set_key(Key::W, true);
    rig.frames(60);
    EXPECT_FLOAT_EQ(rig.fpc->_speed, 4.0f);  // within 0.1 of the target: the target itself
    EXPECT_TRUE(rig.footsteps->enabled());
    EXPECT_GT(rig.body().position().z, 2.0f);
    rig.input().set_key(Key::W, false);
    rig.frames(1);
    EXPECT_FALSE(rig.footsteps->enabled());
    EXPECT_GT(rig.fpc->_speed, 0.0f);  // easing down
    EXPECT_LT(rig.fpc->_speed, 4.0f);
}

TEST(FirstPersonController, SprintWithoutMovementGoesNowhereSilently) {
    Rig rig;
    rig.input().set_key(Key::LeftShift, true);
    rig.frames(30);
    EXPECT_FALSE(rig.footsteps->enabled());
    EXPECT_NEAR(rig.body().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rig.body().position().z, 0.0f, 1e-4f);
}

TEST(FirstPersonController, FootstepPitchAndVolumeFollowTheExactTargetSpeed) {
    struct Case {
        float speed, pitch, volume;
    };
    // Pitch 0.9 and volume 0.8 beforehand: speeds not in the table keep them.
    for (const Case c : {Case{1, 0.35f, 0.5f}, Case{2, 0.75f, 0.8f}, Case{3, 0.9f, 0.8f}, Case{4, 1.0f, 0.8f},
                         Case{5, 0.9f, 0.8f}, Case{6, 1.25f, 0.8f}}) {
        Rig rig;
        rig.footsteps->set_pitch(0.9f);
        rig.footsteps->set_volume(0.8f);
        rig.fpc->MoveSpeed = c.speed;
        rig.input().set_key(Key::D, true);
        rig.frames(1);
        EXPECT_TRUE(rig.footsteps->enabled()) << c.speed;
        EXPECT_FLOAT_EQ(rig.footsteps->pitch(), c.pitch) << c.speed;
        EXPECT_FLOAT_EQ(rig.footsteps->volume(), c.volume) << c.speed;
    }
    // The volume set at speed 1 stays at the other speeds.
    Rig rig;
    rig.fpc->MoveSpeed = 1;
    rig.input().set_key(Key::W, true);
    rig.frames(1);
    rig.fpc->MoveSpeed = 6;
    rig.frames(1);
    EXPECT_FLOAT_EQ(rig.footsteps->pitch(), 1.25f);
    EXPECT_FLOAT_EQ(rig.footsteps->volume(), 0.5f);
}

TEST(FirstPersonController, FootstepsStaySilentAfterScenarioEight) {
    for (const int scenario : {8, 9}) {
        Rig rig;
        rig.store.set_int(saved::id_skenario, scenario);
        rig.input().set_key(Key::W, true);
        rig.frames(3);
        EXPECT_EQ(rig.footsteps->enabled(), scenario <= 8) << scenario;
        EXPECT_FLOAT_EQ(rig.footsteps->pitch(), 1.0f);  // the pitch follows the speed all the same
    }
}

TEST(FirstPersonController, AJumpWaitsForTheCoolDownWhileHeld) {
    Rig rig;
    rig.frames(2);
    ASSERT_TRUE(rig.fpc->Grounded);
    rig.fpc->_jumpTimeoutDelta = rig.fpc->JumpTimeout;  // as just after landing
    rig.input().set_key(Key::Space, true);
    int jumped_at = 0;
    for (int i = 1; i <= 20 && !jumped_at; ++i) {
        rig.frames(1);
        if (rig.fpc->_verticalVelocity > 0) jumped_at = i;
    }
    // 0.1 s of cool-down at 60 frames runs out with the sixth frame (give or take the rounding
    // of the frame time): the jump comes right after it, not before.
    EXPECT_GE(jumped_at, 7);
    EXPECT_LE(jumped_at, 8);
    rig.frames(10);
    EXPECT_GT(rig.body().position().y, 0.5f);
    EXPECT_FALSE(rig.fpc->Grounded);
}

TEST(FirstPersonController, AJumpPressedInTheAirIsDropped) {
    Rig rig(60, Vec3(0, 3, 0));
    rig.frames(2);
    ASSERT_FALSE(rig.fpc->Grounded);
    rig.input().set_key(Key::Space, true);  // held through the landing
    rig.frames(1);
    EXPECT_FALSE(rig.inputs->jump);
    bool rose = false;
    for (int i = 0; i < 120; ++i) {
        rig.frames(1);
        rose = rose || rig.fpc->_verticalVelocity > 0;
    }
    EXPECT_FALSE(rose);
    EXPECT_TRUE(rig.fpc->Grounded);
    EXPECT_LT(rig.fpc->_jumpTimeoutDelta, 0.0f);  // the cool-down ran out on the ground, unused
    EXPECT_NEAR(rig.body().position().y, 0.0f, 0.02f);
    // Let go and press again: now it jumps.
    rig.input().set_key(Key::Space, false);
    rig.frames(1);
    rig.input().set_key(Key::Space, true);
    rig.frames(1);
    EXPECT_GT(rig.fpc->_verticalVelocity, 0.0f);
}

TEST(FirstPersonController, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    for (const Case c : {Case{-370, -90, 90, -10}, Case{370, -90, 90, 10}, Case{-800, -90, 90, -90},
                         Case{100, -90, 90, 90}, Case{-100, -90, 90, -90}, Case{45, -90, 90, 45},
                         Case{60, -55, 55, 55}, Case{-60, -55, 55, -55}}) {
        EXPECT_FLOAT_EQ(FirstPersonController::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
}

TEST(FirstPersonController, PitchIsHeldAtTheClampsAndPulledInsideNewOnes) {
    Rig rig;
    rig.feed([](Input& in) { in.add_mouse_motion(Vec2(0, -500)); });  // far down
    rig.frames(1);
    EXPECT_FLOAT_EQ(rig.fpc->_cameraTargetPitch, 90.0f);
    EXPECT_NEAR(glm::degrees(glm::angle(rig.target->transform().local_rotation())), 90.0f, 1e-3f);
    rig.fpc->TopClamp = 55;
    rig.fpc->BottomClamp = -55;
    rig.frames(1);  // no look input: nothing changes
    EXPECT_FLOAT_EQ(rig.fpc->_cameraTargetPitch, 90.0f);
    rig.feed([](Input& in) { in.add_mouse_motion(Vec2(0, 1)); });  // a little up
    rig.frames(1);
    EXPECT_FLOAT_EQ(rig.fpc->_cameraTargetPitch, 55.0f);
}

TEST(FirstPersonController, LookBelowTheThresholdDoesNotTurnAndOtherSchemesScaleByFrameTime) {
    Rig rig;
    const Quat before = rig.body().rotation();
    rig.feed([](Input& in) { in.add_mouse_motion(Vec2(0.05f, 0.05f)); });
    rig.frames(1);
    EXPECT_EQ(rig.body().rotation(), before);
    EXPECT_FLOAT_EQ(rig.fpc->_cameraTargetPitch, 0.0f);

    rig.feed([](Input& in) { in.add_mouse_motion(Vec2(10, 0)); });  // RotationSpeed 1 from the saved 25
    rig.frames(1);
    EXPECT_FLOAT_EQ(rig.fpc->_rotationVelocity, 10.0f);
    EXPECT_NEAR(rig.body().euler_angles().y, 10.0f, 1e-3f);

    rig.input().set_control_scheme("Gamepad");
    rig.feed([](Input& in) { in.add_mouse_motion(Vec2(60, 0)); });
    rig.frames(1);
    EXPECT_NEAR(rig.fpc->_rotationVelocity, 1.0f, 1e-4f);  // 60 × 1 × 1/60
}

TEST(FirstPersonController, BisaGerakBringsBackLookingButNeverWalking) {
    Rig rig;
    rig.fpc->bisa_gerak(false);
    EXPECT_FLOAT_EQ(rig.fpc->RotationSpeed, 0.0f);
    rig.fpc->bisa_gerak(true);
    EXPECT_FLOAT_EQ(rig.fpc->MoveSpeed, 0.0f);
    EXPECT_FLOAT_EQ(rig.fpc->SprintSpeed, 0.0f);
    EXPECT_FLOAT_EQ(rig.fpc->RotationSpeed, rig.fpc->kec_mousenya);
    EXPECT_FLOAT_EQ(rig.fpc->RotationSpeed, 1.0f);
    rig.input().set_key(Key::W, true);
    rig.input().set_key(Key::LeftShift, true);
    rig.frames(30);
    EXPECT_NEAR(rig.body().position().z, 0.0f, 1e-4f);
    EXPECT_FALSE(rig.footsteps->enabled());  // target speed 0
}

TEST(FirstPersonInputs, FocusChangesApplyTheCursorStateExceptWhilePaused) {
    Rig rig;
    Input& in = rig.input();
    in.cursor_lock = CursorLock::None;
    rig.feed([](Input& in) { in.set_focus(false); });
    rig.frames(1);
    EXPECT_EQ(in.cursor_lock, CursorLock::Locked);  // cursorLocked is true
    rig.inputs->cursorLocked = false;
    rig.feed([](Input& in) { in.set_focus(true); });
    rig.frames(1);
    EXPECT_EQ(in.cursor_lock, CursorLock::None);
    rig.frames(1);  // no change of focus: nothing applied
    rig.inputs->cursorLocked = true;
    rig.engine.set_time_scale(0);
    in.cursor_lock = CursorLock::Confined;
    rig.feed([](Input& in) { in.set_focus(false); });
    rig.frames(1);
    EXPECT_EQ(in.cursor_lock, CursorLock::Confined);
}

TEST(FirstPersonController, TheGroundSphereReachesBelowTheFeetOnTheGroundLayersOnly) {
    struct Case {
        float height;
        LayerMask ground;
        bool grounded;
    };
    // Radius 0.5 centred 0.14 above the feet: it reaches 0.36 below them.
    for (const Case c : {Case{0.01f, layer_bit(kDefaultLayer), true}, Case{0.3f, layer_bit(kDefaultLayer), true},
                         Case{0.45f, layer_bit(kDefaultLayer), false}, Case{0.01f, layer_bit(5), false}}) {
        Rig rig(60, Vec3(0, c.height, 0));
        rig.fpc->GroundLayers = c.ground;
        rig.frames(1);
        EXPECT_EQ(rig.fpc->Grounded, c.grounded) << c.height;
    }
}

// The right stick turns the view at a rate: the sensitivity scales it, and the invert option
// turns its pitch the other way (and only its pitch).
TEST(FirstPersonController, TheRightStickTurnsAtTheSensitivityAndInvertFlipsItsPitch) {
    struct Case {
        int sensitivity, invert;
        Vec2 stick;  // SDL's axes: y down
        float yaw, pitch;
    } cases[] = {
        {25, 0, {1, 0}, 2.5f, 0},       // 150 degrees a second at 1/60 s
        {50, 0, {1, 0}, 5.0f, 0},       // twice the sensitivity, twice the turn
        {25, 0, {0, -1}, 0, -2.5f},     // pushed up looks up (pitch counts down)
        {25, 1, {0, -1}, 0, 2.5f},      // inverted: pushed up looks down
        {25, 1, {-1, 0}, -2.5f, 0},     // invert leaves the turn alone
        {25, 0, {0.6f, 0}, 0.625f, 0},  // half over past the dead zone: a quarter of the rate
        {25, 0, {0.15f, 0.1f}, 0, 0},   // a stick at rest turns nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sensitivity) + " invert " + std::to_string(c.invert) + " stick " +
                     std::to_string(c.stick.x) + "," + std::to_string(c.stick.y));
        Rig rig;
        rig.store.set_int(saved::mouse_sensitivity, c.sensitivity);
        rig.fpc->load_database();
        rig.store.set_int(saved::invert_look, c.invert);
        rig.feed([&](Input& in) {
            in.set_control_scheme(Input::kGamepad);
            in.set_pad_axis(int(PadAxis::RightX), c.stick.x);
            in.set_pad_axis(int(PadAxis::RightY), c.stick.y);
        });
        rig.frames(1);
        EXPECT_NEAR(rig.fpc->_rotationVelocity, c.yaw, 1e-4f);
        EXPECT_NEAR(rig.fpc->_cameraTargetPitch, c.pitch, 1e-4f);
    }
}

// Invert look turns the vertical look the other way, for the mouse and for the right stick
// alike, and leaves the turn left and right as it was; a change of the option counts from the
// next frame, with no restart.
TEST(FirstPersonInputs, InvertLookFlipsTheVerticalLookOfTheMouseAndTheStickOnly) {
    struct Case {
        const char* device;
        bool pad;
        Vec2 motion;  // mouse motion (y up), or the stick (SDL's axes: y down)
        float yaw, pitch;  // the look it gives with invert off (pitch counts down)
    } cases[] = {
        {"mouse up", false, {0, 10}, 0, -10},
        {"mouse right and down", false, {6, -4}, 6, 4},
        {"stick up", true, {0, -1}, 0, -2.5f},
        {"stick right and down", true, {1, 1}, 2.5f * 0.7071f, 2.5f * 0.7071f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        auto look = [&c](Rig& rig) {
            rig.feed([&c](Input& in) {
                if (c.pad) {
                    in.set_control_scheme(Input::kGamepad);
                    in.set_pad_axis(int(PadAxis::RightX), c.motion.x);
                    in.set_pad_axis(int(PadAxis::RightY), c.motion.y);
                } else {
                    in.add_mouse_motion(c.motion);
                }
            });
            rig.frames(1);
        };
        for (int invert : {0, 1}) {
            Rig rig;
            rig.store.set_int(saved::invert_look, invert);
            look(rig);
            EXPECT_NEAR(rig.fpc->_rotationVelocity, c.yaw, 1e-3f) << "invert " << invert;
            EXPECT_NEAR(rig.fpc->_cameraTargetPitch, invert ? -c.pitch : c.pitch, 1e-3f) << "invert " << invert;
        }
        // Turned on in the middle of a run: the same look the other way undoes the first.
        Rig rig;
        look(rig);
        const float pitch = rig.fpc->_cameraTargetPitch;
        ASSERT_NEAR(pitch, c.pitch, 1e-3f);
        rig.store.set_int(saved::invert_look, 1);
        if (c.pad) rig.feed([](Input& in) { in.set_pad_axis(int(PadAxis::RightX), 0), in.set_pad_axis(int(PadAxis::RightY), 0); });
        look(rig);
        EXPECT_NEAR(rig.fpc->_cameraTargetPitch, 0.0f, 1e-3f);
    }
}
