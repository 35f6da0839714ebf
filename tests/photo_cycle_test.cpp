// The finished menu's photo cycle: the shuffle into one cycle, and the change every 6.5 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "frontend/sc_gerakan_foto_abis_tamat.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace kamar {
namespace {

// The list starts as 0, 1, ... n-1, so a value equal to its index afterwards means a photo the
// shuffle left in place.
std::vector<int> shuffled(int n, Random& random) {
    std::vector<int> a(static_cast<std::size_t>(n));
    std::iota(a.begin(), a.end(), 0);
    sc_gerakan_foto_abis_tamat::shuffle(a, random);
    return a;
}

// Follows the list from position 0, taking each value as the next position, until it is back at 0:
// {1, 2, 0} goes 0, 1, 2, 0 and gives 3. A walk that never returns, as in {1, 1}, is cut off and
// gives size + 1, which no real cycle can have. The list must not be empty, since the first entry
// is read before any check.
int cycle_length_from_0(const std::vector<int>& a) {
    int length = 0, k = 0;
    do {
        k = a[std::size_t(k)];
        ++length;
    } while (k != 0 && length <= int(a.size()));
    return length;
}

// Pearson's statistic of counts that should all be `expected`.
double chi_square(const std::vector<int>& counts, double expected) {
    // Counts of 8 and 12 where 10 are expected give 0.4 + 0.4 = 0.8; equal counts give 0.
    double x = 0;
    for (int c : counts) x += (c - expected) * (c - expected) / expected;
    return x;
}

TEST(PhotoShuffle, FifteenPhotosMakeOneCycleWithNoPhotoAtItsOwnPlace) {
    Random random(2024);
    for (int draw = 0; draw < 20000; ++draw) {
        const std::vector<int> a = shuffled(15, random);
        for (int k = 0; k < 15; ++k) ASSERT_NE(a[std::size_t(k)], k) << "draw " << draw;
        // A walk that first comes back to 0 after 15 steps has passed all 15 positions, so this
        // rules out two or more smaller cycles, which the check above would let through.
        ASSERT_EQ(cycle_length_from_0(a), 15) << "draw " << draw;
    }
}

// Each position gets each of the other 14 photos equally often. A bound one too low (i - 1
// never drawn) crowds photos towards the front; one too high (i drawn) leaves photos in place.
TEST(PhotoShuffle, EveryPositionGetsEveryOtherPhotoEquallyOften) {
    Random random(99);
    constexpr int kDraws = 42000;
    // counts[k][v] is how often position k got photo v. Each row sums to 42000, so each of the 14
    // other photos should come up about 3000 times.
    std::vector<std::vector<int>> counts(15, std::vector<int>(15, 0));
    for (int draw = 0; draw < kDraws; ++draw) {
        const std::vector<int> a = shuffled(15, random);
        for (int k = 0; k < 15; ++k) ++counts[std::size_t(k)][std::size_t(a[std::size_t(k)])];
    }
    for (int k = 0; k < 15; ++k) {
        // The photo with the position's own number is left out: its count must be 0 and would
        // swamp the statistic.
        std::vector<int> others;
        for (int v = 0; v < 15; ++v)
            if (v != k) others.push_back(counts[std::size_t(k)][std::size_t(v)]);
        // 13 degrees of freedom: 40 is beyond the 99.99th percentile.
        EXPECT_LT(chi_square(others, kDraws / 14.0), 40.0) << "position " << k;
    }
}

// With four photos every one of the 3! = 6 single cycles comes up equally often, and nothing else.
TEST(PhotoShuffle, AllCyclesOfFourAreEquallyLikely) {
    Random random(5);
    constexpr int kDraws = 60000;
    std::map<std::vector<int>, int> seen;
    for (int draw = 0; draw < kDraws; ++draw) ++seen[shuffled(4, random)];
    // Six different orders, each found below to be a single cycle of four, are all the cycles
    // there are. A missing one would otherwise go unseen, because the map holds only orders that
    // were drawn.
    ASSERT_EQ(seen.size(), 6u);
    std::vector<int> counts;
    for (const auto& [order, count] : seen) {
        EXPECT_EQ(cycle_length_from_0(order), 4);
        counts.push_back(count);
    }
    // 5 degrees of freedom: 25 is beyond the 99.99th percentile.
    EXPECT_LT(chi_square(counts, kDraws / 6.0), 25.0);
}

TEST(PhotoShuffle, ListsOfNoneOrOneAreLeftAlone) {
    Random random(1);
    EXPECT_TRUE(shuffled(0, random).empty());
    EXPECT_EQ(shuffled(1, random), std::vector<int>{0});
    // Two photos have just one order with neither in its own place, so the swap must come out
    // whatever the random numbers are.
    EXPECT_EQ(shuffled(2, random), (std::vector<int>{1, 0}));
}

// Puts one plane with two material slots and the photo cycle into a scene and runs it frame by
// frame. A test calls build() first: until then the engine, the renderer and the cycle are null,
// and the helpers below use them unchecked.
class PhotoCycle : public ::testing::Test {
protected:
    // Loads a scene whose photos are named by their number, so a material's name tells which photo
    // is on the plane. The fixed seed makes each run shuffle alike. A failed assert leaves only
    // this function, not the test that called it.
    void build(int photos, bool plane_active = true) {
        EngineOptions o;
        o.seed = 77;
        engine = std::make_unique<Engine>(backend, store, o);
        engine->add_scene("t", [this, photos, plane_active](Scene& s) {
            materials.clear();
            GameObject& plane = s.create("plane_isinya_foto");
            renderer = &plane.add<MeshRenderer>();
            materials.push_back(std::make_shared<Material>("kosong"));
            materials.push_back(std::make_shared<Material>("bingkai"));
            renderer->set_materials({materials[0], materials[1]});
            cycle = &plane.add<sc_gerakan_foto_abis_tamat>();
            for (int i = 0; i < photos; ++i) {
                materials.push_back(std::make_shared<Material>("foto_" + std::to_string(i)));
                cycle->mat_foto.push_back(materials.back());
            }
            cycle->mesh_plane_foto = renderer;
            plane.set_active(plane_active);
        });
        ASSERT_TRUE(engine->load_scene_now("t"));
    }
    std::string shown() const { return renderer->materials().at(0)->name; }
    std::string photo_at(int position) const { return "foto_" + std::to_string(cycle->angkanya[std::size_t(position)]); }
    // The photo on the plane in the middle of each of the next `count` changes.
    std::vector<std::string> watch(int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) {
            out.push_back(shown());
            // 6.5 s at 60 frames a second are 390 frames, plus one. Stepping by a whole period
            // keeps each look at the same place within its photo's time, so a start near the
            // middle leaves room on both sides.
            steps(391);  // 6.5 s and the frame between two changes, at 60 frames a second
        }
        return out;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine->step();
    }

