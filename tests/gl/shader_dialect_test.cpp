// Every shader body of the renderer builds as GLSL 3.30 core and as GLSL ES 3.00.
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/Assets.h"

#include "platform/gl/Shader.h"
#include "platform/render/Shaders.h"

using namespace kamar;

namespace {

// The image steps' programs that ship as files: assets/shaders/NAME.frag.
std::set<std::string> asset_image_shaders() {
    std::set<std::string> names;
    for (const std::string& dir : Assets::search_dirs()) {
        std::error_code ec;
        for (const auto& f : std::filesystem::directory_iterator(dir + "/shaders", ec))
            // A GL test puts a broken test_*.frag beside the program for a moment: not ours to ship.
            if (f.path().extension() == ".frag" && f.path().stem().string().rfind("test_", 0) != 0)
                names.insert(f.path().stem().string());
    }
    return names;
}

}  // namespace

TEST(ShaderDialect, HeadersNameTheVersionAndEsGetsPrecision) {
    for (const ShaderSource& s : builtin_shaders()) {
        for (bool fragment : {false, true}) {
            const std::string& body = fragment ? s.fragment : s.vertex;
            EXPECT_EQ(body.find("#version"), std::string::npos) << s.name;  // the header adds it
            const std::string es = ShaderProgram::with_header(body, GlDialect::Es300, fragment);
            EXPECT_EQ(es.rfind("#version 300 es\nprecision ", 0), 0u) << s.name;
            EXPECT_NE(es.find(fragment ? "precision mediump float;" : "precision highp float;"), std::string::npos);
            const std::string core = ShaderProgram::with_header(body, GlDialect::Core33, fragment);
            EXPECT_EQ(core.rfind("#version 330 core\n", 0), 0u) << s.name;
            EXPECT_EQ(core.find("precision"), std::string::npos) << s.name;
        }
    }
}

// Compiles each body in a real context of each kind (Mesa's software GL offers both).
TEST(ShaderDialect, EveryBuiltinShaderCompilesInBothDialects) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct Dialect {
        GlDialect dialect;
        int profile, major, minor;
    } dialects[] = {{GlDialect::Core33, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {GlDialect::Es300, SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
    for (const Dialect& d : dialects) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, d.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, d.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, d.minor);
        SDL_Window* w = SDL_CreateWindow("shaders", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(w) << SDL_GetError();
        SDL_GLContext c = SDL_GL_CreateContext(w);
        ASSERT_TRUE(c) << SDL_GetError();
        {
            const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
            EXPECT_EQ(version.find("OpenGL ES") != std::string::npos, d.dialect == GlDialect::Es300) << version;
            // A body ES rejects (an int where a float belongs) fails there: the compile is real.
            if (d.dialect == GlDialect::Es300) {
                ShaderProgram bad;
                std::string error;
                EXPECT_FALSE(bad.build("bad", "void main() { gl_Position = vec4(1); }",
                                       "out vec4 o; void main() { float f = 1; o = vec4(f); }", d.dialect, error));
            }
            // The mesh shaders also with every map switched on, as the renderer builds them.
            const std::string all_maps = "#define USE_TEXTURE\n#define USE_LIGHTMAP\n#define USE_LIGHTDIR\n";
            for (const ShaderSource& s : builtin_shaders())
                for (const std::string& defines : {std::string(), all_maps}) {
                    ShaderProgram p;
                    std::string error;
                    EXPECT_TRUE(p.build(s.name, defines + s.vertex, defines + s.fragment, d.dialect, error))
                        << (d.dialect == GlDialect::Es300 ? "ES: " : "core: ") << error;
                }
            for (const std::string& name : asset_image_shaders()) {
                ShaderProgram p;
                std::string error;
                EXPECT_TRUE(p.build(name, image_shaders::vertex(), image_shaders::find(name), d.dialect, error))
                    << name << (d.dialect == GlDialect::Es300 ? " ES: " : " core: ") << error;
            }
        }
        SDL_GL_DeleteContext(c);
        SDL_DestroyWindow(w);
    }
    SDL_Quit();
}
