#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/physics/CharacterController.h"
#include "scene_fixture.h"

using namespace kamar;
using kamar::testing::make_box;
using kamar::testing::make_room;
using kamar::testing::SceneFixture;

namespace {

// Writes down every trigger call it gets, with the other object's name.
class TriggerLog : public Behaviour {
public:
    std::vector<std::string>* out = nullptr;
    void on_trigger_enter(GameObject& o) override { out->push_back(game_object().name() + " enter " + o.name()); }
    void on_trigger_stay(GameObject& o) override { out->push_back(game_object().name() + " stay " + o.name()); }
    void on_trigger_exit(GameObject& o) override { out->push_back(game_object().name() + " exit " + o.name()); }
};

int count(const std::vector<std::string>& v, const std::string& s) { return int(std::count(v.begin(), v.end(), s)); }

}  // namespace

TEST(Raycast, FirstHitGivesObjectTagPointAndSkipsTheIgnoreRayLayer) {
    SceneFixture f;
    Scene& s = f.load([](Scene& s) {
        make_box(s, "near", Vec3(0, 1, 3), Vec3(1), kIgnoreRaycastLayer, "dialog");
        make_box(s, "middle", Vec3(0, 1, 5), Vec3(1), 0, "komentar");
        make_box(s, "far", Vec3(0, 1, 8), Vec3(1), 0, "pemuncul");
    });
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast(s, Vec3(0, 1, 0), Vec3(0, 0, 1), hit, 20));
    EXPECT_EQ(hit.object->name(), "middle");
    EXPECT_EQ(hit.tag(), "komentar");
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    // With every layer the nearer box on the ignore-ray layer is hit.
    ASSERT_TRUE(physics::raycast(s, Vec3(0, 1, 0), Vec3(0, 0, 1), hit, 20, kAllLayers));
    EXPECT_EQ(hit.object->name(), "near");

    // Too short, no length, or no direction: nothing.
    EXPECT_FALSE(physics::raycast(s, Vec3(0, 1, 0), Vec3(0, 0, 1), hit, 4.4f));
    EXPECT_FALSE(physics::raycast(s, Vec3(0, 1, 0), Vec3(0, 0, 1), hit, 0));
    EXPECT_FALSE(physics::raycast(s, Vec3(0, 1, 0), Vec3(0), hit, 20));
    EXPECT_EQ(hit.object, nullptr);
}

TEST(Raycast, FollowsAnObjectMovedByItsTransformAndSkipsTheColliderAroundTheOrigin) {
    SceneFixture f;
    Scene& s = f.load([](Scene& s) {
        GameObject& player = s.create("player");
        player.add<CapsuleCollider>().center = Vec3(0, 1, 0);
        make_box(s, "box", Vec3(5, 1, 0), Vec3(1));
    });
    RaycastHit hit;
    // The origin lies inside the player's capsule: the ray looks out of it.
    EXPECT_FALSE(physics::raycast(s, Vec3(0, 1.5f, 0), Vec3(0, 0, 1), hit, 10));
    s.find("box")->transform().set_position(Vec3(0, 1, 4));
    ASSERT_TRUE(physics::raycast(s, Vec3(0, 1.5f, 0), Vec3(0, 0, 1), hit, 10));
    EXPECT_EQ(hit.object->name(), "box");
    // A hidden object is out of the world.
    s.find("box")->set_active(false);
    EXPECT_FALSE(physics::raycast(s, Vec3(0, 1.5f, 0), Vec3(0, 0, 1), hit, 10));
}

