/*
 * Drives a handheld player's touch controls through a small scene and checks where walking and
 * looking end up. A test sends pointer events straight to the stick or the look area and puts
 * fingers or the mouse into the input; running frames then lets the bridge pass both on to the
 * controller, which moves the body and tilts the camera. Where the bridge would get in the way, a
 * test writes the controller's axes itself and calls its update with no frame in between. The two
 * canMove flags are static and outlive a test, so the rig raises them before it loads its scene.
 */
#include <gtest/gtest.h>

#include "common/SavedSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/CharacterControl.h"
#include "player/FixedTouchField.h"
#include "player/MobileInput.h"
#include "player/sc_JoyStick.h"
#include "scene_fixture.h"

using namespace kamar;
using kamar::testing::make_room;
using kamar::testing::SceneFixture;

namespace {

const Vec2 kScreen(1920, 1080);           // the canvas's reference size: one pixel, one unit
// With the size below, the stick covers x 150 to 450 and y 130 to 370, so an offset of more than
// 150 across or 120 up or down lies outside it.
const Vec2 kStickCentre(300, 250);        // the stick: 300 × 240 at the bottom left
const Vec2 kStickSize(300, 240);

// The event carries the full reference screen, so its position counts in canvas units with no
// scaling.
PointerEventData at(Vec2 position, int id = 0) { return PointerEventData{position, id, kScreen}; }

// The handheld rig: stick and look area on a canvas, mover and bridge on the player object.
struct HandheldRig : SceneFixture {
    explicit HandheldRig(Vec3 start = Vec3(0, 0.01f, 0)) : SceneFixture(DeviceKind::Handheld) {
        sc_JoyStick::canMove = true;
        CharacterControl::canMove = true;
        load([this, start](Scene& s) {
            make_room(s);
            GameObject& canvas = s.create("Canvas");
            canvas.add<Canvas>();
            canvas.add<RectTransform>().stretch();
            GameObject& stick = s.create("analog", &canvas);
            stick.add<RectTransform>().place(Vec2(0, 0), kStickSize, kStickCentre);
            stick.add<Image>();
            joy = &stick.add<sc_JoyStick>();
            knob = &s.create("knob", &stick);
            // Anchored at the middle of the stick, so an anchored position of zero is the knob at
            // rest.
            knob->add<RectTransform>().place(Vec2(0.5f), Vec2(80));
            knob->add<Image>();
            GameObject& area = s.create("TouchScreen", &canvas);
            area.add<RectTransform>().place(Vec2(0.75f, 0.5f), Vec2(900, 1080));
            field = &area.add<FixedTouchField>();

            GameObject& player = s.create("PlayerGame_HP");
            player.transform().set_position(start);
            player.add<CharacterController>();
            MobileInput& bridge = player.add<MobileInput>();
            bridge.joyStick = joy;
            bridge.TouchField = field;
            control = &player.add<CharacterControl>();
            camera = &s.create("Camera_HP", &player);
            camera->transform().set_local_position(Vec3(0, 1.6f, 0));
            control->playerCamera = camera;
        });
    }
    Vec2 knob_position() const { return knob->get<RectTransform>()->anchored_position; }
    Transform& body() { return control->transform(); }
    // The camera's pitch in degrees, negative looking up.
    float pitch() const {
        // Euler angles read back from 0 to 360: a camera tilted 2.5 degrees up gives 357.5, which
        // becomes -2.5 here.
        const float x = camera->transform().local_euler_angles().x;
        return x > 180 ? x - 360 : x;
    }

    // Not owned: the objects belong to the scene, and the pointers are set while it is built,
    // before a test body uses them.
    sc_JoyStick* joy = nullptr;
    GameObject* knob = nullptr;
    FixedTouchField* field = nullptr;
    CharacterControl* control = nullptr;
    GameObject* camera = nullptr;
};

}  // namespace