    // The backend and the store stand before the engine so that they are destroyed after it. The
    // two raw pointers further down belong to the scene and own nothing.
    HeadlessBackend backend{60};
    SavedStore store;
    std::unique_ptr<Engine> engine;
    std::vector<MaterialRef> materials;
    MeshRenderer* renderer = nullptr;
    sc_gerakan_foto_abis_tamat* cycle = nullptr;
};

TEST_F(PhotoCycle, FifteenPositionsShowFifteenDifferentPhotosInOrder) {
    build(15);
    steps(200);  // the middle of the first photo's time
    // Two whole rounds and one look more, so the step from the last position back to the first is
    // seen twice.
    const std::vector<std::string> seen = watch(31);
    std::set<std::string> first_round(seen.begin(), seen.begin() + 15);
    EXPECT_EQ(first_round.size(), 15u);
    for (int k = 0; k < 31; ++k) {
        EXPECT_EQ(seen[std::size_t(k)], photo_at(k % 15)) << "change " << k;
        EXPECT_NE(seen[std::size_t(k)], "foto_" + std::to_string(k % 15)) << "change " << k;
    }
    // The second slot is left as the plane had it.
    EXPECT_EQ(renderer->materials().at(1)->name, "bingkai");
}

TEST_F(PhotoCycle, PositionZeroShowsFor65SecondsThenPositionOne) {
    build(15);
    EXPECT_EQ(shown(), photo_at(0));
    // 384 frames, just short of the 390 that 6.5 s take; the 12 that follow bring the total to
    // 396, just past the change.
    steps(int(6.4 * 60));
    EXPECT_EQ(shown(), photo_at(0));
    EXPECT_EQ(cycle->hh, 1);
    steps(int(0.2 * 60));
    EXPECT_EQ(shown(), photo_at(1));
}

TEST_F(PhotoCycle, OnePhotoShowsAtEveryChange) {
    build(1);
    for (const std::string& s : watch(4)) EXPECT_EQ(s, "foto_0");
}

// The order still has 15 positions with only ten photos. Positions 10 to 14 fall back to foto_0,
// which also has its own turn among the first ten.
TEST_F(PhotoCycle, PositionsBeyondTheLastPhotoShowPhotoZero) {
    build(10);
    steps(200);
    const std::vector<std::string> seen = watch(15);
    for (int k = 10; k < 15; ++k) EXPECT_EQ(seen[std::size_t(k)], "foto_0") << "position " << k;
    std::set<std::string> first_ten(seen.begin(), seen.begin() + 10);
    EXPECT_EQ(first_ten.size(), 10u);
}

TEST_F(PhotoCycle, PhotosShuffledBeyondPosition14NeverShow) {
    build(17);
    steps(200);
    const std::vector<std::string> seen = watch(30);
    // Thirty looks are two full rounds, so a photo waiting for the second round would be caught
    // too.
    const std::set<std::string> all(seen.begin(), seen.end());
    EXPECT_EQ(all.size(), 15u);
    EXPECT_EQ(all.count(photo_at(15)), 0u);
    EXPECT_EQ(all.count(photo_at(16)), 0u);
}

TEST_F(PhotoCycle, MorePhotosThanTheOrderHoldsDoNotOverrun) {
    build(25);
    steps(200);
    const std::vector<std::string> seen = watch(15);
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 15u);
}

TEST_F(PhotoCycle, NoPhotosLeaveThePlaneAsItWas) {
    build(0);
    // Long enough for two changes to fall due, at about 390 and 780 frames.
    steps(1000);
    EXPECT_EQ(shown(), "kosong");
}

TEST_F(PhotoCycle, AHiddenPlaneDoesNotCycleUntilShown) {
    build(15, false);
    steps(1000);
    EXPECT_EQ(shown(), "kosong");
    EXPECT_EQ(cycle->hh, 0);
    renderer->game_object().set_active(true);
    // One frame after it is shown the plane has the first photo, not the third, which it would
    // have reached had the time in hiding counted.
    steps(1);
    EXPECT_EQ(shown(), photo_at(0));
    EXPECT_EQ(cycle->hh, 1);
}

}  // namespace
}  // namespace kamar