TEST(Raycast, FollowsMovesOfTheParentOfTheOffsetAndOfAHiddenObject) {
    SceneFixture f;
    Scene& s = f.load([](Scene& s) {
        GameObject& shelf = s.create("shelf");
        shelf.transform().set_position(Vec3(0, 1, 4));
        make_box(s, "book", Vec3(0, 1, 4), Vec3(1));
        s.find_any("book")->transform().set_parent(&shelf.transform());
    });
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast(s, Vec3(0, 1, 0), Vec3(0, 0, 1), hit, 20));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    // Only the parent moves: the child's collider goes with it.
    s.find("shelf")->transform().set_position(Vec3(0, 1, 8));
    ASSERT_TRUE(physics::raycast(s, Vec3(0, 1, 0), Vec3(0, 0, 1), hit, 20));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // Only the collider's offset changes.
    GameObject& book = *s.find("book");
    book.get<BoxCollider>()->center = Vec3(0, 0, -2);
    ASSERT_TRUE(physics::raycast(s, Vec3(0, 1, 0), Vec3(0, 0, 1), hit, 20));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    // Moved while hidden, then shown: it is found where it went.
    book.set_active(false);
    EXPECT_FALSE(physics::raycast(s, Vec3(0, 1, 0), Vec3(0, 0, 1), hit, 20));
    s.find("shelf")->transform().set_position(Vec3(0, 1, 12));
    book.set_active(true);
    ASSERT_TRUE(physics::raycast(s, Vec3(0, 1, 0), Vec3(0, 0, 1), hit, 20));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST(Raycast, TriggersFollowTheProjectSettingUnlessTheCallerSays) {
    SceneFixture f;
    Scene& s = f.load([](Scene& s) {
        make_box(s, "volume", Vec3(0, 0, 3), Vec3(1)).get<BoxCollider>()->is_trigger = true;
        make_box(s, "solid", Vec3(0, 0, 6), Vec3(1));
    });
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast(s, Vec3(0), Vec3(0, 0, 1), hit, 10));
    EXPECT_EQ(hit.object->name(), "volume");
    f.physics.queries_hit_triggers = false;
    ASSERT_TRUE(physics::raycast(s, Vec3(0), Vec3(0, 0, 1), hit, 10));
    EXPECT_EQ(hit.object->name(), "solid");
    ASSERT_TRUE(physics::raycast(s, Vec3(0), Vec3(0, 0, 1), hit, 10, kAllLayers, QueryTriggers::Collide));
    EXPECT_EQ(hit.object->name(), "volume");
}

