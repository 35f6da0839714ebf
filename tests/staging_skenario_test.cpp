/*
 * Runs the staged scenes of the story and checks when each animation, material change and
 * activation happens. Each test starts a scene by its id, lets simulated seconds pass, and reads
 * the times back from the recorded trace. Times are compared with the start time taken just before
 * the call, with some slack because a wait ends on a frame.
 */
#include <gtest/gtest.h>

#include "tests/staging_fixture.h"

namespace kamar {
namespace {

using testing::StagingRoom;
constexpr double kFrame = 1.0 / 60;
// A wait ends on the first frame at or after its time, so it may run up to one frame late; the
// small extra covers rounding.
constexpr double kNear = kFrame + 1e-6;

TEST(Skenario, SceneStartHidesDaddyAndTheFirstLightTrigger) {
    StagingRoom r(false);
    EXPECT_FALSE(r.daddy->active_self());
    EXPECT_FALSE(r.skenario->Cube_pemuncul_cahaya_1->active_self());
}

TEST(Skenario, DaddyAppearsAtTheDoor) {
    StagingRoom r(false);
    const double t0 = r.now();
    r.skenario->skenario(0);
    EXPECT_TRUE(r.daddy->active_self());
    EXPECT_EQ(r.skenario->anim_cc_pintu->get_integer("aksi"), 0);
    r.seconds(1);
    ASSERT_EQ(r.anim_times("anim_cc_pintu", 1).size(), 1u);
    EXPECT_NEAR(r.anim_times("anim_cc_pintu", 1)[0] - t0, 0.25, kNear);
    ASSERT_EQ(r.anim_times("ayah", 2).size(), 1u);
    // Exact equality is meant here: the door and the father change in the same frame.
    EXPECT_EQ(r.anim_times("ayah", 2)[0], r.anim_times("anim_cc_pintu", 1)[0]);
    EXPECT_FALSE(r.ayah->gerak);
}

TEST(Skenario, DaddyComesInAndWalksToTheLamp) {
    StagingRoom r;
    const double t0 = r.now();
    r.skenario->skenario(1);
    EXPECT_EQ(r.aksi(), 0);
    EXPECT_EQ(r.skenario->anim_cc_pintu->get_integer("aksi"), 0);
    r.seconds(0.5);
    EXPECT_NEAR(r.anim_times("anim_cc_pintu", 2).at(0) - t0, 0.25, kNear);
    EXPECT_FALSE(r.ayah->gerak);
    r.seconds(1);
    EXPECT_TRUE(r.ayah->gerak);
    EXPECT_EQ(r.ayah->targetnya, r.lok[1]);
    // Two waits in a row, 0.25 s and then 1 s, can each end a frame late, so the slack is doubled.
    EXPECT_NEAR(r.anim_times("ayah", 1).at(0) - t0, 1.25, 2 * kNear);
}

TEST(Skenario, IdsOutsideTheTablesDoNothing) {
    StagingRoom r(false);
    for (int id : {2, 3, -1}) r.skenario->skenario(id);
    for (int id : {3, -1, 99}) r.skenario->cahaya_bom_muncul(id);
    // Twenty seconds outlasts the longest sequence tested here, which ends a little after 17.25 s,
    // so a late effect would show too.
    r.seconds(20);
    EXPECT_EQ(r.trace.count({"\"ev\":\"anim\""}), 0u);
    EXPECT_FALSE(r.daddy->active_self());
    EXPECT_FALSE(r.skenario->Panel_putih->active_self());
}

TEST(Skenario, TheFirstTwoBombLightsFlashAfterTheirWaits) {
    for (auto [id, wait] : {std::pair{0, 0.5}, std::pair{1, 12.25}}) {
        StagingRoom r;
        const double t0 = r.now();
        r.skenario->cahaya_bom_muncul(id);
        EXPECT_EQ(r.skenario->anim_cc_cahaya->get_integer("aksi"), 0);
        // The extra second leaves room for an unwanted second flash to be recorded.
        r.seconds(wait + 1);
        const auto flash = r.anim_times("anim_cc_cahaya", 1);
        ASSERT_EQ(flash.size(), 1u) << id;
        EXPECT_NEAR(flash[0] - t0, wait, kNear) << id;
        EXPECT_FALSE(r.skenario->Panel_putih->active_self());
    }
}

TEST(Skenario, TheLastBombLightEndsInTheWhiteFlash) {
    StagingRoom r;
    // Starts from a known head direction, so that the change at 3 s can be seen in the weights.
    r.ayah->ganti_arah_kepala(0, 1);
    const double t0 = r.now();
    r.skenario->cahaya_bom_muncul(2);
    r.seconds(2.9);
    EXPECT_EQ(r.weights(), (std::vector<float>{1, 0, 0, 0}));
    r.seconds(0.2);
    EXPECT_EQ(r.weights(), (std::vector<float>{0, 0, 0, 1}));  // he looks at the light at 3 s
    // The steps add up to 15.2 s here, just before the smile at 15.25 s, and to 15.4 s after the
    // next one.
    r.seconds(12.1);
    EXPECT_EQ(r.slot("ayah", 0), "mat_ayah_gelap");
    r.seconds(0.2);
    EXPECT_EQ(r.weights(), (std::vector<float>{1, 0, 0, 0}));  // and smiles at 15.25 s
    EXPECT_EQ(r.slot("ayah", 0), "mat_mulut_senyum");
    const auto smile = r.times({"\"ev\":\"material\"", "mat_mulut_senyum"});
    ASSERT_EQ(smile.size(), 1u);
    EXPECT_NEAR(smile[0] - t0, 15.25, 2 * kNear);
    r.seconds(3);

    const auto flash = r.anim_times("anim_cc_cahaya", 1);
    ASSERT_EQ(flash.size(), 1u);
    // The third wait in the chain: 3 s, then 12.25 s, then 2 s make 17.25 s, with a frame of slack
    // for each.
    EXPECT_NEAR(flash[0] - t0, 17.25, 3 * kNear);
    const auto shown = r.times({"\"ev\":\"active\"", "\"obj\":\"Panel_putih\"", "true"});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0] - flash[0], 0.05, kNear);
    EXPECT_EQ(r.anim_times("anim_cc_panel_putih", 1).at(0), shown[0]);
    EXPECT_TRUE(r.skenario->Panel_putih->active_self());
}

}  // namespace
}  // namespace kamar
