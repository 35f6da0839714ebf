#include <gtest/gtest.h>

#include <memory>

#include "platform/GameObject.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HeadAim.h"
#include "tests/support/fixture.h"

namespace kamar {
namespace {

using testing::Fixture;

// A clip that holds the bone "arm" at one height.
std::shared_ptr<AnimationClip> hold(const char* name, float y) {
    auto c = std::make_shared<AnimationClip>(name);
    c->key("arm", 0, Vec3(0, y, 0));
    return c;
}

TEST(AnimationClip, InterpolatesBetweenKeysHoldsTheLastOrWrapsWhenLooping) {
    AnimationClip c("lift");
    c.key("arm", 0, Vec3(0), Vec3(0)).key("arm", 2, Vec3(0, 2, 0), Vec3(0, 90, 0));
    c.key_float("glow", 1, 10).key_float("glow", 3, 30);
    const auto& arm = c.bones[0];
    EXPECT_FLOAT_EQ(c.length(), 3);
    EXPECT_NEAR(c.sample(arm, 1).position.y, 1, 1e-5);
    EXPECT_NEAR(angle_between(c.sample(arm, 1).rotation, quat_from_euler({0, 45, 0})), 0, 0.01);
    EXPECT_NEAR(c.sample(arm, 2.5f).position.y, 2, 1e-5);  // past its last key
    EXPECT_FLOAT_EQ(c.sample(c.curves[0], 0), 10);          // before its first key
    EXPECT_FLOAT_EQ(c.sample(c.curves[0], 2), 20);
    EXPECT_FLOAT_EQ(c.sample(c.curves[0], 9), 30);
    c.loop = true;
    EXPECT_NEAR(c.sample(arm, 3.5f).position.y, 0.5f, 1e-5);  // 3.5 wraps to 0.5
}

struct Rig {
    Fixture f;
    AnimationSystem system{f.engine};
    Animator* anim = nullptr;
    GameObject* arm = nullptr;
    float glow = -1;

    explicit Rig(float blend = 0) {
        f.load("t", [&](Scene& s) {
            GameObject& body = s.create("body");
            arm = &s.create("arm", &body);
            anim = &body.add<Animator>();
            anim->add_state({"sing", {{"aksi", 6}, {"aksi2", 1}}, hold("sing", 6), blend});
            anim->add_state({"rest", {{"aksi", 0}}, hold("rest", 0), blend});
            anim->add_state({"walk", {{"aksi", 1}}, hold("walk", 1), blend});
            anim->add_state({"talk", {{"aksi", 6}}, hold("talk", 5), blend});
            auto flash = std::make_shared<AnimationClip>("flash");
            flash->key_float("glow", 0, 0).key_float("glow", 1, 1);
            anim->add_state({"flash", {{"aksi", 7}}, flash, blend});
            anim->bind_float("glow", [this](float v) { glow = v; });
        });
    }
    float y() const { return arm->transform().local_position().y; }
    std::string state() const { return anim->current_state() ? anim->current_state()->name : ""; }
};

TEST(Animator, ParametersChooseTheFirstMatchingStateAndAnUnknownValueKeepsTheCurrentOne) {
    Rig r;
    r.f.frames(1);
    EXPECT_EQ(r.state(), "rest");  // absent parameters read 0
    r.anim->set_integer("aksi", 1);
    r.f.frames(1);
    EXPECT_EQ(r.state(), "walk");
    EXPECT_FLOAT_EQ(r.y(), 1);
    r.anim->set_integer("aksi", 6);
    r.f.frames(1);
    EXPECT_EQ(r.state(), "talk");
    r.anim->set_integer("aksi2", 1);  // both parameters: the state listed first
    r.f.frames(1);
    EXPECT_EQ(r.state(), "sing");
    EXPECT_FLOAT_EQ(r.y(), 6);
    r.anim->set_integer("aksi", 42);
    r.f.frames(3);
    EXPECT_EQ(r.state(), "sing");
    EXPECT_FLOAT_EQ(r.y(), 6);
}

TEST(Animator, ANewStateBlendsInFromThePoseTheBonesHad) {
    Rig r(0.5f);
    r.f.frames(40);
    ASSERT_FLOAT_EQ(r.y(), 0);
    r.anim->set_integer("aksi", 6);
    r.f.frames(15);  // a quarter of a second: half way
    EXPECT_NEAR(r.y(), 2.5f, 1e-4);
    r.anim->set_integer("aksi", 1);  // changed mid-blend: from where the arm is now
    r.f.frames(15);
    EXPECT_NEAR(r.y(), (2.5f + 1) / 2, 1e-4);
    r.f.frames(30);
    EXPECT_FLOAT_EQ(r.y(), 1);
}

TEST(Animator, BoundNumbersFollowTheClipAndAPausedGameHoldsThePose) {
    Rig r;
    r.anim->set_integer("aksi", 7);
    r.f.frames(30);
    EXPECT_NEAR(r.glow, 0.5f, 1e-4);
    r.f.engine.set_time_scale(0);
    r.f.frames(30);
    EXPECT_NEAR(r.glow, 0.5f, 1e-4);
    r.f.engine.set_time_scale(1);
    r.anim->set_enabled(false);  // a disabled controller is not evaluated
    r.f.frames(10);
    EXPECT_NEAR(r.glow, 0.5f, 1e-4);
}

// A head at the origin looking along +Z, a target straight to its right.
struct AimRig {
    Fixture f;
    AnimationSystem system{f.engine};
    HeadAim* aim = nullptr;
    GameObject* head = nullptr;
    GameObject* target = nullptr;