TEST(ScreenPoint, LandsInTheRectanglesLocalFrameAtAnyWindowSize) {
    HandheldRig rig;
    const RectTransform& rect = *rig.joy->game_object().get<RectTransform>();
    Vec2 local(0);
    // The local point is measured from the middle of the stick: pixel (330, 230) is 30 to the
    // right of (300, 250) and 20 below it.
    ASSERT_TRUE(screen_point_to_local_point(rect, kStickCentre + Vec2(30, -20), kScreen, local));
    EXPECT_NEAR(local.x, 30, 1e-3f);
    EXPECT_NEAR(local.y, -20, 1e-3f);
    // Half the window: half the pixels for the same place on the canvas.
    ASSERT_TRUE(screen_point_to_local_point(rect, (kStickCentre + Vec2(30, -20)) * 0.5f, kScreen * 0.5f, local));
    // Pixel (165, 115) of a 960 × 540 window is again (330, 230) on the canvas.
    EXPECT_NEAR(local.x, 30, 1e-2f);
    EXPECT_NEAR(local.y, -20, 1e-2f);
}

TEST(JoyStick, DirectionIsClampedToLengthOneAndTheKnobStaysWithinAThird) {
    HandheldRig rig;
    // Each offset is past the rim. The last is only just so, at -302/300 and 242/240 of the half
    // size, which as a vector is about 1.42 long and still has to be cut to 1.
    for (const Vec2 offset : {Vec2(1000, 0), Vec2(0, -700), Vec2(400, 400), Vec2(-151, 121)}) {
        rig.joy->on_drag(at(kStickCentre + offset));
        EXPECT_NEAR(glm::length(rig.joy->InputDirection), 1.0f, 1e-5f) << offset.x << "," << offset.y;
        EXPECT_EQ(rig.joy->InputDirection.z, 0.0f);
        // A direction of length one moves the knob by a third of the stick's size, so at most 100
        // across and 80 up or down.
        EXPECT_LE(std::abs(rig.knob_position().x), kStickSize.x / 3 + 1e-3f);
        EXPECT_LE(std::abs(rig.knob_position().y), kStickSize.y / 3 + 1e-3f);
    }
    // Inside the rim the direction is twice the point over the size.
    rig.joy->on_drag(at(kStickCentre + Vec2(30, -36)));
    // 2 × 30 / 300 is 0.2 and 2 × -36 / 240 is -0.3; the knob then sits at (20, -24).
    EXPECT_NEAR(rig.joy->InputDirection.x, 0.2f, 1e-5f);
    EXPECT_NEAR(rig.joy->InputDirection.y, -0.3f, 1e-5f);
    EXPECT_NEAR(rig.knob_position().x, 0.2f * 100, 1e-3f);
    EXPECT_NEAR(rig.knob_position().y, -0.3f * 80, 1e-3f);
}

TEST(JoyStick, APressOffCentreWalksAtOnceAndReleaseStopsWalkingButNotFalling) {
    // Two units up, so that the player is still in the air after all the frames below and a fall
    // can be told from a walk.
    HandheldRig rig(Vec3(0, 2, 0));
    rig.frames(1);
    rig.joy->on_pointer_down(at(kStickCentre + Vec2(0, 75)));  // no drag
    // 2 × 75 / 240: the press alone sets the direction, without waiting for a drag.
    EXPECT_NEAR(rig.joy->InputDirection.y, 0.625f, 1e-5f);
    rig.frames(10);
    const Vec3 walked = rig.body().position();
    EXPECT_GT(walked.z, 0.1f);
    rig.joy->on_pointer_up(at(kStickCentre + Vec2(0, 75)));
    EXPECT_EQ(rig.joy->InputDirection, Vec3(0));
    EXPECT_EQ(rig.knob_position(), Vec2(0));
    rig.frames(10);
    // Sideways motion ends with the stick, while the fall carries on from frame to frame.
    EXPECT_NEAR(rig.body().position().z, walked.z, 1e-4f);
    EXPECT_LT(rig.body().position().y, walked.y);  // still falling
}

