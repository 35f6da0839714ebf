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

// A bone the clip holds still is not set again each frame (what hangs on it need not be worked
// out again), yet one moved by anything else gets its pose back in the next frame; a state added
// while nothing is set is tried at once.
TEST(Animator, AHeldBoneIsLeftAloneButTakenBackAndALaterStateIsTried) {
    Rig r;
    r.f.frames(2);
    ASSERT_EQ(r.state(), "rest");
    const std::uint64_t held = r.arm->transform().pose_serial();
    r.f.frames(5);
    EXPECT_EQ(r.arm->transform().pose_serial(), held);
    r.arm->transform().set_local_position(Vec3(0, 9, 0));
    r.arm->transform().set_local_rotation(quat_from_euler({0, 30, 0}));
    r.f.frames(1);
    EXPECT_FLOAT_EQ(r.y(), 0);
    EXPECT_NEAR(angle_between(r.arm->transform().local_rotation(), Quat(1, 0, 0, 0)), 0, 1e-4);
    r.anim->set_integer("aksi", 42);  // no state for it: the current one goes on
    r.f.frames(3);
    ASSERT_EQ(r.state(), "rest");
    r.anim->add_state({"wave", {{"aksi", 42}}, hold("wave", 3), 0});
    r.f.frames(1);
    EXPECT_EQ(r.state(), "wave");
    EXPECT_FLOAT_EQ(r.y(), 3);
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
        float limit = 90, pitch_limit = 35, pitch_at_limit = 1;
    } cases[] = {
        {{4, 3, 4}, 45, 27.94f},     // up and to the right, within the limits
        {{-3, 1, 3}, -45, 13.26f},   // a little up, to the left
        {{0, 9, 1}, 0, 35},          // nearly straight above: the nod stops at its limit
        {{2, -1, 2}, 45, -19.47f},   // down and to the right
        // A neck turned far aside nods less: at the yaw limit only `pitch_at_limit` of the nod
        // is left, half way there half of what it loses; facing the target it nods fully.
        {{0, 9, 1}, 0, 30, 60, 30, 0.4f},
        {{1, 9, 1.732f}, 30, 21, 60, 30, 0.4f},  // 30° aside: 30 × (1 - 0.5 × 0.6)
        {{9, 9, 0}, 60, 12, 60, 30, 0.4f},       // 90° aside, turned to its limit: 30 × 0.4
        {{9, -9, 0}, 60, -12, 60, 30, 0.4f},     // the same looking down
    };
    for (const Case& c : cases) {
        AimRig r;
        r.aim->limit_degrees = c.limit;
        r.aim->pitch_limit_degrees = c.pitch_limit;
        r.aim->pitch_at_limit = c.pitch_at_limit;
        r.target->transform().set_position(c.target);
        r.aim->set_weight(1);
        r.f.frames(1);
        const Vec3 f = r.head->transform().forward();
        EXPECT_NEAR(r.yaw(), c.yaw, 0.05f) << c.target.x;
        EXPECT_NEAR(glm::degrees(std::asin(f.y)), c.up, 0.05f) << c.target.x;
        EXPECT_NEAR(r.head->transform().right().y, 0, 1e-4f) << "the head rolled for " << c.target.x;
    }
}

