// The four image effects on real pixels (off-screen window, Mesa's software GL): known pictures
// through each shader, checked against what the effect should do to them. Each test leaves its
// pictures as PNGs in the test temp folder.
#include <gtest/gtest.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "effects/EmbossEffect.h"
#include "effects/PosterizeEffect.h"
#include "effects/RGBShiftEffect.h"
#include "effects/TraceEdgesEffect.h"
#include "platform/Engine.h"
#include "platform/SdlBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderImage.h"
#include "platform/render/Texture.h"
#include "tests/support/gl_window.h"

namespace kamar {
namespace {

struct Rgb {
    int r, g, b;
};

// RGBA bytes, top row first, as an image viewer shows them.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;

    Picture() = default;
    Picture(int width, int height, Rgb fill) : w(width), h(height), px(size_t(width) * size_t(height) * 4) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) set(x, y, fill);
    }
    void set(int x, int y, Rgb c) {
        std::uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
        p[0] = std::uint8_t(c.r), p[1] = std::uint8_t(c.g), p[2] = std::uint8_t(c.b), p[3] = 255;
    }
    Rgb at(int x, int y) const {
        const std::uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    void square(int x0, int y0, int size, Rgb c) {
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x) set(x, y, c);
    }
};

// A picture on the GPU that image steps can read and draw into.
class GpuPicture {
public:
    GpuPicture(const Picture& p, ImageBlitter& blitter) : w_(p.w), h_(p.h) {
        // GL keeps the bottom row first.
        std::vector<std::uint8_t> rows(p.px.size());
        const size_t row = size_t(w_) * 4;
        for (int y = 0; y < h_; ++y) std::copy_n(&p.px[size_t(h_ - 1 - y) * row], row, &rows[size_t(y) * row]);
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w_, h_, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        // As the renderer's own camera images are set up.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        image_ = std::make_unique<RenderImage>(w_, h_, texture_, framebuffer_, &blitter);
    }
    ~GpuPicture() {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
    }
    GpuPicture(const GpuPicture&) = delete;
    GpuPicture& operator=(const GpuPicture&) = delete;

    RenderImage& image() { return *image_; }
    Picture read() const {
        Picture p(w_, h_, {0, 0, 0});
        std::vector<std::uint8_t> rows(p.px.size());
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const size_t row = size_t(w_) * 4;
        for (int y = 0; y < h_; ++y) std::copy_n(&rows[size_t(h_ - 1 - y) * row], row, &p.px[size_t(y) * row]);
        return p;
    }

private:
    int w_, h_;
    unsigned texture_ = 0, framebuffer_ = 0;
    std::unique_ptr<RenderImage> image_;
};

class EffectPixels : public ::testing::Test, protected kamar::testing::GlWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(open("effects test", 64, 64));
        engine->add_scene("t", [](Scene&) {});
        ASSERT_TRUE(engine->load_scene_now("t"));
    }

    // Passes `input` through the effect's image step at `time` seconds of game time, after one
    // frame's update has handed the effect's settings to its material.
    template <class T>
    Picture apply(T& effect, const Picture& input, const std::string& png, float time = 0) {
        if (!effect.material) effect.material = std::make_shared<Material>("mat_effect", Color{}, T::kShader);
        effect.update();
        // A frame with no camera only sets the clock the image shaders read.
        backend->renderer().draw(*engine->scene(), backend->width(), backend->height(), time);
        GpuPicture src(input, backend->renderer()), dst(Picture(input.w, input.h, {0, 0, 0}), backend->renderer());
        EXPECT_TRUE(effect.on_render_image(src.image(), dst.image()));
        Picture out = dst.read();
        const std::string dir = ::testing::TempDir() + "effect_" + png;
        write_png(dir + "_in.png", input.w, input.h, input.px);
        write_png(dir + "_out.png", out.w, out.h, out.px);
        return out;
    }
};

constexpr int kW = 128, kH = 64;

// A bright square in the middle of a darker ground.
Picture square_on(Rgb ground, Rgb square, int size) {
    Picture p(kW, kH, ground);
    p.square((kW - size) / 2, (kH - size) / 2, size, square);
    return p;
}

bool grey(Rgb c) { return std::abs(c.r - c.g) <= 1 && std::abs(c.g - c.b) <= 1; }

