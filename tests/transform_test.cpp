#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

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

// World values kept between asks must never go stale. Each check works the world pose out
// afresh from the local values up the chain and compares it with what the transform says.
namespace {

struct Reference {
    Mat4 matrix{1.0f};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1.0f};
};

Reference reference_of(const Transform& t) {
    Reference r;
    r.matrix = glm::translate(Mat4(1.0f), t.local_position()) * glm::mat4_cast(t.local_rotation()) *
               glm::scale(Mat4(1.0f), t.local_scale());
    r.rotation = t.local_rotation();
    r.scale = t.local_scale();
    if (t.parent()) {
        const Reference up = reference_of(*t.parent());
        r.matrix = up.matrix * r.matrix;
        r.rotation = up.rotation * r.rotation;
        r.scale = up.scale * r.scale;
    }
    return r;
}

void expect_matches_reference(const Transform& t, const std::string& where) {
    SCOPED_TRACE(where + ": " + t.game_object().name());
    const Reference r = reference_of(t);
    expect_near(t.position(), Vec3(r.matrix[3]), 1e-3f);
    EXPECT_LT(angle_between(t.rotation(), glm::normalize(r.rotation)), 0.2f);  // degrees; a stale pose is off by far more
    expect_near(t.lossy_scale(), r.scale, 1e-3f);
    const Vec3 probe(0.3f, -1.2f, 2.0f);
    expect_near(t.transform_point(probe), Vec3(r.matrix * Vec4(probe, 1)), 1e-3f);
    expect_near(t.inverse_transform_point(Vec3(r.matrix * Vec4(probe, 1))), probe, 1e-3f);
}

}  // namespace

TEST(TransformCache, AChildAskedBeforeItsParentMovedFollowsTheMove) {
    Fixture f;
    GameObject *parent = nullptr, *child = nullptr, *grandchild = nullptr;
    f.load("t", [&](Scene& s) {
        parent = &s.create("parent");
        child = &s.create("child", parent);
        grandchild = &s.create("grandchild", child);
    });
    child->transform().set_local_position({0, 0, 1});
    grandchild->transform().set_local_position({1, 0, 0});
    expect_near(grandchild->transform().position(), {1, 0, 1});  // asked: now kept
    // Each kind of change of the parent reaches the grandchild it was asked of before.
    parent->transform().set_local_position({0, 5, 0});
    expect_near(grandchild->transform().position(), {1, 5, 1});
    parent->transform().set_local_euler_angles({0, 90, 0});
    expect_near(grandchild->transform().position(), {1, 5, -1});
    expect_near(grandchild->transform().forward(), {1, 0, 0});
    parent->transform().set_local_scale({2, 2, 2});
    expect_near(grandchild->transform().position(), {2, 5, -2});
    expect_near(grandchild->transform().lossy_scale(), {2, 2, 2});
    parent->transform().set_rotation(Quat(1, 0, 0, 0));
    expect_near(grandchild->transform().position(), {2, 5, 2});
    parent->transform().set_position({0, 0, 0});
    expect_near(grandchild->transform().position(), {2, 0, 2});
    // The inverse too: a point of the world in the grandchild's frame.
    expect_near(grandchild->transform().inverse_transform_point({2, 0, 2}), {0, 0, 0});
    parent->transform().translate({1, 0, 0});
    expect_near(grandchild->transform().inverse_transform_point({3, 0, 2}), {0, 0, 0});
    expect_matches_reference(child->transform(), "after the moves");
    expect_matches_reference(grandchild->transform(), "after the moves");
}

TEST(TransformCache, ReparentingTakesTheNewParentsPose) {
    Fixture f;
    GameObject *a = nullptr, *b = nullptr, *child = nullptr;
    f.load("t", [&](Scene& s) {
        a = &s.create("a");
        b = &s.create("b");
        child = &s.create("child", a);
    });
    a->transform().set_position({10, 0, 0});
    b->transform().set_position({0, 0, -10});
    b->transform().set_euler_angles({0, 180, 0});
    child->transform().set_local_position({1, 0, 0});
    expect_near(child->transform().position(), {11, 0, 0});
    // Local pose kept: the child lands in b's frame.
    child->transform().set_parent(&b->transform(), false);
    expect_near(child->transform().position(), {-1, 0, -10});
    expect_near(child->transform().forward(), {0, 0, -1});
    // Moving the old parent no longer moves it; moving the new one does.
    a->transform().set_position({50, 0, 0});
    expect_near(child->transform().position(), {-1, 0, -10});
    b->transform().set_position({0, 3, -10});
    expect_near(child->transform().position(), {-1, 3, -10});
    // World pose kept: it stays where it is, and follows a from then on.
    child->transform().set_parent(&a->transform(), true);
    expect_near(child->transform().position(), {-1, 3, -10});
    a->transform().translate({0, 1, 0});
    expect_near(child->transform().position(), {-1, 4, -10});
    child->transform().set_parent(nullptr);
    a->transform().translate({0, 1, 0});
    expect_near(child->transform().position(), {-1, 4, -10});
}

// A long chain with branches, changed at random places in random ways, asked at random places
// in between: every object agrees with the pose worked out afresh, every time.
TEST(TransformCache, ADeepTreeChangedAndAskedInAnyOrderNeverGoesStale) {
    Fixture f;
    std::vector<GameObject*> objects;
    f.load("t", [&](Scene& s) {
        for (int i = 0; i < 24; ++i) {
            // A chain of 16, then branches hanging off it.
            GameObject* parent = i == 0 ? nullptr : objects[size_t(i < 16 ? i - 1 : (i * 7) % 16)];
            std::string name = "o";  // appended, not "o" + ...: g++ 12 warns falsely on that at -O2
            name += std::to_string(i);
            objects.push_back(&s.create(name, parent));
        }
    });
    std::mt19937 rng(7);
    auto pick = [&] { return objects[std::uniform_int_distribution<size_t>(0, objects.size() - 1)(rng)]; };
    auto value = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int step = 0; step < 400; ++step) {
        Transform& t = pick()->transform();
        switch (step % 7) {
            case 0: t.set_local_position({value(-1, 1), value(-1, 1), value(-1, 1)}); break;
            case 1: t.set_local_euler_angles({value(-30, 30), value(0, 360), value(-30, 30)}); break;
            case 2: t.set_local_scale({value(0.8f, 1.2f), value(0.8f, 1.2f), value(0.8f, 1.2f)}); break;
            case 3: t.set_position({value(-3, 3), value(-3, 3), value(-3, 3)}); break;
            case 4: t.rotate({0, value(-20, 20), 0}); break;
            case 5: t.set_parent(&pick()->transform(), step % 2 == 0); break;  // loops are refused
            case 6: t.look_at({value(-5, 5), value(-5, 5), value(-5, 5)}); break;
        }
        // Ask a few objects (so their values are kept), and now and then check them all.
        for (int k = 0; k < 3; ++k) (void)pick()->transform().local_to_world();
        if (step % 25 == 0)
            for (GameObject* o : objects) expect_matches_reference(o->transform(), "step " + std::to_string(step));
    }
    for (GameObject* o : objects) expect_matches_reference(o->transform(), "at the end");
}