TEST(JoyStick, BisaGerakFalseLetsGoAndTheNextFrameReArmsIt) {
    HandheldRig rig;
    rig.joy->on_drag(at(kStickCentre + Vec2(100, 0)));
    rig.joy->bisa_gerak(true);  // nothing
    EXPECT_GT(rig.joy->InputDirection.x, 0.0f);
    // Lets go as a lifted finger would, and also lowers the static flag.
    rig.joy->bisa_gerak(false);
    EXPECT_EQ(rig.joy->InputDirection, Vec3(0));
    EXPECT_EQ(rig.knob_position(), Vec2(0));
    EXPECT_FALSE(sc_JoyStick::canMove);
    // Hidden (as during a dialog) the stick does not serve the request; shown again it does.
    rig.joy->game_object().set_active(false);
    // An inactive stick gets no update, and it is the stick's own update that raises the flag
    // again, so these frames leave it down.
    rig.frames(2);
    EXPECT_FALSE(sc_JoyStick::canMove);
    rig.joy->game_object().set_active(true);
    rig.frames(1);
    EXPECT_TRUE(sc_JoyStick::canMove);
}

TEST(FixedTouchField, ARestingFingerGivesNoDeltaAndTenPixelsUpTiltsTheCameraUp) {
    HandheldRig rig;
    rig.control->lookSpeed = 0.25f;
    const Vec2 finger(1500, 500);
    // The touch and the pointer event below share the id 7, which is how the look area finds its
    // finger in the touch list.
    rig.feed([&](Input& in) { in.set_touches({Touch{7, finger, Vec2(0), TouchPhase::Began}}); });
    rig.field->on_pointer_down(at(finger, 7));
    rig.frames(3);
    EXPECT_EQ(rig.field->TouchDist, Vec2(0));
    EXPECT_NEAR(rig.pitch(), 0.0f, 1e-3f);
    rig.feed([&](Input& in) { in.set_touches({Touch{7, finger + Vec2(0, 10), Vec2(0, 10), TouchPhase::Moved}}); });
    rig.frames(2);  // the bridge may hand it over a frame late
    // 10 pixels × 0.25 is 2.5 degrees, negative because looking up is. Two frames have run, so
    // this also shows that the movement is applied once and not once a frame.
    EXPECT_NEAR(rig.pitch(), -2.5f, 1e-3f);
    rig.field->on_pointer_up(at(finger, 7));
    rig.frames(1);
    EXPECT_EQ(rig.field->TouchDist, Vec2(0));
}

// Invert look on a touch screen: a finger moving up looks down instead, and one moving sideways
// turns the same way as before.
TEST(FixedTouchField, InvertLookTurnsTheFingersVerticalLookTheOtherWay) {
    for (int invert : {0, 1}) {
        SCOPED_TRACE(invert);
        HandheldRig rig;
        // Stored after the rig is built, so the setting has to be looked up later than that to
        // have an effect.
        rig.store.set_int(saved::invert_look, invert);
        rig.control->lookSpeed = 0.25f;
        const Vec2 finger(1500, 500);
        rig.feed([&](Input& in) { in.set_touches({Touch{7, finger, Vec2(0), TouchPhase::Began}}); });
        rig.field->on_pointer_down(at(finger, 7));
        rig.frames(3);
        rig.feed([&](Input& in) { in.set_touches({Touch{7, finger + Vec2(8, 10), Vec2(8, 10), TouchPhase::Moved}}); });
        rig.frames(2);
        EXPECT_NEAR(rig.pitch(), invert ? 2.5f : -2.5f, 1e-3f);
        // 8 pixels × 0.25 is 2 degrees to the right in both passes: only the vertical part changes
        // sign.
        EXPECT_NEAR(rig.body().euler_angles().y, 2.0f, 1e-3f);
    }
}