// A question asked again while nothing changed has the answer it had; each kind of change in
// between is seen by the next one, however many times it was asked before.
TEST(Raycast, AskedAgainSeesEveryKindOfChangeInBetween) {
    struct Case {
        const char* what;
        void (*change)(GameObject& box);
    };
    const Case cases[] = {
        {"moved aside", [](GameObject& b) { b.transform().set_position(Vec3(5, 1, 4)); }},
        {"put on the ignore-ray layer", [](GameObject& b) { b.set_layer(kIgnoreRaycastLayer); }},
        {"made a trigger", [](GameObject& b) { b.get<BoxCollider>()->is_trigger = true; }},
        {"hidden", [](GameObject& b) { b.set_active(false); }},
        {"its collider switched off", [](GameObject& b) { b.get<BoxCollider>()->set_enabled(false); }},
        {"made narrower", [](GameObject& b) { b.get<BoxCollider>()->size = Vec3(0.2f, 1, 1); }},
        {"its shape moved off the ray", [](GameObject& b) { b.get<BoxCollider>()->center = Vec3(2, 0, 0); }},
        {"its parent scaled thin", [](GameObject& b) { b.transform().parent()->set_local_scale(Vec3(0.2f, 1, 1)); }},
        {"its parent hidden", [](GameObject& b) { b.transform().parent()->game_object().set_active(false); }},
        {"put under a hidden object",
         [](GameObject& b) { b.transform().set_parent(&b.scene().find_any("shelter")->transform()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFixture f;
        f.physics.queries_hit_triggers = false;
        Scene& s = f.load([](Scene& s) {
            GameObject& holder = s.create("holder");
            make_box(s, "box", Vec3(0, 1, 4), Vec3(1)).transform().set_parent(&holder.transform());
            s.create("shelter").set_active(false);
        });
        GameObject& box = *s.find("box");
        RaycastHit hit;
        const Vec3 from(0.3f, 1, 0), ahead(0, 0, 1);
        for (int frame = 0; frame < 3; ++frame) {
            f.frames(1);
            ASSERT_TRUE(physics::raycast(s, from, ahead, hit, 20));
            EXPECT_EQ(hit.object, &box);
            EXPECT_TRUE(physics::check_sphere(s, Vec3(0.3f, 1, 4), 0.1f, kAllLayers));
        }
        c.change(box);
        EXPECT_FALSE(physics::raycast(s, from, ahead, hit, 20)) << hit.object->name();
        if (c.change != cases[1].change)  // a layer of every mask still counts for the sphere
            EXPECT_FALSE(physics::check_sphere(s, Vec3(0.3f, 1, 4), 0.1f, kAllLayers));
    }
}

TEST(CheckSphere, CountsSolidsOnTheMaskAndNeverTriggers) {
    SceneFixture f;
    Scene& s = f.load([](Scene& s) {
        make_box(s, "ground", Vec3(0, -0.5f, 0), Vec3(10, 1, 10), 6);
        make_box(s, "volume", Vec3(0, 5, 0), Vec3(2), 6).get<BoxCollider>()->is_trigger = true;
    });
    EXPECT_TRUE(physics::check_sphere(s, Vec3(0, 0.4f, 0), 0.5f, layer_bit(6)));
    EXPECT_FALSE(physics::check_sphere(s, Vec3(0, 0.6f, 0), 0.5f, layer_bit(6)));  // above the ground
    EXPECT_FALSE(physics::check_sphere(s, Vec3(0, 0.4f, 0), 0.5f, layer_bit(0)));  // other layer
    EXPECT_FALSE(physics::check_sphere(s, Vec3(0, 5, 0), 0.5f, kAllLayers));       // inside the trigger
}

TEST(CharacterController, FallsOntoTheFloorAndStandsThere) {
    SceneFixture f;
    Scene& s = f.load([](Scene& s) {
        make_room(s);
        s.create("mover").transform().set_position(Vec3(0, 0.5f, 0));
        s.find("mover")->add<CharacterController>();
    });
    auto& mover = *s.find("mover")->get<CharacterController>();
    EXPECT_FALSE(mover.is_grounded());
    for (int i = 0; i < 60; ++i) {
        f.frames(1);
        mover.move(Vec3(0, -0.1f, 0));
    }
    EXPECT_TRUE(mover.is_grounded());
    EXPECT_NEAR(mover.transform().position().y, 0.0f, 0.02f);
    EXPECT_NEAR(mover.velocity().y, 0.0f, 0.1f);
    // Into the air: not grounded, and the velocity is the way it went over the frame.
    f.frames(1);
    mover.move(Vec3(0, 0.5f, 0));
    EXPECT_FALSE(mover.is_grounded());
    EXPECT_NEAR(mover.velocity().y, 0.5f * 60, 0.5f);
}

TEST(CharacterController, SlidesAlongAWallAndClimbsOnlyLowLedges) {
    SceneFixture f;
    Scene& s = f.load([](Scene& s) {
        make_room(s);
        make_box(s, "ledge", Vec3(0, 0.1f, -4), Vec3(2, 0.2f, 2));  // 0.2 high, under the step
        make_box(s, "crate", Vec3(0, 0.5f, 4), Vec3(2, 1, 2));      // 1 high, over it
        s.create("mover").add<CharacterController>();
    });
    auto& mover = *s.find("mover")->get<CharacterController>();
    Transform& t = mover.transform();
    // Diagonally into the wall at x = 2.5: x stops at the wall, z goes on.
    for (int i = 0; i < 30; ++i) {
        f.frames(1);
        mover.move(Vec3(0.2f, -0.05f, 0.05f));
    }
    EXPECT_NEAR(t.position().x, 2.5f - mover.radius, 0.03f);
    EXPECT_NEAR(t.position().z, 1.5f, 0.05f);
    EXPECT_TRUE(mover.collision_flags() & CharacterController::Sides);
    EXPECT_TRUE(mover.is_grounded());

    // Onto the low ledge.
    t.set_position(Vec3(0, 0, -1));
    for (int i = 0; i < 30; ++i) {
        f.frames(1);
        mover.move(Vec3(0, -0.05f, -0.1f));
    }
    EXPECT_NEAR(t.position().y, 0.2f, 0.03f);
    EXPECT_TRUE(mover.is_grounded());

    // The crate stops it.
    t.set_position(Vec3(0, 0, 1));
    for (int i = 0; i < 30; ++i) {
        f.frames(1);
        mover.move(Vec3(0, -0.05f, 0.1f));
    }
    EXPECT_NEAR(t.position().z, 3.0f - mover.radius, 0.03f);
    EXPECT_NEAR(t.position().y, 0.0f, 0.03f);
}

// Standing still frame after frame, the mover asks the same sweeps: a wall that appears in
// front of it meanwhile stops it all the same.
TEST(CharacterController, MeetsAWallShownWhileItStoodStill) {
    SceneFixture f;
    Scene& s = f.load([](Scene& s) {
        make_room(s);
        make_box(s, "door", Vec3(0, 1.5f, 2), Vec3(4, 3, 0.2f)).set_active(false);
        s.create("mover").add<CharacterController>();
    });
    auto& mover = *s.find("mover")->get<CharacterController>();
    for (int i = 0; i < 20; ++i) {
        f.frames(1);
        mover.move(Vec3(0, -0.05f, 0));
    }
    const Vec3 still = mover.transform().position();
    s.find_any("door")->set_active(true);
    for (int i = 0; i < 40; ++i) {
        f.frames(1);
        mover.move(Vec3(0, -0.05f, 0.1f));
    }
    EXPECT_NEAR(mover.transform().position().z, 1.9f - mover.radius, 0.03f);
    EXPECT_NEAR(mover.transform().position().y, still.y, 0.03f);
}

TEST(Triggers, EnterOnceStayWhileInsideExitOnceForAnObjectMovedByItsTransform) {
    SceneFixture f;
    std::vector<std::string> calls;
    Scene& s = f.load([&](Scene& s) {
        GameObject& point = make_box(s, "lok_1", Vec3(0, 1, 5), Vec3(1));
        point.get<BoxCollider>()->is_trigger = true;
        point.add<TriggerLog>().out = &calls;
        GameObject& walker = s.create("ayah");
        walker.add<CapsuleCollider>().center = Vec3(0, 1, 0);
        walker.add<TriggerLog>().out = &calls;
        make_room(s);  // the floor touches no trigger
    });
    Transform& walker = s.find("ayah")->transform();
    auto walk_to = [&](float z) {
        walker.set_position(Vec3(0, 0, z));
        f.frames(1);
    };
    walk_to(2);
    EXPECT_TRUE(calls.empty());
    walk_to(4.6f);  // capsule front at 5.1, the volume starts at 4.5
    walk_to(5);
    walk_to(5.4f);
    walk_to(7);
    walk_to(9);
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "lok_1 enter ayah", "ayah enter lok_1",
                         "lok_1 stay ayah", "ayah stay lok_1",
                         "lok_1 stay ayah", "ayah stay lok_1",
                         "lok_1 exit ayah", "ayah exit lok_1"}));
    // In again after leaving: a new enter.
    walk_to(5);
    EXPECT_EQ(count(calls, "ayah enter lok_1"), 2);
}

