// What one pass over the whole 1280×720 window costs on this GL, against the empty frame (clear
// and swap) on the same window: the floor under any frame that covers the screen once. Each case
// is one full-screen triangle drawn after the clear, with one thing more than the case before it:
//   flat         a constant colour, no depth test;
//   depth        the same with the depth test and depth writes on, as every 3D draw has;
//   varyings     the game's mesh varyings interpolated (two UV pairs, a light and a weight);
//   bilinear     one RGBA8 picture read with bilinear filtering, magnified (one texel a pixel);
//   trilinear    the same picture minified with mipmaps, trilinear (what a wall far off costs);
//   mip_nearest  the same minified, bilinear in the nearer mipmap level;
//   lit          trilinear picture and a bilinear light map, with the game's exposure curve:
//                what one wall pixel of the lit room costs;
//   blended      the flat colour with blending on (an opaque UI panel drawn as if translucent);
//   upscale      no triangle: a 640×360 image stretched over the window, filtered (what drawing
//                the room at half scale adds to each frame);
//   upscale_nearest  the same without filtering (each pixel of the image a 2×2 block).
// Counters: pass_ms and empty_ms (medians), ratio = pass / empty.
// Run: SDL_VIDEODRIVER=offscreen build/tests/kamar_bench --benchmark_filter=FullScreenPass
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gl/Shader.h"
#include "tests/bench/bench_window.h"

using namespace kamar;

namespace {

enum Case { kFlat, kDepth, kVaryings, kBilinear, kTrilinear, kMipNearest, kLit, kBlended, kUpscale, kUpscaleNearest };
constexpr std::array<const char*, 10> kCaseNames = {"flat",        "depth", "varyings", "bilinear", "trilinear",
                                                    "mip_nearest", "lit",   "blended",  "upscale",  "upscale_nearest"};

const char* kVertex = R"(
out vec2 v_uv;
out vec2 v_uv2;
out vec3 v_light;
out float v_directional;
uniform float u_uv_scale;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p * u_uv_scale;
    v_uv2 = p * 0.9 + 0.05;
    v_light = vec3(0.1, 0.12, 0.15) + vec3(p, 0.0) * 0.02;
    v_directional = 1.0 - 0.1 * p.x;
    gl_Position = vec4(p * 2.0 - 1.0, 0.5, 1.0);
}
)";

std::string fragment(Case c) {
    std::string defines;
    if (c == kVaryings) defines = "#define VARYINGS\n";
    if (c == kBilinear || c == kTrilinear || c == kMipNearest) defines = "#define TEXTURE\n";
    if (c == kLit) defines = "#define TEXTURE\n#define LIGHTMAP\n#define CURVE\n#define VARYINGS\n";
    return defines + R"(
in vec2 v_uv;
in vec2 v_uv2;
in vec3 v_light;
in float v_directional;
uniform sampler2D u_texture;
uniform sampler2D u_lightmap;
out vec4 o_color;
void main() {
    vec4 c = vec4(0.6, 0.5, 0.4, 1.0);
#ifdef VARYINGS
    c.rgb *= v_light + v_directional + vec3(v_uv, v_uv2.x) * 0.01 + v_uv2.y * 0.01;
#endif
#ifdef TEXTURE
    c *= texture(u_texture, v_uv);
#endif
#ifdef LIGHTMAP
    c.rgb *= texture(u_lightmap, v_uv2).rgb * v_directional + v_light;
#endif
#ifdef CURVE
    c.rgb = c.rgb * 1.3 / (1.0 + 0.3 * c.rgb);
    vec3 over = max(c.rgb - 0.8, vec3(0.0));
    c.rgb = min(c.rgb, vec3(0.8)) + over * 0.2 / (over + 0.2);
#endif
    o_color = c;
}
)";
}

// A picture of `size`² with some detail, its mipmaps made, filtered as asked.
GLuint picture(int size, GLint min_filter) {
    std::vector<std::uint8_t> px(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = &px[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = std::uint8_t(128 + ((x * 7) ^ (y * 3)) % 100);
            p[1] = std::uint8_t(100 + (x + y) % 90);
            p[2] = std::uint8_t(90 + (x * y) % 80);
            p[3] = 255;
        }
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

void BM_FullScreenPass(benchmark::State& state) {
    const Case c = Case(state.range(0));
    state.SetLabel(kCaseNames[size_t(c)]);
    auto window = bench::open_window(state);
    if (!window) return;
    ShaderProgram program;
    std::string error;
    if (!program.build("pass", kVertex, fragment(c), GlDialect::Core33, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const bool minified = c == kTrilinear || c == kMipNearest || c == kLit;
    const GLuint texture = picture(1024, c == kBilinear ? GL_LINEAR : c == kMipNearest ? GL_LINEAR_MIPMAP_NEAREST
                                                                                     : GL_LINEAR_MIPMAP_LINEAR);
    const GLuint lightmap = picture(512, GL_LINEAR);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    // The half-size image the upscale case stretches.
    GLuint small = 0, small_fbo = 0;
    glGenTextures(1, &small);
    glBindTexture(GL_TEXTURE_2D, small);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 640, 360, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &small_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, small_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, small, 0);
    glClearColor(0.3f, 0.2f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    bench::EmptyScene empty(*window);
    auto pass = [&] {
        const double t0 = bench::clock_ms();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 1280, 720);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (c == kUpscale || c == kUpscaleNearest) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, small_fbo);
            glBlitFramebuffer(0, 0, 640, 360, 0, 0, 1280, 720, GL_COLOR_BUFFER_BIT, c == kUpscale ? GL_LINEAR : GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
            glFinish();
            return bench::clock_ms() - t0;
        }
        if (c != kFlat && c != kBlended) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        }
        if (c == kBlended) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glUseProgram(program.id());
        // Magnified: 1024 texels over 1280 pixels; minified: about two texels a pixel.
        glUniform1f(program.uniform("u_uv_scale"), minified ? 2.5f : 1.0f);
        glUniform1i(program.uniform("u_texture"), 0);
        glUniform1i(program.uniform("u_lightmap"), 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, lightmap);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
        glFinish();
        return bench::clock_ms() - t0;
    };
    for (int i = 0; i < 5; ++i) pass(), bench::timed_frame(*window, empty.scene());
    std::vector<double> empty_ms, pass_ms;
    for (auto _ : state) {
        empty_ms.push_back(bench::timed_frame(*window, empty.scene()));
        pass_ms.push_back(pass());
    }
    glDeleteVertexArrays(1, &vao);
    glDeleteFramebuffers(1, &small_fbo);
    glDeleteTextures(1, &small);
    glDeleteTextures(1, &texture);
    glDeleteTextures(1, &lightmap);
    const double e = bench::percentile(empty_ms, 0.5), p = bench::percentile(pass_ms, 0.5);
    state.counters["empty_ms"] = e;
    state.counters["pass_ms"] = p;
    state.counters["ratio"] = p / std::max(1e-9, e);
}
BENCHMARK(BM_FullScreenPass)->DenseRange(kFlat, kUpscaleNearest)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
