/*
 * Builds two complete first-person players at the same start point, one for the desktop and one
 * for handhelds, and returns pointers to their parts. Each has a body, a walking controller, a
 * catcher for falls, an eye-height camera and a looping footstep source. Both are tagged as the
 * player and neither is switched off here. The handheld rig borrows the footstep clip that the
 * desktop rig loads, so the desktop one is built first.
 */
#include "scenes/PlayerRigs.h"

#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/PlayerInput.h"
#include "platform/physics/CharacterController.h"
#include "platform/Layers.h"
#include "platform/render/Camera.h"
#include "player/CharacterControl.h"
#include "player/FallCatcher.h"
#include "player/FirstPersonController.h"
#include "player/FirstPersonInputs.h"
#include "player/MobileInput.h"
#include "scenes/Props.h"
#include "scenes/SceneContent.h"

namespace kamar {

// Adds the lens both rigs share, so a change here alters the view on desktop and handheld alike.
Camera& player_camera(GameObject& o) {
    Camera& cam = o.add<Camera>();
    cam.field_of_view = 62;
    // On a phone held upright the room still spreads across the screen, not a slit of it.
    cam.min_horizontal_fov = 50;
    // Well inside the body's 0.25 radius, so a wall the player stands against is not cut open by
    // the near plane.
    cam.near_clip = 0.05f;
    cam.far_clip = 40;
    cam.background = {0.01f, 0.01f, 0.03f, 1};
    cam.set_depth(0);
    return cam;
}

namespace {

void desktop_rig(Scene& s, SceneContent& c, Vec3 start, PlayerRigs& r) {
    GameObject& pc = make_point(s, "PlayerGame_PC", nullptr, start);
    r.PlayerGame_PC = &pc;
    pc.set_tag("Player");
    CharacterController& body = pc.add<CharacterController>();
    r.pc_body = &body;
    body.radius = 0.25f;
    body.height = 1.15f;
    // The capsule spans 0.6 ± 0.575, from 0.025 to 1.175 above the object's origin, so `start` is
    // a point at floor level.
    body.center = {0, 0.6f, 0};
    pc.add<PlayerInput>();
    r.pc_inputs = &pc.add<FirstPersonInputs>();
    FirstPersonController& fpc = pc.add<FirstPersonController>();
    r.fpc = &fpc;
    FallCatcher& catcher = pc.add<FallCatcher>();
    catcher.home = start;
    catcher.desktop_walker = &fpc;
    r.PlayerCameraRoot = &make_point(s, "PlayerCameraRoot", &pc, {0, kEyeHeight, 0});
    r.Camera_PC = &make_point(s, "Camera_PC", r.PlayerCameraRoot, {0, 0, 0});
    r.Camera_PC->set_tag("MainCamera");
    r.camera_PC = &player_camera(*r.Camera_PC);
    // The controller is given the root and not the camera; the camera sits at the root's origin as
    // its child and follows it.
    fpc.CameraTarget = r.PlayerCameraRoot;
    fpc.GroundLayers = layer_bit(kDefaultLayer);
    // A ball at the feet, just reaching below them: on the floor or a step, not in the air.
    fpc.GroundedOffset = -0.15f;
    // With its centre 0.15 above the feet, the ball reaches 0.05 below them.
    fpc.GroundedRadius = 0.2f;
    fpc.MoveSpeed = 2.0f;
    fpc.SprintSpeed = 4.0f;
    fpc.TopClamp = 70.0f;
    fpc.BottomClamp = -70.0f;
    fpc.suara_langkah = c.clip("suara_langkah");
    fpc.audio_s_melangkah = &s.create("audio_s_melangkah", &pc).add<AudioSource>();
    fpc.audio_s_melangkah->clip = fpc.suara_langkah;
    fpc.audio_s_melangkah->loop = true;
    fpc.audio_s_melangkah->play_on_awake = true;
}

void handheld_rig(Scene& s, Vec3 start, AudioClip* steps, PlayerRigs& r) {
    GameObject& hp = make_point(s, "PlayerGame_HP", nullptr, start);
    r.PlayerGame_HP = &hp;
    hp.set_tag("Player");
    CharacterController& body = hp.add<CharacterController>();
    r.hp_body = &body;
    FallCatcher& catcher = hp.add<FallCatcher>();
    catcher.home = start;
    // The same capsule as the desktop body, so both players fit through the same gaps; change the
    // two together.
    body.radius = 0.25f;
    body.height = 1.15f;
    body.center = {0, 0.6f, 0};
    CharacterControl& cc = hp.add<CharacterControl>();
    r.cc = &cc;
    catcher.handheld_walker = &cc;
    r.mobile = &hp.add<MobileInput>();
    // The camera hangs straight from the body, with no root between them, and the controller gets
    // the camera object itself.
    r.Camera_HP = &make_point(s, "Camera_HP", &hp, {0, kEyeHeight, 0});
    r.camera_HP = &player_camera(*r.Camera_HP);
    cc.playerCamera = r.Camera_HP;
    cc.gravity = 20.0f;
    cc.lookXLimit = 60.0f;
    cc.audio_s_melangkah = &s.create("audio_s_melangkah_HP", &hp).add<AudioSource>();
    cc.audio_s_melangkah->clip = steps;
    cc.audio_s_melangkah->loop = true;
}

}  // namespace

PlayerRigs build_player_rigs(Scene& s, SceneContent& c, Vec3 start) {
    PlayerRigs r;
    // Must run first: the next call reads the clip through `r.fpc`, which is set in here.
    desktop_rig(s, c, start, r);
    handheld_rig(s, start, r.fpc->suara_langkah, r);
    return r;
}

}  // namespace kamar
