/*
 * Shrinks an RGBA picture by one mip level with a box filter: each side is cut into adjoining
 * spans, and the texels where a column span meets a row span are averaged per channel.
 */
#include "platform/render/MipChain.h"

#include <algorithm>

namespace kamar {

namespace {
// The texels of the level above that the texel `i` of a level `out` long covers: [first, end).
void span_of(int i, int in, int out, int& first, int& end) {
    // The product is taken in 64 bits so that it can't overflow int. A side of 5 halved to 2 gives
    // [0, 2) and [2, 5): the odd texel goes to the last span.
    first = int(std::int64_t(i) * in / out);
    end = std::max(first + 1, int(std::int64_t(i + 1) * in / out));
}
}  // namespace

MipLevel half_level(const std::uint8_t* rgba, int width, int height) {
    MipLevel level;
    level.width = std::max(1, width / 2);
    level.height = std::max(1, height / 2);
    level.pixels.resize(std::size_t(level.width) * std::size_t(level.height) * 4);
    // Column spans are the same for every row, so they are worked out once.
    std::vector<int> x0(std::size_t(level.width)), x1(std::size_t(level.width));
    for (int x = 0; x < level.width; ++x) span_of(x, width, level.width, x0[std::size_t(x)], x1[std::size_t(x)]);
    std::uint8_t* out = level.pixels.data();
    for (int y = 0; y < level.height; ++y) {
        int y0 = 0, y1 = 0;
        span_of(y, height, level.height, y0, y1);
        for (int x = 0; x < level.width; ++x) {
            const int a = x0[std::size_t(x)], b = x1[std::size_t(x)];
            const unsigned count = unsigned((b - a) * (y1 - y0));
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                // Rows are taken as tightly packed, with no padding between them.
                const std::uint8_t* p = rgba + (std::size_t(sy) * std::size_t(width) + std::size_t(a)) * 4;
                for (int sx = a; sx < b; ++sx, p += 4) {
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                    sum[3] += p[3];
                }
            }
            // Adding half the count rounds to nearest: a sum of 10 over 4 texels gives 12 / 4 = 3.
            for (int c = 0; c < 4; ++c) *out++ = std::uint8_t((sum[c] + count / 2) / count);
        }
    }
    return level;
}

}  // namespace kamar
