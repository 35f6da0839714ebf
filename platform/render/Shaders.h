#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kamar {

// Shader bodies in the subset shared by GLSL 3.30 core and GLSL ES 3.00; ShaderProgram puts
// the version line (and the ES precision) in front.
struct ShaderSource {
    std::string name;
    std::string vertex;
    std::string fragment;
};

// The renderer's own programs: "Standard" (lit meshes), "Unlit", "Blit" (image copy), "ui".
const std::vector<ShaderSource>& builtin_shaders();
const ShaderSource* builtin_shader(std::string_view name);

// Programs of image steps, by the name their materials give as `shader`. A body is a fragment
// shader that reads `in vec2 v_uv`, `uniform sampler2D _MainTex` (the source image),
// `uniform vec4 _MainTex_TexelSize` (1/width, 1/height, width, height), `uniform float _Time`
// (seconds of game time), `uniform vec4 _Color` and any float property of the material by its
// own name, and writes `out vec4 o_color`. Not registered: read from assets/shaders/NAME.frag.
namespace image_shaders {
void add(std::string name, std::string fragment_body);
// The body, or empty when there is none (neither registered nor in the assets).
std::string find(const std::string& name);
// Where the fragment source of `name` comes from, for messages: its file, or "the built-in shader X".
std::string file(const std::string& name);
// The vertex body every image step shares (one triangle over the screen).
const std::string& vertex();
}  // namespace image_shaders

}  // namespace kamar