// Frames where nothing moves keep every pair staying; a move of the trigger's parent alone, or
// the other collider turning into a trigger (triggers do not touch triggers), still counts.
TEST(Triggers, StillFramesStayAndAParentsMoveOrATriggerFlagStillCounts) {
    SceneFixture f;
    std::vector<std::string> calls;
    Scene& s = f.load([&](Scene& s) {
        GameObject& holder = s.create("holder");
        GameObject& point = make_box(s, "lok_1", Vec3(0, 1, 5), Vec3(1));
        point.transform().set_parent(&holder.transform());
        point.get<BoxCollider>()->is_trigger = true;
        point.add<TriggerLog>().out = &calls;
        make_box(s, "boneka", Vec3(0, 1, 5), Vec3(0.2f));
    });
    f.frames(4);
    EXPECT_EQ(count(calls, "lok_1 enter boneka"), 1);
    EXPECT_EQ(count(calls, "lok_1 stay boneka"), 3);
    s.find("holder")->transform().set_position(Vec3(0, 0, 3));
    f.frames(2);
    EXPECT_EQ(count(calls, "lok_1 exit boneka"), 1) << "the trigger went with its parent";
    s.find("holder")->transform().set_position(Vec3(0));
    f.frames(2);
    EXPECT_EQ(count(calls, "lok_1 enter boneka"), 2);
    s.find("boneka")->get<BoxCollider>()->is_trigger = true;
    f.frames(2);
    EXPECT_EQ(count(calls, "lok_1 exit boneka"), 2) << "a trigger does not touch a trigger";
    EXPECT_EQ(count(calls, "lok_1 stay boneka"), 4);
}

