#include "platform/render/Shaders.h"

#include <map>

#include "platform/Assets.h"

namespace kamar {

namespace {

// Meshes: light from the baked maps per pixel, everything else per corner. A material's colour
// and emission come with each instance, so parts that differ only in colour share one draw. The direction map
// and the real-time lights change slowly over a surface, so the pixels read only the colour
// map, which keeps a furnished room cheap on a software GL. Lights: w of the position 0 for a
// directional light (xyz the way to it), 1 for a point light; alpha of the colour: the range.
// The renderer builds one program for each set of maps a material and its light map use
// (USE_TEXTURE, USE_LIGHTMAP, USE_LIGHTDIR, and USE_FLASH while a flash shows), so no pixel
// pays for a branch: a software GL runs both sides of one. The corners take up to four lights, as many as the frame has (a loop
// bound all corners share costs a software GL nothing per corner), so a light switched on never
// needs a new program mid-story. Each instance brings its normal matrix, worked out once on the
// CPU instead of at every corner.
// What has no light map and is not unlit takes the scene's light probes instead of its ambient
// (USE_PROBES): each corner reads the grid where it stands, a 3D texture of six slabs one after
// another along z (the light on a surface facing +x, -x, +y, -y, +z, -z), blended by the normal.
// The lit pixels then go through the scene's exposure: a gain, a lift of the dark tones and a
// soft roll-off of the bright ones; unlit ones are drawn as they are.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec2 a_uv2;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_lightmap_st;
layout(location = 9) in vec4 i_color;
layout(location = 10) in vec4 i_emission;
layout(location = 11) in vec3 i_normal0;
layout(location = 12) in vec3 i_normal1;
layout(location = 13) in vec3 i_normal2;
uniform mat4 u_view_projection;
#ifdef USE_SKIN
// A skinned mesh: each corner is placed by up to four joints of the palette (the joint's pose
// times its inverse bind matrix), already in the world, so its instance matrices are the identity.
layout(location = 14) in vec4 a_joints;
layout(location = 15) in vec4 a_weights;
uniform mat4 u_joints[MAX_JOINTS];
#endif
uniform int u_light_count;
uniform sampler2D u_lightdir;
uniform vec3 u_ambient;
uniform vec4 u_light_pos[4];
uniform vec4 u_light_color[4];
#ifdef USE_PROBES
uniform sampler3D u_probes;
uniform vec3 u_probe_origin;
uniform vec3 u_probe_step;   // probes a metre along each axis
uniform vec3 u_probe_count;
vec3 probe_side(vec3 g, float side) {
    vec3 at = vec3(g.xy, g.z + side * u_probe_count.z) / vec3(u_probe_count.xy, 6.0 * u_probe_count.z);
    return textureLod(u_probes, at, 0.0).rgb;
}
#endif
out vec2 v_uv;
out vec2 v_uv2;
out vec3 v_light;        // ambient and real-time light
out float v_directional;  // how much of the baked light this side gets
flat out vec4 v_color;
flat out vec3 v_emission;
void main() {
    v_color = i_color;
    v_emission = i_emission.rgb;
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
#ifdef USE_SKIN
    model = a_weights.x * u_joints[int(a_joints.x)] + a_weights.y * u_joints[int(a_joints.y)] +
            a_weights.z * u_joints[int(a_joints.z)] + a_weights.w * u_joints[int(a_joints.w)];
    vec4 world = model * vec4(a_position, 1.0);
    // Joints turn and move but do not stretch: their own 3x3 turns the normals.
    vec3 n = normalize(mat3(model) * a_normal);
#else
    vec4 world = model * vec4(a_position, 1.0);
    // The inverse transpose keeps normals square to surfaces that are scaled unevenly.
    vec3 n = normalize(mat3(i_normal0, i_normal1, i_normal2) * a_normal);
#endif
    v_uv = a_uv;
    v_uv2 = a_uv2 * i_lightmap_st.xy + i_lightmap_st.zw;
    v_directional = 1.0;
#ifdef USE_LIGHTDIR
    vec4 d = textureLod(u_lightdir, v_uv2, 0.0);
    v_directional = (dot(n, d.xyz - 0.5) + 0.5) / max(0.0001, d.w);
#endif
    vec3 light = u_ambient;
#ifdef USE_PROBES
    // Kept half a texel inside each slab, so that no read blends two sides.
    vec3 g = clamp((world.xyz - u_probe_origin) * u_probe_step + 0.5, vec3(0.5), u_probe_count - 0.5);
    vec3 sq = n * n;
    light = sq.x * probe_side(g, n.x >= 0.0 ? 0.0 : 1.0) + sq.y * probe_side(g, n.y >= 0.0 ? 2.0 : 3.0) +
            sq.z * probe_side(g, n.z >= 0.0 ? 4.0 : 5.0);
#endif
    for (int i = 0; i < u_light_count; ++i) {
        vec3 to_light = u_light_pos[i].xyz;
        float fade = 1.0;
        if (u_light_pos[i].w > 0.5) {
            to_light -= world.xyz;
            float dist = length(to_light);
            fade = clamp(1.0 - dist / max(0.0001, u_light_color[i].a), 0.0, 1.0);
            fade *= fade;
            to_light /= max(0.0001, dist);
        }
        light += u_light_color[i].rgb * max(dot(n, to_light), 0.0) * fade;
    }
    v_light = light;
    gl_Position = u_view_projection * world;
}
)";

const char* kStandardFragment = R"(
in vec2 v_uv;
in vec2 v_uv2;
in vec3 v_light;
in float v_directional;
flat in vec4 v_color;
flat in vec3 v_emission;
uniform sampler2D u_texture;
uniform sampler2D u_lightmap;
#ifdef USE_FLASH
uniform sampler2D u_flashmap;
uniform float u_flash;
#endif
uniform float u_exposure;
uniform float u_lift;
uniform float u_roll_off;
out vec4 o_color;
void main() {
    vec4 base = v_color;
#ifdef USE_TEXTURE
    base *= texture(u_texture, v_uv);
#endif
#ifdef UNLIT
    vec3 light = vec3(1.0);
#else
    vec3 light = v_light;
#endif
#ifdef USE_LIGHTMAP
    light += texture(u_lightmap, v_uv2).rgb * v_directional;
#endif
#ifdef USE_FLASH
    light += texture(u_flashmap, v_uv2).rgb * u_flash;
#endif
#ifdef UNLIT
    o_color = vec4(base.rgb * light + v_emission, base.a);
#else
    vec3 c = (base.rgb * light + v_emission) * u_exposure;
    // Both curves are a division, no power or exponential: a software GL pays for those at
    // every pixel.
    c = c * (1.0 + u_lift) / (1.0 + u_lift * c);
    vec3 over = max(c - (1.0 - u_roll_off), vec3(0.0));
    c = min(c, vec3(1.0 - u_roll_off)) + over * u_roll_off / (over + max(u_roll_off, 0.0001));
    o_color = vec4(c, base.a);
#endif
}
)";