TEST_F(EffectPixels, PosterizeLeavesExactlyTheGivenNumberOfEvenLevelsPerChannel) {
    // Every value 0 to 255 in each channel: red rising to the right, green falling, blue mixed.
    Picture ramp(256, 4, {0, 0, 0});
    for (int y = 0; y < ramp.h; ++y)
        for (int x = 0; x < 256; ++x) ramp.set(x, y, {x, 255 - x, (x * 7) % 256});
    struct Case {
        int level, levels_shown;
    };
    // Outside 2 to 255 the shader holds to the nearest end instead of dividing by zero.
    const Case cases[] = {{2, 2}, {4, 4}, {7, 7}, {255, 255}, {1, 2}, {0, 2}, {1000, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        PosterizeEffect effect;
        effect.on = true;
        effect.level = c.level;
        const Picture out = apply(effect, ramp, "posterize_" + std::to_string(c.level));
        std::set<int> seen[3];
        int last_red = -1;
        for (int x = 0; x < 256; ++x) {
            const Rgb o = out.at(x, 1);
            for (int ch = 0; ch < 3; ++ch) {
                const int v = ch == 0 ? o.r : ch == 1 ? o.g : o.b;
                seen[ch].insert(v);
                // On the even grid k·255/(levels−1).
                const double k = v * (c.levels_shown - 1) / 255.0;
                EXPECT_NEAR(k, std::round(k), 0.01 * (c.levels_shown - 1)) << "x " << x << " channel " << ch;
            }
            EXPECT_GE(o.r, last_red) << "x " << x;  // brighter in, never darker out
            last_red = o.r;
        }
        for (const auto& s : seen) {
            EXPECT_EQ(int(s.size()), c.levels_shown);
            EXPECT_EQ(*s.begin(), 0);
            EXPECT_EQ(*s.rbegin(), 255);
        }
    }
    // Values well inside a band go to its level: with 4 levels, 100 is in the second band.
    PosterizeEffect four;
    four.on = true;
    const Picture out = apply(four, Picture(8, 8, {100, 20, 230}), "posterize_flat");
    const Rgb o = out.at(4, 4);
    EXPECT_EQ(o.r, 85);
    EXPECT_EQ(o.g, 0);
    EXPECT_EQ(o.b, 255);
}

TEST_F(EffectPixels, EmbossMakesFlatAreasMidGreyAndRaisesEdgesLightTowardsTheTopLeft) {
    const int size = 24, x0 = (kW - size) / 2, y0 = (kH - size) / 2;
    EmbossEffect effect;
    effect.on = true;
    const Picture out = apply(effect, square_on({40, 60, 200}, {250, 240, 220}, size), "emboss");
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_TRUE(grey(out.at(x, y))) << x << "," << y;
    // The blue ground and the pale square are both flat: the same mid grey.
    for (auto [x, y] : {std::pair{5, 5}, {kW - 5, kH - 5}, {kW / 2, kH / 2}}) EXPECT_NEAR(out.at(x, y).r, 128, 2);
    // Facing the light (top and left sides) bright, facing away dark.
    const int mid_x = kW / 2, mid_y = kH / 2;
    EXPECT_GT(out.at(mid_x, y0).r, 220) << "top";
    EXPECT_GT(out.at(x0, mid_y).r, 220) << "left";
    EXPECT_LT(out.at(mid_x, y0 + size - 1).r, 35) << "bottom";
    EXPECT_LT(out.at(x0 + size - 1, mid_y).r, 35) << "right";
}

TEST_F(EffectPixels, TraceEdgesIsDarkOnFlatAreasAndBrightAlongEdges) {
    const int size = 24, x0 = (kW - size) / 2, y0 = (kH - size) / 2;
    TraceEdgesEffect effect;
    effect.on = true;
    const Picture out = apply(effect, square_on({20, 90, 30}, {255, 255, 255}, size), "trace_edges");
    auto brightest = [](Rgb c) { return std::max(c.r, std::max(c.g, c.b)); };
    for (auto [x, y] : {std::pair{5, 5}, {kW - 5, kH - 5}, {kW / 2, kH / 2}, {x0 - 3, kH / 2}, {x0 + 3, kH / 2}})
        EXPECT_LT(brightest(out.at(x, y)), 8) << x << "," << y;
    const int mid_x = kW / 2, mid_y = kH / 2;
    for (auto [x, y] : {std::pair{mid_x, y0}, {mid_x, y0 + size - 1}, {x0, mid_y}, {x0 + size - 1, mid_y}}) {
        const Rgb c = out.at(x, y);
        EXPECT_GT(c.r, 200) << x << "," << y;
        EXPECT_GT(c.g, 200) << x << "," << y;
        EXPECT_GT(c.b, 200) << x << "," << y;
    }
    // A line takes the colour of the change: red against black draws red.
    TraceEdgesEffect red_effect;
    const Picture red = apply(red_effect, square_on({0, 0, 0}, {255, 0, 0}, size), "trace_edges_red");
    const Rgb c = red.at(x0, mid_y);
    EXPECT_GT(c.r, 200);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 0);
}

// Where a channel's light lies: the brightness-weighted mean position, in pixels.
struct Centre {
    double x = 0, y = 0;
};
Centre centre(const Picture& p, int channel) {
    double sx = 0, sy = 0, sum = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const Rgb c = p.at(x, y);
            const double v = channel == 0 ? c.r : channel == 1 ? c.g : c.b;
            sx += v * x, sy += v * y, sum += v;
        }
    return {sx / sum, sy / sum};
}

