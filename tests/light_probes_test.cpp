// The light probes' grid: reading it where something stands between probes or outside the
// grid, blending a probe's six sides by a normal, and the file the baker writes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/LightProbes.h"

using namespace kamar;

namespace {

// A 2 x 2 x 2 grid a metre apart: every side of a probe holds the same grey, 0.1 at x = 0 and
// 0.5 at x = 1, except that the probe at (1, 1, 1) is lit red from +y.
LightProbeGrid two_by_two() {
    LightProbeGrid g;
    g.origin = {0, 0, 0};
    g.spacing = {1, 1, 1};
    g.nx = g.ny = g.nz = 2;
    g.probes.resize(8);
    for (int z = 0; z < 2; ++z)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) g.probes[g.index(x, y, z)].fill(Vec3(x ? 0.5f : 0.1f));
    g.probes[g.index(1, 1, 1)][2] = {1, 0, 0};
    return g;
}

TEST(LightProbes, SamplingBlendsTheEightProbesAroundAndHoldsTheEdgeOutside) {
    const LightProbeGrid g = two_by_two();
    struct Case {
        const char* where;
        Vec3 at;
        float minus_x;  // the -x side, grey everywhere
        Vec3 plus_y;
    } cases[] = {
        {"on the first probe", {0, 0, 0}, 0.1f, Vec3(0.1f)},
        {"half way along x", {0.5f, 0, 0}, 0.3f, Vec3(0.3f)},
        {"a quarter along x", {0.25f, 0, 0}, 0.2f, Vec3(0.2f)},
        // The red probe has an eighth of the weight in the middle of the cell.
        {"in the middle", {0.5f, 0.5f, 0.5f}, 0.3f, Vec3(0.3f) + (Vec3(1, 0, 0) - Vec3(0.5f)) / 8.0f},
        {"on the red probe", {1, 1, 1}, 0.5f, {1, 0, 0}},
        {"beyond the grid", {3, 5, 9}, 0.5f, {1, 0, 0}},
        {"below the grid", {-2, -2, -2}, 0.1f, Vec3(0.1f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const ProbeSides s = g.sample(c.at);
        EXPECT_NEAR(s[1].x, c.minus_x, 1e-5f);
        EXPECT_NEAR(s[2].x, c.plus_y.x, 1e-5f);
        EXPECT_NEAR(s[2].y, c.plus_y.y, 1e-5f);
    }
    EXPECT_TRUE(LightProbeGrid{}.sample({0, 0, 0})[0] == Vec3(0));
}

TEST(LightProbes, ASurfaceTakesTheSidesItFacesByTheSquareOfItsNormal) {
    ProbeSides s;
    for (size_t k = 0; k < 6; ++k) s[k] = Vec3(float(k + 1));  // +x 1, -x 2, +y 3, -y 4, +z 5, -z 6
    const float r = std::sqrt(0.5f);
    struct Case {
        Vec3 normal;
        float light;
    } cases[] = {
        {{1, 0, 0}, 1}, {{-1, 0, 0}, 2}, {{0, 1, 0}, 3}, {{0, -1, 0}, 4}, {{0, 0, 1}, 5}, {{0, 0, -1}, 6},
        {{r, -r, 0}, 0.5f * 1 + 0.5f * 4},  // half from +x, half from -y
        {{0, r, -r}, 0.5f * 3 + 0.5f * 6},
    };
    for (const Case& c : cases) EXPECT_NEAR(probe_light(s, c.normal).x, c.light, 1e-5f) << c.normal.x << " " << c.normal.y << " " << c.normal.z;
}

TEST(LightProbes, TheFileReadsBackAsItWasWritten) {
    const LightProbeGrid g = two_by_two();
    LightProbeGrid back;
    std::string error;
    ASSERT_TRUE(parse_light_probes(format_light_probes(g), back, error)) << error;
    EXPECT_EQ(back.nx, 2);
    EXPECT_EQ(back.nz, 2);
    EXPECT_EQ(back.spacing, g.spacing);
    ASSERT_EQ(back.probes.size(), 8u);
    EXPECT_NEAR(back.probes[back.index(1, 1, 1)][2].x, 1, 1e-4f);
    EXPECT_NEAR(back.probes[back.index(0, 1, 1)][2].x, 0.1f, 1e-4f);
    EXPECT_EQ(format_light_probes(back), format_light_probes(g));
}

TEST(LightProbes, AGarbledFileNamesItsLineAndFault) {
    const std::string six = " 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
    struct Case {
        std::string text, error;
    } cases[] = {
        {"", "no grid"},
        {"probe" + six, "line 1: a probe before the grid"},
        {"grid 0 0 0 1 1 1 1 1\n", "line 1: grid wants"},
        {"grid 0 0 0 1 1 1 0 1 1\n", "at least one probe"},
        {"grid 0 0 0 1 0 1 1 1 1\n", "spacing must be above 0"},
        {"grid 0 0 0 1 1 1 1 1 1\ngrid 0 0 0 1 1 1 1 1 1\n", "line 2: a second grid"},
        {"grid 0 0 0 1 1 1 1 1 1\nprobe 1 1 1\n", "line 2: a probe wants six colours"},
        {"grid 0 0 0 1 1 1 1 1 1\nprobe -1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n", "must be 0 or more"},
        {"grid 0 0 0 1 1 1 1 1 1\nprobe" + six + "probe" + six, "the grid has 1 probes, the file 2"},
        {"grid 0 0 0 1 1 1 2 1 1\nprobe" + six, "the grid has 2 probes, the file 1"},
        {"grid 0 0 0 1 1 1 1 1 1 7\n", "more than the entry wants"},
        {"lamp 1\n", "unknown entry \"lamp\""},
    };
    for (const Case& c : cases) {
        LightProbeGrid g;
        g.nx = 7;
        std::string error;
        EXPECT_FALSE(parse_light_probes(c.text, g, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
        EXPECT_EQ(g.nx, 7) << "a failed read leaves the grid as it was";
    }
}

}  // namespace