TEST(Triggers, TheWorldGoesWithItsScene) {
    SceneFixture f;
    std::vector<std::string> calls;
    auto build = [&](Scene& s) {
        GameObject& point = make_box(s, "lok_1", Vec3(0), Vec3(1));
        point.get<BoxCollider>()->is_trigger = true;
        point.add<TriggerLog>().out = &calls;
        make_box(s, "inside", Vec3(0), Vec3(0.2f));
    };
    f.load(build, "a");
    f.frames(2);
    f.engine.add_scene("b", build);
    f.engine.load_scene("b");
    f.frames(2);  // the frame that loads b, then b's first frame: a fresh world, a fresh enter
    EXPECT_EQ(count(calls, "lok_1 enter inside"), 2);
    EXPECT_EQ(count(calls, "lok_1 exit inside"), 0);
}

TEST(CharacterController, StaysOutOfACornerAndIsPushedOutOfWhatMovesIntoIt) {
    SceneFixture f;
    Scene& s = f.load([](Scene& s) {
        make_room(s);
        make_box(s, "back", Vec3(0, 1.5f, 3), Vec3(20, 3, 1));  // face at z = 2.5, meets the wall
        make_box(s, "cupboard", Vec3(-5, 1, 0), Vec3(1, 2, 1));
        s.create("mover").add<CharacterController>();
    });
    auto& mover = *s.find("mover")->get<CharacterController>();
    Transform& t = mover.transform();
    // Hard into the corner, a whole unit a frame.
    for (int i = 0; i < 20; ++i) {
        f.frames(1);
        mover.move(Vec3(1, -0.05f, 1));
    }
    EXPECT_NEAR(t.position().x, 2.5f - mover.radius, 0.03f);
    EXPECT_NEAR(t.position().z, 2.5f - mover.radius, 0.03f);
    EXPECT_NEAR(t.position().y, 0.0f, 0.03f);

    // Something moved by its transform into the mover pushes it aside at its next move.
    t.set_position(Vec3(-3, 0, 0));
    f.frames(1);
    s.find("cupboard")->transform().set_position(Vec3(-3.6f, 1, 0));  // its face at x = -3.1
    mover.move(Vec3(0, -0.01f, 0));
    EXPECT_GE(t.position().x, -3.1f + mover.radius - 0.02f);
}