TEST_F(EffectPixels, RgbShiftPullsRedAndBlueApartByTheAmountOnALineTurningWithTime) {
    const double pi = std::acos(-1.0);
    struct Case {
        const char* name;
        float time, speed, amount;
        double red_dx, red_dy;  // where red goes on screen (y down); blue goes the other way
    };
    // 0.0625 of 128 pixels: red and blue 8 pixels apart, 4 each side of green.
    const Case cases[] = {
        {"start", 0, 5, 0.0625f, 4, 0},
        {"quarter_turn", float(pi / 4), 2, 0.0625f, 0, -4},  // upright, as long as flat
        {"half_turn", float(pi / 2), 2, 0.0625f, -4, 0},
        {"no_speed", 100, 0, 0.0625f, 4, 0},
        {"full_turns", float(pi * 1000), 2, 0.0625f, 4, 0},  // long play keeps the angle
        {"largest", 0, 5, 0.1f, 6.4, 0},
        {"no_amount", 3, 5, 0, 0, 0},
    };
    const Picture input = square_on({0, 0, 0}, {255, 255, 255}, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RGBShiftEffect effect;
        effect.on = true;
        effect.amount = c.amount;
        effect.speed = c.speed;
        const Picture out = apply(effect, input, std::string("rgb_shift_") + c.name, c.time);
        const Centre r = centre(out, 0), g = centre(out, 1), b = centre(out, 2);
        EXPECT_NEAR(g.x, kW / 2.0 - 0.5, 0.05);  // green stays
        EXPECT_NEAR(g.y, kH / 2.0 - 0.5, 0.05);
        EXPECT_NEAR(r.x - g.x, c.red_dx, 0.2);
        EXPECT_NEAR(r.y - g.y, c.red_dy, 0.2);
        EXPECT_NEAR(b.x - g.x, -c.red_dx, 0.2);
        EXPECT_NEAR(b.y - g.y, -c.red_dy, 0.2);
        EXPECT_NEAR(std::hypot(r.x - b.x, r.y - b.y), c.amount * kW, 0.3);
    }
}

// Soft shapes on a gradient: something to look at in the PNGs, with flat areas, edges and
// every brightness.
Picture still_life() {
    Picture p(kW * 2, kH * 2, {0, 0, 0});
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            Rgb c{x * 255 / p.w, 60, 255 - y * 255 / p.h};
            const double dx = x - p.w * 0.3, dy = y - p.h * 0.5;
            if (dx * dx + dy * dy < 40.0 * 40.0) c = {250, 200, 40};
            if (x > p.w * 0.6 && x < p.w * 0.85 && y > p.h * 0.2 && y < p.h * 0.7) c = {30, 160, 70};
            if ((x / 8 + y / 8) % 2 && y > p.h * 0.8) c = {230, 230, 230};
            p.set(x, y, c);
        }
    return p;
}

TEST_F(EffectPixels, SwitchedOffEveryEffectPassesThePictureThroughUnchanged) {
    const Picture input = still_life();
    auto check = [&](auto effect, const char* name) {
        SCOPED_TRACE(name);
        effect.on = true;
        const Picture on = apply(effect, input, std::string(name) + "_on");
        EXPECT_NE(on.px, input.px);  // its shader did run
        effect.on = false;
        const Picture off = apply(effect, input, std::string(name) + "_off");
        EXPECT_EQ(off.px, input.px);
    };
    check(EmbossEffect{}, "emboss");
    check(PosterizeEffect{}, "posterize");
    check(RGBShiftEffect{}, "rgb_shift");
    check(TraceEdgesEffect{}, "trace_edges");
}

// On a camera in a real frame: its update hands the level over before the image step uses it.
TEST_F(EffectPixels, AnEffectOnACameraShapesWhatReachesTheScreen) {
    PosterizeEffect* effect = nullptr;
    engine->add_scene("camera", [&](Scene& s) {
        GameObject& o = s.create("cameranya");
        o.add<Camera>().background = Color{0.3f, 0.6f, 0.9f, 1};
        effect = &o.add<PosterizeEffect>();
        effect->on = true;
        effect->level = 3;  // the material's own value (none: two levels) would give 0, 255, 255
        effect->material = std::make_shared<Material>("mat_posterize", Color{}, PosterizeEffect::kShader);
    });
    ASSERT_TRUE(engine->load_scene_now("camera"));
    engine->set_target_frame_rate(0);
    engine->step();
    auto centre_pixel = [&] {
        const std::vector<std::uint8_t> px = backend->read_pixels();
        const std::uint8_t* p = &px[(size_t(backend->height() / 2) * size_t(backend->width()) + size_t(backend->width() / 2)) * 4];
        return Rgb{p[0], p[1], p[2]};
    };
    Rgb c = centre_pixel();
    EXPECT_EQ(c.r, 0);
    EXPECT_NEAR(c.g, 128, 1);
    EXPECT_EQ(c.b, 255);
    effect->on = false;
    engine->step();
    c = centre_pixel();
    EXPECT_NEAR(c.r, 77, 1);
    EXPECT_NEAR(c.g, 153, 1);
    EXPECT_NEAR(c.b, 230, 1);
}

}  // namespace
}  // namespace kamar
