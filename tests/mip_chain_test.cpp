// The mipmap levels made on the CPU: GL's sizes, and each texel the rounded mean of the texels
// it covers.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/MipChain.h"

namespace kamar {
namespace {

// A picture of grey texels (all four channels the same value), row by row.
std::vector<std::uint8_t> grey(const std::vector<int>& values) {
    std::vector<std::uint8_t> px;
    for (int v : values)
        for (int c = 0; c < 4; ++c) px.push_back(std::uint8_t(v));
    return px;
}

TEST(MipChain, EachTexelIsTheRoundedMeanOfWhatItCovers) {
    struct Case {
        int w, h;
        std::vector<int> in;
        int out_w, out_h;
        std::vector<int> out;
    } cases[] = {
        {2, 2, {0, 0, 0, 1}, 1, 1, {0}},                       // 0.25 rounds down
        {2, 2, {0, 1, 1, 1}, 1, 1, {1}},                       // 0.75 rounds up
        {2, 2, {0, 0, 1, 1}, 1, 1, {1}},                       // a half rounds up
        {4, 2, {10, 20, 200, 220, 30, 40, 240, 250}, 2, 1, {25, 228}},
        {3, 2, {0, 30, 60, 90, 120, 150}, 1, 1, {75}},         // an odd side: all three across
        {5, 1, {0, 10, 20, 30, 40}, 2, 1, {5, 30}},           // 5 -> 2: two, then three
        {1, 4, {0, 100, 200, 255}, 1, 2, {50, 228}},           // one column stays one
        {1, 1, {77}, 1, 1, {77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const MipLevel l = half_level(grey(c.in).data(), c.w, c.h);
        EXPECT_EQ(l.width, c.out_w);
        EXPECT_EQ(l.height, c.out_h);
        EXPECT_EQ(l.pixels, grey(c.out));
    }
}

TEST(MipChain, ChannelsAreAveragedApart) {
    const std::vector<std::uint8_t> in = {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0};
    const MipLevel l = half_level(in.data(), 2, 2);
    EXPECT_EQ(l.pixels, (std::vector<std::uint8_t>{64, 64, 64, 128}));
}

}  // namespace
}  // namespace kamar
