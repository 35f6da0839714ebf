/*
 * Walks, turns and seats Daddy in the fixture's small room and checks his faces and head aims. A
 * test typically sends him off with menuju_target, steps the engine, then reads his transform and
 * flags for the present state and the trace for when things happened. Arrival comes from his
 * sphere collider meeting a point's trigger box: it clears gerak, except at point 3, which passes
 * him on to point 4.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/staging_fixture.h"

namespace kamar {
namespace {

using testing::StagingRoom;
// One frame in seconds. Events land only on frames, so timing checks allow one or two of these.
constexpr double kFrame = 1.0 / 60;

// Heading in degrees from +Z towards +X: right is positive, so a forward of (-1, 0, 0) gives -90.
float yaw_of(const Transform& t) {
    const Vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST(Ayah, SceneStartHidesThePointsAndClearsEveryHeadAim) {
    StagingRoom r;
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(r.lok[i]->active_self()) << i;
    // The room sets each weight to 1 while building, so zeros here prove the start cleared them.
    EXPECT_EQ(r.weights(), (std::vector<float>{0, 0, 0, 0}));
}

TEST(Ayah, WalksStraightAtConstantSpeedAndTurnsByTheClampedFactor) {
    StagingRoom r;
    r.lok[1]->transform().set_position({3, 0, 4});  // 5 away, 36.87 degrees right of forward
    r.ayah->speed_nengok = 3;
    r.ayah->menuju_target(1);
    EXPECT_TRUE(r.lok[1]->active_self());
    EXPECT_EQ(r.aksi(), 1);
    EXPECT_TRUE(r.ayah->gerak);
    r.frames(1);
    // One frame of the turn: the factor 3/60 of the way.
    EXPECT_NEAR(yaw_of(r.daddy->transform()), 36.87f * 3 / 60, 0.05);
    // With the frame above this makes 60, one full second: he covers 2 of the 5 to the point and
    // is still walking.
    r.frames(59);
    const Vec3 p = r.daddy->transform().position();
    EXPECT_NEAR(glm::length(p), 2.0f, 1e-3);  // speed 2 for one second
    EXPECT_NEAR(p.x / p.z, 0.75f, 1e-4);       // on the straight line to the point
    EXPECT_NEAR(p.y, 0, 1e-6);

    r.ayah->speed_nengok = 60;  // factor 1 at 60 frames a second: facing it in one frame
    r.lok[1]->transform().set_position({-4, 0, 4});
    r.frames(1);
    // Measured after the step, yet still the heading he turned to: walking straight at the point
    // shortens this vector without swinging it.
    const Vec3 to = r.lok[1]->transform().position() - r.daddy->transform().position();
    EXPECT_NEAR(yaw_of(r.daddy->transform()), glm::degrees(std::atan2(to.x, to.z)), 0.01);
}

TEST(Ayah, StandingExactlyOnTheTargetHeNeitherMovesNorTurns) {
    StagingRoom r;
    // The direction to the target has zero length here; normalising it would give NaN and fail the
    // exact position check below.
    r.lok[1]->transform().set_position({0, 0, 0});
    r.lok[1]->get<BoxCollider>()->is_trigger = false;  // no arrival: he goes on walking
    r.daddy->transform().set_rotation(quat_from_euler({0, 30, 0}));
    r.ayah->menuju_target(1);
    r.frames(10);
    EXPECT_EQ(r.daddy->transform().position(), Vec3(0));
    EXPECT_NEAR(yaw_of(r.daddy->transform()), 30, 1e-3);
    EXPECT_TRUE(r.ayah->gerak);
}

TEST(Ayah, ArrivingAtTheFirstPointLightsTheLampOnceOnItsTimeLine) {
    StagingRoom r;
    r.ayah->menuju_target(1);
    ASSERT_TRUE(r.until([&] { return !r.ayah->gerak; }));
    const double arrived = r.now();
    EXPECT_EQ(r.trace.count({"sampe lok 1"}), 1u);
    EXPECT_EQ(r.aksi(), 0);
    EXPECT_EQ(r.weights(), (std::vector<float>{0, 0, 0, 0}));
    r.seconds(3);

    // Expected after arrival: aksi 3 at 0.5 s, the click at 1.75, aksi back to 0 at 2.0, the
    // picture's tag at 2.25. The 3 seconds above outlast them all.
    const auto steps = r.anim_times("ayah", 3);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_NEAR(steps[0] - arrived, 0.5, kFrame + 1e-6);
    const auto click = r.times({"\"ev\":\"sound\"", "\"one_shot\"", "suara_lampu"});
    ASSERT_EQ(click.size(), 1u);
    EXPECT_NEAR(click[0] - arrived, 1.75, 2 * kFrame + 1e-6);
    EXPECT_TRUE(r.lampu->penyinar_ayah->active_self());
    EXPECT_EQ(r.slot("ayah", 0), "mat_ayah_nyala");
    EXPECT_EQ(r.slot("ayah", 1), "mat_baju");
    EXPECT_EQ(r.slot("lampu", 0), "mat_lampu_nyala");
    EXPECT_EQ(r.slot("lampu", 1), "mat_kaki_lampu");
    const auto rest = r.anim_times("ayah", 0);
    EXPECT_NEAR(rest.back() - arrived, 2.0, 2 * kFrame + 1e-6);
    EXPECT_EQ(r.weights(), (std::vector<float>{1, 0, 0, 0}));
    const auto lookable = r.times({"\"ev\":\"tag\"", "\"obj\":\"gambar_1\"", "komentar"});
    ASSERT_EQ(lookable.size(), 1u);
    EXPECT_NEAR(lookable[0] - arrived, 2.25, 2 * kFrame + 1e-6);

    // Out of the volume and back in: he stops again, the lamp is not lit a second time.
    r.daddy->transform().set_position({0, 0, 2});
    r.ayah->menuju_target(1);
    ASSERT_TRUE(r.until([&] { return !r.ayah->gerak; }));
    r.seconds(3);
    EXPECT_EQ(r.trace.count({"sampe lok 1"}), 2u);
    EXPECT_EQ(r.anim_times("ayah", 3).size(), 1u);
    EXPECT_EQ(r.times({"\"one_shot\"", "suara_lampu"}).size(), 1u);
}

TEST(Ayah, TheThirdPointSendsHimOnToTheFourthWalkingAsBefore) {
    StagingRoom r;
    r.ayah->menuju_target(3);
    EXPECT_EQ(r.aksi(), 5);
    // Waits on the target, not on gerak, which stays true through the third point and would drop
    // only at the fourth.
    ASSERT_TRUE(r.until([&] { return r.ayah->targetnya == r.lok[4]; }));
    EXPECT_EQ(r.trace.count({"sampe lok 3"}), 1u);
    EXPECT_TRUE(r.lok[4]->active_self());
    EXPECT_TRUE(r.ayah->gerak);
    r.frames(30);
    EXPECT_EQ(r.aksi(), 5);
    // He met the third volume near z = -4.2 (centre -5, half box 0.5, radius 0.3); 30 frames at
    // speed 2 add 1, giving about -5.2.
    EXPECT_LT(r.daddy->transform().position().z, -5.0f);  // past the third point, on his way
    ASSERT_TRUE(r.until([&] { return !r.ayah->gerak; }));
    EXPECT_EQ(r.aksi(), 0);
    EXPECT_NEAR(r.daddy->transform().position().z, -9.2f, 0.1);  // at the fourth volume's edge
}

TEST(Ayah, TheSecondPointStopsHimAndOffersHimForTheNextDialog) {
    StagingRoom r;
    r.ayah->menuju_target(2);
    EXPECT_EQ(r.weights(), (std::vector<float>{0, 1, 0, 0}));
    EXPECT_EQ(r.aksi(), 1);
    ASSERT_TRUE(r.until([&] { return !r.ayah->gerak; }));
    EXPECT_EQ(r.trace.count({"sampe lok 2"}), 1u);
    EXPECT_EQ(r.aksi(), 0);
    EXPECT_EQ(r.daddy->tag(), "dialog");
}

TEST(Ayah, TheFourthTargetGoesToPointThreeWithoutShowingIt) {
    StagingRoom r;
    r.ayah->menuju_target(4);
    EXPECT_EQ(r.ayah->targetnya, r.lok[3]);
    EXPECT_FALSE(r.lok[3]->active_self());
    EXPECT_EQ(r.aksi(), 1);
    EXPECT_EQ(r.trace.count({"ayo jalan lg"}), 1u);
    // Time for 8 units at speed 2 with the point only 5 away, so he has reached it and gerak still
    // holds.
    r.seconds(4);  // the hidden volume raises no arrival
    EXPECT_TRUE(r.ayah->gerak);
    r.ayah->menuju_target(9);
    EXPECT_EQ(r.ayah->targetnya, r.lok[3]);
}

TEST(Ayah, FacesAndHeadAimByIdOnlyForTheIdsTheyKnow) {
    StagingRoom r;
    for (int id : {0, 5, -1}) {
        r.ayah->ganti_material(id);
        EXPECT_EQ(r.slot("ayah", 0), "mat_ayah_gelap") << id;
    }
    // Even reassigning the same material would show here, though not in the slot names above.
    EXPECT_EQ(r.trace.count({"\"ev\":\"material\""}), 0u);
    const char* faces[] = {"", "mat_ayah_nyala", "mat_ayah_mulut_buka", "mat_mulut_senyum", "mat_mulut_ketawa"};
    for (int id = 1; id <= 4; ++id) {
        r.ayah->ganti_material(id);
        EXPECT_EQ(r.slot("ayah", 0), faces[id]);
        EXPECT_EQ(r.slot("ayah", 1), "mat_baju");
        EXPECT_EQ(r.ayah->mats[0]->name, faces[id]);
    }

    r.ayah->ganti_arah_kepala(2, 1);
    EXPECT_EQ(r.weights(), (std::vector<float>{0, 0, 1, 0}));
    // Each call leaves the other aims at 0, so naming aim 0 with weight 0 also drops aim 2.
    r.ayah->ganti_arah_kepala(0, 0);
    EXPECT_EQ(r.weights(), (std::vector<float>{0, 0, 0, 0}));
    r.ayah->ganti_arah_kepala(3, 1);
    r.ayah->ganti_arah_kepala(9, 1);  // beyond his rig: all off, nothing else
    EXPECT_EQ(r.weights(), (std::vector<float>{0, 0, 0, 0}));
}

TEST(Ayah, SittingDownHeKeepsTurningToWhereHeSits) {
    StagingRoom r;
    r.ayah->ganti_arah_kepala(0, 1);
    r.ayah->ayah_duduk();
    EXPECT_EQ(r.weights(), (std::vector<float>{0, 0, 0, 0}));
    r.seconds(1);
    EXPECT_EQ(r.aksi(), 4);
    r.seconds(1);
    EXPECT_EQ(r.weights(), (std::vector<float>{1, 0, 0, 0}));
    EXPECT_NEAR(yaw_of(r.daddy->transform()), -90, 0.5);  // arah_lihat_duduk is to his left
    // Moved behind him once he sits, to show the turn follows the object and not a heading taken
    // once. Behind may read 180 or -180, hence abs.
    r.ayah->arah_lihat_duduk->transform().set_position({0, 1, -3});
    r.seconds(3);
    EXPECT_NEAR(std::abs(yaw_of(r.daddy->transform())), 180, 0.5);
}

}  // namespace
}  // namespace kamar