TEST(FixedTouchField, APointerThatIsNoCurrentTouchFollowsTheMouse) {
    HandheldRig rig;
    rig.input().set_mouse_position(Vec2(1000, 400));
    // No touch has the id -1, so the mouse is followed from the press position: (1012, 395) less
    // (1000, 400) is (12, -5).
    rig.field->on_pointer_down(at(Vec2(1000, 400), -1));
    rig.input().set_mouse_position(Vec2(1012, 395));
    rig.frames(1);
    EXPECT_EQ(rig.field->TouchDist, Vec2(12, -5));
    // An id past the end of the touch list is the mouse as well.
    rig.field->on_pointer_down(at(Vec2(1012, 395), 3));
    rig.input().set_mouse_position(Vec2(1010, 395));
    rig.frames(1);
    EXPECT_EQ(rig.field->TouchDist, Vec2(-2, 0));
}

TEST(CharacterControl, PitchStaysWithinFortyFiveDegreesAndTurnsAreNotScaledByFrameTime) {
    HandheldRig rig;
    rig.frames(1);
    rig.control->LookAxis = Vec2(0, 1000);  // written straight in: the bridge is left out
    // Called directly, because a frame would let the bridge overwrite LookAxis with what the look
    // area reports. The axis times lookSpeed would be 2000 degrees up, and is held at -45.
    rig.control->update();
    EXPECT_FLOAT_EQ(rig.control->rotationX, -45.0f);
    rig.control->LookAxis = Vec2(0, -5000);
    rig.control->update();
    EXPECT_FLOAT_EQ(rig.control->rotationX, 45.0f);
    EXPECT_NEAR(rig.pitch(), 45.0f, 1e-3f);
    rig.control->LookAxis = Vec2(10, 0);  // lookSpeed 2: 20 degrees
    rig.control->update();
    EXPECT_NEAR(rig.body().euler_angles().y, 20.0f, 1e-3f);
}

TEST(CharacterControl, WithCanMoveFalseItNeitherWalksNorTurnsButFalls) {
    HandheldRig rig(Vec3(0, 3, 0));
    rig.frames(1);
    CharacterControl::canMove = false;
    // Stick and finger both ask for movement here, so a body that stays put is held by the flag
    // and not by idle controls.
    rig.joy->on_drag(at(kStickCentre + Vec2(0, 200)));
    rig.feed([](Input& in) { in.set_touches({Touch{0, Vec2(1500, 500), Vec2(0), TouchPhase::Began}}); });
    rig.field->on_pointer_down(at(Vec2(1400, 500), 0));  // the finger has moved 100 px
    rig.frames(10);
    EXPECT_NEAR(rig.body().position().z, 0.0f, 1e-4f);
    EXPECT_NEAR(rig.body().euler_angles().y, 0.0f, 1e-3f);
    EXPECT_LT(rig.body().position().y, 2.8f);
    EXPECT_LT(rig.control->moveDirection.y, 0.0f);
    CharacterControl::canMove = true;
}

TEST(CharacterControl, StartSpeedsShiftRunsAndTheRunButtonSwapsWalkingSpeed) {
    HandheldRig rig;
    // The rig has no footstep sound, and the run and walk buttons change the pitch of this one.
    rig.control->audio_s_melangkah = &rig.control->game_object().add<AudioSource>();
    EXPECT_FLOAT_EQ(rig.control->walkingSpeed, 4.0f);
    EXPECT_FLOAT_EQ(rig.control->runningSpeed, 5.5f);
    rig.frames(5);  // onto the floor
    // Set after the frames, since the bridge would replace it with the idle stick's direction; the
    // updates below are direct calls for the same reason.
    rig.control->RunAxis = Vec2(0, 1);
    const float z0 = rig.body().position().z;
    rig.control->update();
    EXPECT_NEAR(rig.control->moveDirection.z, 4.0f, 1e-4f);
    rig.input().set_key(Key::LeftShift, true);
    rig.control->update();
    EXPECT_NEAR(rig.control->moveDirection.z, 5.5f, 1e-4f);
    EXPECT_GT(rig.body().position().z, z0);
    rig.input().set_key(Key::LeftShift, false);
    // The button changes walkingSpeed itself, so the player runs with no key held until
    // sedang_jalan puts 4 back.
    rig.control->sedang_lari();
    EXPECT_FLOAT_EQ(rig.control->walkingSpeed, 5.5f);
    EXPECT_FLOAT_EQ(rig.control->audio_s_melangkah->pitch(), 1.25f);
    rig.control->sedang_jalan();
    EXPECT_FLOAT_EQ(rig.control->walkingSpeed, 4.0f);
    EXPECT_FLOAT_EQ(rig.control->audio_s_melangkah->pitch(), 1.0f);
}