const char* kImageVertex = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kBlitFragment = R"(
in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 o_color;
void main() {
    o_color = texture(_MainTex, v_uv);
}
)";

const char* kUiVertex = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_pos, 0.0, 1.0);
}
)";

const char* kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform int u_use_texture;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    vec4 c = v_color;
    if (u_use_texture != 0) c *= texture(u_texture, v_uv);
    o_color = c;
}
)";

std::map<std::string, std::string>& registered() {
    static std::map<std::string, std::string> m;
    return m;
}

}  // namespace

const std::vector<ShaderSource>& builtin_shaders() {
    static const std::vector<ShaderSource> list = {
        {"Standard", kMeshVertex, kStandardFragment},
        {"Unlit", kMeshVertex, std::string("#define UNLIT\n") + kStandardFragment},
        {"Blit", kImageVertex, kBlitFragment},
        {"ui", kUiVertex, kUiFragment},
    };
    return list;
}

const ShaderSource* builtin_shader(std::string_view name) {
    for (const ShaderSource& s : builtin_shaders())
        if (s.name == name) return &s;
    return nullptr;
}

namespace image_shaders {

void add(std::string name, std::string fragment_body) { registered()[std::move(name)] = std::move(fragment_body); }

std::string find(const std::string& name) {
    if (auto it = registered().find(name); it != registered().end()) return it->second;
    if (name == "Blit") return kBlitFragment;
    std::vector<std::uint8_t> bytes;
    if (!Assets::read("shaders/" + name + ".frag", bytes)) return "";
    return std::string(bytes.begin(), bytes.end());
}

std::string file(const std::string& name) {
    if (registered().count(name) || name == "Blit") return "the built-in shader " + name;
    const std::string path = Assets::path("shaders/" + name + ".frag");
    return path.empty() ? "assets/shaders/" + name + ".frag" : path;
}

const std::string& vertex() {
    static const std::string v = kImageVertex;
    return v;
}

}  // namespace image_shaders

}  // namespace kamar
