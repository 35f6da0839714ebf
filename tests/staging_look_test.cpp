/*
 * Checks that a look component turns the player's body towards a target at a given speed, keeps it
 * level, and stops on request. It also checks that giving movement back ends the look and sets the
 * controller's pitch limits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/GameObject.h"
#include "player/FirstPersonController.h"
#include "staging/sc_player_melihat_target.h"
#include "tests/support/fixture.h"

namespace kamar {
namespace {

// Zero means facing +z and positive angles turn towards +x, so a target at x = -5 lies at -90
// degrees.
float yaw_of(const Transform& t) {
    const Vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST(PlayerLooksAtTarget, TurnsTheBodyLevelTowardsTheTargetUntilStopped) {
    testing::Fixture f;
    sc_player_melihat_target* look = nullptr;
    GameObject *body = nullptr, *target = nullptr;
    FirstPersonController* controller = nullptr;
    f.load("t", [&](Scene& s) {
        body = &s.create("PlayerCapsule");
        look = &body->add<sc_player_melihat_target>();
        target = &s.create("target_noleh");
        target->transform().set_position({-5, 3, 0});  // to the left and above
        GameObject& rig = s.create("rig");
        rig.set_active(false);
        controller = &rig.add<FirstPersonController>();
        look->personController = controller;
    });
    look->melihat_target(target, 2);
    f.frames(1);
    // One frame of 1/60 s at speed 2 covers 2/60 of the 90 degrees, which is 3 degrees.
    EXPECT_NEAR(yaw_of(body->transform()), -90 * 2.0f / 60, 0.05);
    f.frames(300);
    EXPECT_NEAR(yaw_of(body->transform()), -90, 0.1);
    EXPECT_NEAR(body->transform().forward().y, 0, 1e-5);  // level: the height is dropped

    look->stop_melihat_target();
    // The target jumps to the opposite side, so a look that was still running would swing the body
    // away from -90.
    target->transform().set_position({5, 0, 0});
    f.frames(30);
    EXPECT_NEAR(yaw_of(body->transform()), -90, 0.1);

    look->melihat_target(target, 2);
    look->bisa_gerak_lg();
    EXPECT_FALSE(look->nengok);
    EXPECT_FLOAT_EQ(controller->TopClamp, 55);
    EXPECT_FLOAT_EQ(controller->BottomClamp, -55);
}

}  // namespace
}  // namespace kamar