TEST(FixedTouchField, HiddenItLetsGoOfItsFingerAndItsDeltaAndShownAgainTurnsNothing) {
    HandheldRig rig;
    Vec2 finger(1500, 500);
    rig.feed([&](Input& in) { in.set_touches({Touch{4, finger, Vec2(0), TouchPhase::Began}}); });
    rig.field->on_pointer_down(at(finger, 4));
    rig.frames(1);
    finger += Vec2(30, 0);
    rig.feed([&](Input& in) { in.set_touches({Touch{4, finger, Vec2(30, 0), TouchPhase::Moved}}); });
    rig.frames(1);
    ASSERT_EQ(rig.field->TouchDist, Vec2(30, 0));
    // A dialog hides the look area while the finger is still moving on it.
    rig.field->game_object().set_active(false);
    // Checked before another frame runs: hiding has to clear the press and the delta at once, as a
    // hidden area gets no update to do it later.
    EXPECT_FALSE(rig.field->Pressed);
    EXPECT_EQ(rig.field->TouchDist, Vec2(0));
    // Taken after the hide, so a turn from the earlier drag is part of the baseline. A delta left
    // behind would add 30 × 2, or 60 degrees, a frame.
    const float yaw = rig.body().euler_angles().y;
    for (int i = 0; i < 10; ++i) {
        finger += Vec2(30, 0);
        rig.feed([&](Input& in) { in.set_touches({Touch{4, finger, Vec2(30, 0), TouchPhase::Moved}}); });
        rig.frames(1);
    }
    EXPECT_NEAR(rig.body().euler_angles().y, yaw, 1e-3f);
    // Shown again, the same finger goes on moving: no jump, no spin.
    rig.field->game_object().set_active(true);
    finger += Vec2(30, 0);
    rig.feed([&](Input& in) { in.set_touches({Touch{4, finger, Vec2(30, 0), TouchPhase::Moved}}); });
    // No new press was sent, and being shown does not bring the old one back, so the finger is
    // ignored until it is put down again.
    rig.frames(2);
    EXPECT_EQ(rig.field->TouchDist, Vec2(0));
    EXPECT_NEAR(rig.body().euler_angles().y, yaw, 1e-3f);
}

TEST(FixedTouchField, TheLookFingerIsFollowedByItsIdWhenTheStickFingerBelowItLifts) {
    HandheldRig rig;
    rig.control->lookSpeed = 0.25f;
    const Vec2 stick(300, 300), look(1500, 500);
    rig.feed([&](Input& in) {
        in.set_touches({Touch{0, stick, Vec2(0), TouchPhase::Began}, Touch{1, look, Vec2(0), TouchPhase::Began}});
    });
    rig.field->on_pointer_down(at(look, 1));
    rig.frames(2);
    // The stick's finger lifts: the look finger is now first in the list.
    rig.feed([&](Input& in) { in.set_touches({Touch{1, look + Vec2(8, 0), Vec2(8, 0), TouchPhase::Moved}}); });
    rig.frames(1);
    // The finger with id 1 is now at index 0. Taking the id as an index would run past the end of
    // the list and follow the mouse instead.
    EXPECT_EQ(rig.field->TouchDist, Vec2(8, 0));
    EXPECT_NEAR(rig.pitch(), 0.0f, 1e-3f);
}
