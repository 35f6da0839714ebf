#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "support/fixture.h"

using namespace kamar;
using kamar::testing::Fixture;

namespace {
void expect_near(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(Euler, AxesFollowTheGameConventions) {
    // Positive X looks down, positive Y turns right, forward is +Z.
    expect_near(quat_from_euler({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0});
    expect_near(quat_from_euler({90, 0, 0}) * Vec3(0, 0, 1), {0, -1, 0});
    expect_near(quat_from_euler({0, 0, 90}) * Vec3(1, 0, 0), {0, 1, 0});
}

TEST(Euler, ReadsBackWhatWasSetInZeroTo360) {
    const Vec3 cases[] = {{10, 20, 30}, {-30, 0, 0}, {0, -90, 0}, {45, 270, 5}, {80, 10, 0}, {0, 0, 0}};
    for (Vec3 e : cases) {
        const Vec3 back = euler_from_quat(quat_from_euler(e));
        const Quat a = quat_from_euler(e), b = quat_from_euler(back);
        EXPECT_LT(angle_between(a, b), 0.01f) << e.x << "," << e.y << "," << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    EXPECT_NEAR(euler_from_quat(quat_from_euler({-30, 0, 0})).x, 330.0f, 1e-3f);
}

TEST(Transform, ParentingKeepsTheWorldPoseAndChildrenFollow) {
    Fixture f;
    GameObject *parent = nullptr, *child = nullptr;
    f.load("t", [&](Scene& s) {
        parent = &s.create("parent");
        child = &s.create("child");
    });
    parent->transform().set_position({1, 2, 3});
    parent->transform().set_euler_angles({0, 90, 0});
    parent->transform().set_local_scale({2, 2, 2});
    child->transform().set_position({5, 0, 0});
    child->transform().set_parent(&parent->transform());
    expect_near(child->transform().position(), {5, 0, 0});
    expect_near(child->transform().lossy_scale(), {1, 1, 1});
    expect_near(child->transform().forward(), {0, 0, 1});
    // Local position is in the parent's rotated and scaled frame.
    expect_near(child->transform().local_position(), {1.5f, -1, 2});

    // Turning the parent half round carries the child with it.
    parent->transform().set_position({0, 0, 0});
    parent->transform().set_euler_angles({0, 180, 0});
    expect_near(child->transform().position(), {-3, -2, -4});
    expect_near(child->transform().forward(), {1, 0, 0});
    expect_near(child->transform().right(), {0, 0, -1});

    child->transform().set_parent(nullptr);
    expect_near(child->transform().position(), {-3, -2, -4});
    expect_near(child->transform().forward(), {1, 0, 0});
    expect_near(child->transform().lossy_scale(), {1, 1, 1});
}

TEST(Transform, WithoutKeepingTheWorldPoseTheLocalPoseStays) {
    Fixture f;
    GameObject *parent = nullptr, *child = nullptr;
    f.load("t", [&](Scene& s) {
        parent = &s.create("parent");
        child = &s.create("child");
    });
    parent->transform().set_position({10, 0, 0});
    child->transform().set_local_position({1, 0, 0});
    child->transform().set_parent(&parent->transform(), false);
    expect_near(child->transform().position(), {11, 0, 0});
    EXPECT_EQ(parent->transform().find_child("child"), &child->transform());
}

TEST(Transform, RefusesLoops) {
    Fixture f;
    GameObject *a = nullptr, *b = nullptr;
    f.load("t", [&](Scene& s) {
        a = &s.create("a");
        b = &s.create("b", a);
    });
    a->transform().set_parent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST(Transform, LookAtFacesTheTarget) {
    Fixture f;
    GameObject* o = nullptr;
    f.load("t", [&](Scene& s) { o = &s.create("o"); });
    o->transform().set_position({0, 0, 0});
    o->transform().look_at({0, 0, -5});
    expect_near(o->transform().forward(), {0, 0, -1});
    o->transform().look_at({3, 0, 0});
    expect_near(o->transform().forward(), {1, 0, 0});
    expect_near(o->transform().up(), {0, 1, 0});
}
