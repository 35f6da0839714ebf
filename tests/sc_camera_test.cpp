/*
 * Builds a scene with two virtual cameras and a brain, calls the switch on sc_camera, and checks
 * what it changed. The switch's direct effects are read at once, while the brain's choice of live
 * camera is read a frame later. The second half starts proses_player_jatoh on the scene's
 * scheduler and brackets the moment it enables the animator between two frame counts.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/vcam/VirtualCamera.h"
#include "staging/sc_camera.h"
#include "staging/sc_player_melihat_target.h"
#include "tests/support/fixture.h"

namespace kamar {
namespace {

TEST(LookAtCamera, SwitchingGoesLiveOverTheOthersLooksAtTheTargetAndTurnsThePlayer) {
    testing::Fixture f;
    sc_camera* cam = nullptr;
    VirtualCamera *asli = nullptr, *lihat = nullptr;
    CameraBrain* brain = nullptr;
    sc_player_melihat_target* player = nullptr;
    f.load("t", [&](Scene& s) {
        brain = &s.create("Main Camera").add<CameraBrain>();
        GameObject& a = s.create("cam_asli");
        asli = &a.add<VirtualCamera>();
        // Below the 20 that the switch gives the other camera, so that one wins once it is raised.
        asli->priority = 15;
        GameObject& b = s.create("camnya_melihat_target");
        b.transform().set_position({0, 2, 0});
        lihat = &b.add<VirtualCamera>();
        player = &s.create("PlayerCapsule").add<sc_player_melihat_target>();
        cam = &s.create("sc_camera").add<sc_camera>();
        cam->cam_asli = asli;
        cam->camnya_melihat_target = lihat;
        cam->sc_Player_Melihat_Target = player;
        cam->target_noleh = &s.create("target_noleh");
        // Kept apart from target_camera, so mixing up the player's target with the camera's would
        // fail a check.
        cam->target_noleh->transform().set_position({5, 0, 0});
        cam->target_camera = &s.create("target_camera");
        cam->target_camera->transform().set_position({0, 2, 4});
        GameObject& rig = s.create("player_anim");
        cam->anim_cc_player = &rig.add<Animator>();
        cam->anim_cc_player->set_enabled(false);
    });
    f.frames(1);
    EXPECT_EQ(brain->active(), asli);
    cam->berbicara_ke_cewek_penunggu_nenek();
    EXPECT_EQ(cam->currentCam, lihat);
    EXPECT_EQ(lihat->priority, 20);
    EXPECT_EQ(lihat->look_at, &cam->target_camera->transform());
    EXPECT_EQ(player->target, cam->target_noleh);
    EXPECT_FLOAT_EQ(player->speed_nengok, 2);
    EXPECT_TRUE(player->nengok);
    f.frames(1);
    EXPECT_EQ(brain->active(), lihat);
    // From (0, 2, 0) to the target at (0, 2, 4) the direction is +z.
    EXPECT_NEAR(glm::length(brain->transform().forward() - Vec3(0, 0, 1)), 0, 1e-4);

    f.engine.scene()->scheduler().start(cam->proses_player_jatoh());
    // Still off after 110 frames and on after 122, so the change falls between them.
    f.frames(110);
    EXPECT_FALSE(cam->anim_cc_player->enabled());
    f.frames(12);
    EXPECT_TRUE(cam->anim_cc_player->enabled());
    EXPECT_EQ(cam->anim_cc_player->get_integer("aksi"), 2);
}

}  // namespace
}  // namespace kamar
