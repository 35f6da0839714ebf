// Pictures sent to the GPU with their mipmap chain made on the CPU: every level GL would make,
// of GL's sizes, and for even sizes the same texels as GL's own glGenerateMipmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/GlApi.h"
#include "platform/render/GpuCache.h"
#include "platform/render/MipChain.h"
#include "platform/render/Texture.h"
#include "tests/support/gl_window.h"

using namespace kamar;

namespace {

struct Level {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

std::vector<Level> levels_of(unsigned id) {
    std::vector<Level> out;
    glBindTexture(GL_TEXTURE_2D, id);
    for (int n = 0; n < 16; ++n) {
        Level l;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, n, GL_TEXTURE_WIDTH, &l.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, n, GL_TEXTURE_HEIGHT, &l.height);
        if (l.width == 0 || l.height == 0) break;
        l.pixels.resize(std::size_t(l.width) * std::size_t(l.height) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, n, GL_RGBA, GL_UNSIGNED_BYTE, l.pixels.data());
        out.push_back(std::move(l));
    }
    return out;
}

std::shared_ptr<Texture> noisy(int w, int h) {
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->pixels.resize(std::size_t(w) * std::size_t(h) * 4);
    unsigned x = 12345;
    for (std::uint8_t& p : t->pixels) {
        x = x * 1103515245u + 12345u;
        p = std::uint8_t(x >> 24);
    }
    return t;
}

struct TextureUpload : ::testing::Test, kamar::testing::GlWindow {
    void SetUp() override { ASSERT_TRUE(open("texture upload test", 32, 32)); }
};

TEST_F(TextureUpload, EveryLevelDownToOneTexelAsGlWouldMakeIt) {
    struct Case {
        int w, h;
    } cases[] = {{64, 64}, {128, 32}, {1, 16}, {540, 412}, {37, 5}, {3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto t = noisy(c.w, c.h);
        GpuCache cache;
        const std::vector<Level> ours = levels_of(cache.texture(t));
        // GL's own chain of the same picture.
        unsigned id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, c.w, c.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        const std::vector<Level> gl = levels_of(id);
        glDeleteTextures(1, &id);
        ASSERT_EQ(ours.size(), gl.size());
        EXPECT_EQ(ours.back().width, 1);
        EXPECT_EQ(ours.back().height, 1);
        for (std::size_t n = 0; n < ours.size(); ++n) {
            ASSERT_EQ(ours[n].width, gl[n].width) << "level " << n;
            ASSERT_EQ(ours[n].height, gl[n].height) << "level " << n;
            if (n == 0) {
                EXPECT_EQ(ours[0].pixels, t->pixels);
                continue;
            }
            // Each level is made from the one above as sent, the way GL makes it from its own
            // (by a texel's rounding the chains may drift apart a little further down).
            const Level& above = ours[n - 1];
            EXPECT_EQ(ours[n].pixels, half_level(above.pixels.data(), above.width, above.height).pixels) << "level " << n;
            // Where a side is odd GL's filter and ours read the texels a little differently.
            const Level& gl_above = gl[n - 1];
            if ((gl_above.width % 2 && gl_above.width > 1) || (gl_above.height % 2 && gl_above.height > 1)) continue;
            const MipLevel from_gl = half_level(gl_above.pixels.data(), gl_above.width, gl_above.height);
            int worst = 0;
            for (std::size_t i = 0; i < from_gl.pixels.size(); ++i)
                worst = std::max(worst, std::abs(int(from_gl.pixels[i]) - int(gl[n].pixels[i])));
            EXPECT_LE(worst, 1) << "level " << n << " against GL's own filter";
        }
    }
}

TEST_F(TextureUpload, APictureReadNearestOrAVideoFrameGoesWithoutLevels) {
    auto nearest = noisy(16, 16);
    nearest->smooth = false;
    auto video = noisy(16, 16);
    video->mipmaps = false;
    GpuCache cache;
    EXPECT_EQ(levels_of(cache.texture(nearest)).size(), 1u);
    EXPECT_EQ(levels_of(cache.texture(video)).size(), 1u);
}

}  // namespace