    AimRig() {
        f.load("t", [&](Scene& s) {
            GameObject& body = s.create("body");
            head = &s.create("head", &body);
            target = &s.create("target");
            target->transform().set_position({4, 0, 0});
            aim = &body.add<Animator>().add_head_aim(&head->transform(), &target->transform());
        });
    }
    // Degrees the head has turned right from its rest.
    float yaw() {
        const Vec3 f = head->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

TEST(HeadAim, TheWeightBlendsTheHeadTowardsItsTarget) {
    AimRig r;
    r.f.frames(1);
    EXPECT_NEAR(r.yaw(), 0, 1e-3);
    r.aim->set_weight(1);
    r.f.frames(1);
    EXPECT_NEAR(r.yaw(), 90, 1e-2);
    r.f.frames(5);  // no clip poses the head: the aim does not add up
    EXPECT_NEAR(r.yaw(), 90, 1e-2);
    r.aim->set_weight(0.5f);
    r.f.frames(3);
    EXPECT_NEAR(r.yaw(), 45, 1e-2);
    r.aim->set_weight(0);
    r.f.frames(1);
    EXPECT_NEAR(r.yaw(), 0, 1e-2);  // back to its own pose
    r.aim->set_weight(7);
    EXPECT_FLOAT_EQ(r.aim->weight(), 1);
}

TEST(HeadAim, AimsFromThePoseTheClipGaveTheHeadThisFrame) {
    AimRig r;
    auto look_left = std::make_shared<AnimationClip>("look_left");
    look_left->key("head", 0, Vec3(0), Vec3(0, -30, 0));
    Animator* anim = r.head->transform().parent()->game_object().get<Animator>();
    anim->add_state({"look_left", {}, look_left, 0});
    r.aim->limit_degrees = 180;
    r.aim->set_weight(0.5f);
    r.f.frames(4);
    EXPECT_NEAR(r.yaw(), 30, 1e-2);  // half way from -30 to the target at 90
}

TEST(HeadAim, ATurnBeyondTheLimitStopsAtItAndEasingSpreadsANewWeightOverTime) {
    AimRig r;
    r.aim->limit_degrees = 60;
    r.aim->set_weight(1);
    r.f.frames(1);
    EXPECT_NEAR(r.yaw(), 60, 1e-2);

    r.aim->limit_degrees = 90;
    r.aim->set_weight(0);
    r.f.frames(1);
    r.aim->ease_seconds = 0.5f;
    r.aim->set_weight(1);
    r.f.frames(15);
    EXPECT_NEAR(r.aim->applied_weight(), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(r.aim->weight(), 1);
}

TEST(HeadAim, ATargetAsideAndAboveTurnsAndNodsTheHeadWithoutRoll) {
    struct Case {
        Vec3 target;
        float yaw, up;  // degrees the head should end at
    } cases[] = {
        {{4, 3, 4}, 45, 27.94f},     // up and to the right, within the limits
        {{-3, 1, 3}, -45, 13.26f},   // a little up, to the left
        {{0, 9, 1}, 0, 35},          // nearly straight above: the nod stops at its limit
        {{2, -1, 2}, 45, -19.47f},   // down and to the right
    };
    for (const Case& c : cases) {
        AimRig r;
        r.target->transform().set_position(c.target);
        r.aim->set_weight(1);
        r.f.frames(1);
        const Vec3 f = r.head->transform().forward();
        EXPECT_NEAR(r.yaw(), c.yaw, 0.05f) << c.target.x;
        EXPECT_NEAR(glm::degrees(std::asin(f.y)), c.up, 0.05f) << c.target.x;
        EXPECT_NEAR(r.head->transform().right().y, 0, 1e-4f) << "the head rolled for " << c.target.x;
    }
}

}  // namespace
}  // namespace kamar