// Several aims on one head, as a rig has one per target: handing the weight from one to another,
// or from a state to the next, leaves nothing of the last aim behind, on the head or the spine.
TEST(HeadAim, HandingTheWeightOnOrChangingStateLeavesNoOldTurnBehind) {
    AimRig r;
    GameObject* left = nullptr;
    GameObject* chest = nullptr;
    HeadAim* second = nullptr;
    Animator* anim = r.head->transform().parent()->game_object().get<Animator>();
    // A spine between the body and the head, posed by two states that differ only in its lift.
    chest = &r.f.engine.scene()->create("chest", &r.head->transform().parent()->game_object());
    r.head->transform().set_parent(&chest->transform(), false);
    left = &r.f.engine.scene()->create("left");
    left->transform().set_position({-4, 0, 4});
    second = &anim->add_head_aim(&r.head->transform(), &left->transform());
    for (HeadAim* a : {r.aim, second}) {
        a->spine = &chest->transform();
        a->limit_degrees = 90;
    }
    auto a_pose = std::make_shared<AnimationClip>("a");
    a_pose->key("chest", 0, Vec3(0));
    auto b_pose = std::make_shared<AnimationClip>("b");
    b_pose->key("chest", 0, Vec3(0, 0.1f, 0));
    anim->add_state({"b", {{"aksi", 1}}, b_pose, 0.5f});
    anim->add_state({"a", {}, a_pose, 0.5f});
    auto yaw = [](GameObject* o) {
        const Vec3 f = o->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    };

    second->set_weight(1);  // left, at 45°: the spine takes 0.4 of it
    r.f.frames(3);
    EXPECT_NEAR(yaw(r.head), -45, 0.05f);
    EXPECT_NEAR(yaw(chest), -18, 0.05f);
    second->set_weight(0);
    r.aim->set_weight(1);  // right, at 90°: the spine stops at its limit of 30
    r.f.frames(3);
    EXPECT_NEAR(yaw(r.head), 90, 0.05f);
    EXPECT_NEAR(yaw(chest), 30, 0.05f);
    anim->set_integer("aksi", 1);  // a new state blends from the pose, not from the turned spine
    r.f.frames(1);
    EXPECT_NEAR(yaw(chest), 30, 0.05f);
    EXPECT_NEAR(yaw(r.head), 90, 0.05f);
    r.aim->set_weight(0);
    r.f.frames(1);
    EXPECT_NEAR(yaw(r.head), 0, 1e-3f);
    EXPECT_NEAR(yaw(chest), 0, 1e-3f);
}

// Far aside, the shoulders turn first: the spine takes its share up to its limit, the neck the
// rest; with the weight back at 0 both return to their pose.
TEST(HeadAim, ASpineTakesItsShareOfTheTurnAndTheNeckTheRest) {
    struct Case {
        Vec3 target;
        float spine, head;  // degrees each ends turned right, in the world
    } cases[] = {
        {{4, 0.5f, 4}, 18, 45},     // 45° aside: 0.4 of it below the neck
        {{4, 0.5f, 0}, 30, 90},     // 90°: the spine stops at its limit, the neck reaches the rest
        {{-1, 0.5f, -4}, -30, -105},  // behind on the left: both at their limits
    };
    for (const Case& c : cases) {
        Fixture f;
        AnimationSystem system{f.engine};
        GameObject *chest = nullptr, *head = nullptr;
        HeadAim* aim = nullptr;
        f.load("t", [&](Scene& s) {
            GameObject& body = s.create("body");
            chest = &s.create("chest", &body);
            head = &s.create("head", chest);
            head->transform().set_local_position({0, 0.5f, 0});
            GameObject& target = s.create("target");
            target.transform().set_position(c.target);
            aim = &body.add<Animator>().add_head_aim(&head->transform(), &target.transform());
            aim->limit_degrees = 75;
            aim->spine = &chest->transform();
        });
        auto yaw = [](GameObject* o) {
            const Vec3 fw = o->transform().forward();
            return glm::degrees(std::atan2(fw.x, fw.z));
        };
        aim->set_weight(1);
        f.frames(3);  // no clip poses them: the turn does not add up
        EXPECT_NEAR(yaw(chest), c.spine, 0.05f) << c.target.x;
        EXPECT_NEAR(yaw(head), c.head, 0.05f) << c.target.x;
        EXPECT_NEAR(head->transform().right().y, 0, 1e-4f) << c.target.x;
        aim->set_weight(0);
        f.frames(1);
        EXPECT_NEAR(yaw(chest), 0, 1e-3f) << c.target.x;
        EXPECT_NEAR(yaw(head), 0, 1e-3f) << c.target.x;
    }
}

}  // namespace
}  // namespace kamar
