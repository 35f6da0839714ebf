#include "platform/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/gl/GlApi.h"
#include "platform/render/Camera.h"
#include "platform/render/LightProbes.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shaders.h"
#include "platform/Transform.h"

namespace kamar {

namespace {

constexpr int kMaxLights = 4;
constexpr int kFloatsPerInstance = 37;  // mat4, light-map scale/offset, colour, emission, normal mat3

// Lights as the shaders take them: a position (w 0 for a direction) and a colour times the
// intensity, with the range in its fourth place.
struct PackedLights {
    float pos[4 * kMaxLights] = {0}, color[4 * kMaxLights] = {0};
    int count = 0;
    void add(const float* p, const float* c) {
        std::copy(p, p + 4, pos + 4 * count);
        std::copy(c, c + 4, color + 4 * count);
        ++count;
    }
};

// A camera object without image steps, or whose steps would all pass the image on unchanged,
// draws straight into the window.
bool plain_camera_object(const GameObject& o) {
    for (auto& c : o.components())
        if (c->is_active_and_enabled() && c->has_image_step() && !c->image_step_idle()) return false;
    return true;
}

// The six planes that bound what a camera sees, from its view-projection matrix, each facing
// inwards and of unit normal, so that a point's distance to it is one dot product.
struct ViewPlanes {
    Vec4 planes[6];
    explicit ViewPlanes(const Mat4& vp) {
        const Vec4 row[4] = {{vp[0][0], vp[1][0], vp[2][0], vp[3][0]},
                             {vp[0][1], vp[1][1], vp[2][1], vp[3][1]},
                             {vp[0][2], vp[1][2], vp[2][2], vp[3][2]},
                             {vp[0][3], vp[1][3], vp[2][3], vp[3][3]}};
        for (int i = 0; i < 3; ++i) {
            planes[2 * i] = row[3] + row[i];
            planes[2 * i + 1] = row[3] - row[i];
        }
        for (Vec4& p : planes) p /= std::max(1e-12f, glm::length(Vec3(p)));
    }
    // Whether the mesh, placed by `model`, lies wholly outside one of the planes.
    bool outside(const Mesh& mesh, const Mat4& model) const {
        const Mesh::Bounds& b = mesh.bounds();
        return outside(Vec3(model * Vec4(b.centre, 1)), b.radius * largest_scale(model));
    }
    // The same for a skinned mesh, whose corners each joint's matrix (its pose times its inverse
    // bind matrix) carries: a joint's matrix keeps every corner within the mesh's radius (times
    // the matrix's largest scale) of where it takes the mesh's centre, and a corner is a blend
    // of its joints' matrices with weights summing to 1, so it lies within that radius of a
    // blend of those centres, inside the sphere round all of them.
    bool outside(const MeshRenderer& r) const {
        const Mesh::Bounds& b = r.mesh->bounds();
        Vec3 lo(0), hi(0);
        float scale = 0;
        for (size_t j = 0; j < r.joints.size(); ++j) {
            const Mat4 bind = j < r.inverse_bind.size() ? r.inverse_bind[j] : Mat4(1);
            const Mat4 m = r.joints[j] ? r.joints[j]->local_to_world() * bind : bind;
            const Vec3 c = Vec3(m * Vec4(b.centre, 1));
            lo = j == 0 ? c : glm::min(lo, c);
            hi = j == 0 ? c : glm::max(hi, c);
            scale = std::max(scale, largest_scale(m));
        }
        return outside((lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f + b.radius * scale);
    }
    bool outside(Vec3 centre, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return true;
        return false;
    }
    static float largest_scale(const Mat4& m) {
        return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    }
};

void set_color(const ShaderProgram& p, const char* name, Color c) { glUniform4f(p.uniform(name), c.r, c.g, c.b, c.a); }

}  // namespace

Renderer::~Renderer() {
    for (Target& t : targets_) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.color) glDeleteTextures(1, &t.color);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    }
    if (instance_buffer_) glDeleteBuffers(1, &instance_buffer_);
    if (probe_texture_) glDeleteTextures(1, &probe_texture_);
    if (empty_vao_) glDeleteVertexArrays(1, &empty_vao_);
}

bool Renderer::init(GlDialect dialect, std::string& error) {
    dialect_ = dialect;
    // No variant now: the first frame (the splash) draws no mesh, and the UI's program, built
    // before it, already shows that this GL builds our shaders. Each is built while the first
    // scene shows (build_programs), a few a frame, or when first asked for: building even one
    // here kept the first frame waiting (the GL compiler's start and a program, on a software GL).
    (void)error;
    for (int v = 0; v < 64; ++v) {
        const bool unlit = v & 1, texture = v & 2, lightmap = v & 4, lightdir = v & 8, probes = v & 16, flash = v & 32;
        if ((unlit && (lightmap || lightdir || probes)) || (lightdir && !lightmap) || (probes && lightmap) ||
            (flash && !lightmap))
            continue;
        unbuilt_.push_back({unlit, texture, lightmap, lightdir, probes, false, flash});
    }
    // Skinned meshes move, so they go without light maps, and with the probes where there are.
    for (int v = 0; v < 8; ++v)
        if (!(v & 1 && v & 4)) unbuilt_.push_back({bool(v & 1), bool(v & 2), false, false, bool(v & 4), true, false});
    glGenBuffers(1, &instance_buffer_);
    glGenVertexArrays(1, &empty_vao_);
    return true;
}

ShaderProgram* Renderer::mesh_program(bool unlit, bool texture, bool lightmap, bool lightdir, bool probes, bool skin,
                                      bool flash) {
    if (unlit || skin) lightmap = lightdir = false;
    if (unlit) probes = false;
    lightdir = lightdir && lightmap;
    probes = probes && !lightmap;
    flash = flash && lightmap;
    const int key = texture | (lightmap << 1) | (lightdir << 2) | (unlit << 3) | (probes << 4) | (skin << 5) | (flash << 6);
    if (auto it = mesh_programs_.find(key); it != mesh_programs_.end()) return it->second.get();
    std::string defines;
    if (skin) defines += "#define USE_SKIN\n#define MAX_JOINTS " + std::to_string(kMaxJoints) + "\n";
    if (texture) defines += "#define USE_TEXTURE\n";
    if (lightmap) defines += "#define USE_LIGHTMAP\n";
    if (lightdir) defines += "#define USE_LIGHTDIR\n";
    if (flash) defines += "#define USE_FLASH\n";
    if (probes) defines += "#define USE_PROBES\n";
    const ShaderSource* src = builtin_shader(unlit ? "Unlit" : "Standard");
    auto p = std::make_unique<ShaderProgram>();
    std::string error;
    if (!p->build(src->name, defines + src->vertex, defines + src->fragment, dialect_, error)) {
        std::fprintf(stderr, "kamar: %s\n", error.c_str());
        return nullptr;
    }
    return (mesh_programs_[key] = std::move(p)).get();
}

void Renderer::build_programs(double budget_ms) {
    const auto start = std::chrono::steady_clock::now();
    while (!unbuilt_.empty()) {
        const Variant v = unbuilt_.back();
        unbuilt_.pop_back();
        mesh_program(v.unlit, v.texture, v.lightmap, v.lightdir, v.probes, v.skin, v.flash);
        if (unbuilt_.empty()) image_program("Blit");
        if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >= budget_ms) break;
    }
}

ShaderProgram* Renderer::image_program(const std::string& shader) {
    if (auto it = image_programs_.find(shader); it != image_programs_.end()) return it->second.get();
    if (image_failed_.count(shader)) return nullptr;
    const std::string body = image_shaders::find(shader);
    auto p = std::make_unique<ShaderProgram>();
    std::string error;
    if (body.empty() || !p->build(shader, image_shaders::vertex(), body, dialect_, error)) {
        // Said once, naming the file; the step then copies its image unchanged.
        const std::string file = image_shaders::file(shader);
        std::fprintf(stderr, "kamar: %s\n",
                     body.empty() ? ("no image shader \"" + shader + "\" (" + file + "); the image passes unchanged").c_str()
                                  : (file + ": " + error.substr(0, error.find('\n')) + "; the image passes unchanged").c_str());
        image_failed_[shader] = true;
        return nullptr;
    }
    return (image_programs_[shader] = std::move(p)).get();
}

void Renderer::ensure_target(Target& t, int w, int h) {
    if (t.fbo && t.w == w && t.h == h) return;
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    t.w = w;
    t.h = h;
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::bind_probes(const std::shared_ptr<const LightProbeGrid>& grid) {
    if (grid != probe_source_) {
        probe_source_ = grid;
        if (!probe_texture_) glGenTextures(1, &probe_texture_);
        // Six slabs along z, one for each side, each the grid's own size.
        std::vector<float> texels(grid->probes.size() * 6 * 4);
        const size_t slab = grid->probes.size();
        for (size_t side = 0; side < 6; ++side)
            for (size_t i = 0; i < slab; ++i) {
                const Vec3 c = grid->probes[i][side];
                float* t = &texels[(side * slab + i) * 4];
                t[0] = c.x, t[1] = c.y, t[2] = c.z, t[3] = 1;
            }
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_3D, probe_texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA16F, grid->nx, grid->ny, grid->nz * 6, 0, GL_RGBA, GL_FLOAT, texels.data());
        glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
            glTexParameteri(GL_TEXTURE_3D, wrap, GL_CLAMP_TO_EDGE);
    }
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_3D, probe_texture_);
    glActiveTexture(GL_TEXTURE0);
}

void Renderer::set_scale(float scale) { scale_ = std::clamp(scale, kMinScale, 1.0f); }

void Renderer::draw(Scene& scene, int width, int height, float time) {
    stats_ = {};
    time_ = time;
    cache_.collect();
    // At a smaller scale the cameras draw into an image of that size, stretched over the window
    // at the end; everything below works on `w` x `h` and `window` in place of the window.
    Camera::draw_order(scene, cameras_);
    const std::vector<Camera*>& cameras = cameras_;
    const bool scaled = scale_ < 1 && !cameras.empty();
    const int w = scaled ? std::max(1, int(std::lround(float(width) * scale_))) : width;
    const int h = scaled ? std::max(1, int(std::lround(float(height) * scale_))) : height;
    Target& small = targets_[2];
    if (scaled) ensure_target(small, w, h);
    const unsigned window = scaled ? small.fbo : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, window);
    glViewport(0, 0, w, h);
    glDisable(GL_BLEND);
    // Every camera fills the window: one that clears it hides all that were drawn before, so
    // drawing starts at the last such camera (the cutscene camera over the player's).
    size_t top = 0;
    for (size_t i = 0; i < cameras.size(); ++i)
        if (cameras[i]->clear == CameraClear::SolidColor) top = i;
    // Black where no camera draws; a first camera that clears the window itself saves a pass.
    if (cameras.empty() || cameras[top]->clear != CameraClear::SolidColor || !plain_camera_object(cameras[top]->game_object())) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t i = top; i < cameras.size(); ++i) {
        Camera* cam = cameras[i];
        stats_.cameras++;
        if (plain_camera_object(cam->game_object())) {
            glBindFramebuffer(GL_FRAMEBUFFER, window);
            draw_camera(scene, *cam, w, h);
            continue;
        }
        stats_.cameras_through_images++;
        ensure_target(targets_[0], w, h);
        ensure_target(targets_[1], w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, targets_[0].fbo);
        if (cam->clear != CameraClear::SolidColor) {
            // What the cameras below drew is the ground this one draws on.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, window);
            glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, targets_[0].fbo);
        }
        draw_camera(scene, *cam, w, h);
        RenderImage a(w, h, targets_[0].color, targets_[0].fbo, this);
        RenderImage b(w, h, targets_[1].color, targets_[1].fbo, this);
        RenderImage& result = run_image_steps(*cam, a, b);
        RenderImage screen(w, h, scaled ? small.color : 0, window, this);
        kamar::blit(result, screen, nullptr);
    }
    if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, window);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

void Renderer::draw_covered(int width, int height, Color panel) {
    stats_ = {};
    cache_.collect();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glClearColor(panel.r, panel.g, panel.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The lights of one camera for each kind of renderer: a renderer with a light map takes only
// the lights that are not in the maps already, nor those meant for what moves; one lit by the
// probes the lights not in them; one lit by neither all of them. A packed list of each, with its
// count.
struct Renderer::CameraLights {
    PackedLights all, mapped, probed;
};

struct Renderer::SceneLighting {
    Color ambient;
    const std::vector<LightmapData>* maps = nullptr;
    std::shared_ptr<const LightProbeGrid> probes;
    bool have_probes = false;
    float exposure = 1, lift = 0, roll_off = 0;
    float flash = 0;                            // the bomb light's level, over its own maps
    const RenderSettings* settings = nullptr;  // where the flash maps are
};

void Renderer::draw_camera(Scene& scene, Camera& cam, int width, int height) {
    clear_view(cam, width, height);
    const Mat4 view = cam.view_matrix();
    const Mat4 view_projection = cam.projection_matrix(float(width) / float(std::max(1, height))) * view;
    const Vec3 eye = cam.transform().position();
    CameraLights lights;
    gather_lights(scene, eye, lights);
    const SceneLighting lighting = scene_lighting(scene);
    if (!gather_groups(scene, cam, eye, view_projection, lighting)) return;
    order_groups();
    upload_instances();
    set_camera_uniforms(view_projection, lights, lighting);
    upload_new_textures(lighting);
    draw_groups(lighting);
}

void Renderer::clear_view(const Camera& cam, int width, int height) {
    glViewport(0, 0, width, height);
    if (cam.clear == CameraClear::SolidColor) {
        glClearColor(cam.background.r, cam.background.g, cam.background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clear == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

void Renderer::gather_lights(Scene& scene, Vec3 eye, CameraLights& out) {
    // Lights: directional ones first, then the point lights nearest the camera.
    std::vector<Light*>& lights = lights_;
    lights.clear();
    for (Light* l : scene.components_of<Light>())
        if (l->is_active_and_enabled() && l->intensity > 0) lights.push_back(l);
    std::stable_sort(lights.begin(), lights.end(), [&](Light* a, Light* b) {
        if (a->type != b->type) return a->type == LightType::Directional;
        return glm::distance(a->transform().position(), eye) < glm::distance(b->transform().position(), eye);
    });
    if (lights.size() > size_t(kMaxLights)) lights.resize(kMaxLights);
    PackedLights &all = out.all, &mapped = out.mapped, &probed = out.probed;
    for (const Light* light : lights) {
        const Light& l = *light;
        // A directional light shines along its forward axis; the shader wants the way to it.
        const Vec3 p = l.type == LightType::Directional ? -l.transform().forward() : l.transform().position();
        const float w = l.type == LightType::Directional ? 0.0f : 1.0f;
        const float pos[4] = {p.x, p.y, p.z, w};
        const float color[4] = {l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity, l.range};
        all.add(pos, color);
        if (l.baked) continue;
        probed.add(pos, color);
        if (!l.moving_only) mapped.add(pos, color);
    }
}

Renderer::SceneLighting Renderer::scene_lighting(Scene& scene) {
    SceneLighting out;
    const RenderSettings* settings = RenderSettings::find(scene);
    out.ambient = settings ? settings->ambient : Color{0.2f, 0.2f, 0.22f, 1};
    static const std::vector<LightmapData> no_maps;
    out.maps = settings ? &settings->lightmaps() : &no_maps;
    static const std::shared_ptr<const LightProbeGrid> no_probes;
    out.probes = settings ? settings->light_probes() : no_probes;
    out.have_probes = out.probes && !out.probes->empty();
    out.exposure = settings ? settings->exposure : 1.0f;
    out.lift = settings ? settings->shadow_lift : 0.0f;
    out.roll_off = settings ? settings->roll_off : 0.0f;
    out.flash = settings ? settings->flash : 0.0f;
    out.settings = settings;
    return out;
}

bool Renderer::gather_groups(Scene& scene, const Camera& cam, Vec3 eye, const Mat4& view_projection,
                             const SceneLighting& lighting) {
    const std::vector<LightmapData>& maps = *lighting.maps;
    const ViewPlanes view(view_projection);
    // Gather what this camera sees, grouped by what a draw needs to change: transparency, the
    // program, the texture, the mesh and the light map. The material's colour and emission go
    // with each instance, so parts that differ only in colour are drawn together. What lies
    // wholly outside the view is left out: a software GL shades every corner it is given, seen
    // or not. A skinned mesh is placed by its joints, wherever they carry it.
    for (auto& [k, g] : groups_) g.instances.clear();
    for (MeshRenderer* r : scene.components_of<MeshRenderer>()) {
        if (!r->mesh || !r->material() || !r->is_active_and_enabled()) continue;
        if (!cam.sees_layer(r->game_object().layer())) continue;
        const bool skinned = r->skinned() && r->joints.size() <= size_t(kMaxJoints);
        const Mat4 model = r->transform().local_to_world();
        if (skinned ? view.outside(*r) : view.outside(*r->mesh, model)) {
            stats_.culled++;
            continue;
        }
        Material* m = r->material();
        const LightmapData* lm = r->lightmap_index >= 0 && size_t(r->lightmap_index) < maps.size()
                                     ? &maps[size_t(r->lightmap_index)]
                                     : nullptr;
        const bool has_map = lm && lm->lightmap_color && !skinned;
        const bool unlit = m->shader == "Unlit";
        const bool probed = lighting.have_probes && !has_map && !unlit;
        const bool flashed = has_map && lighting.flash > 0 && lighting.settings->flash_map(r->lightmap_index);
        const ShaderProgram* program =
            mesh_program(unlit, bool(m->texture), has_map, has_map && lm->lightmap_dir, probed, skinned, flashed);
        if (!program) continue;
        const GroupKey key{m->color.a < 1, program,          m->texture.get(),
                           r->mesh.get(),  has_map ? r->lightmap_index : -1, skinned ? r : nullptr};
        Group& g = groups_[key];
        if (g.instances.empty()) {
            g.mesh = r->mesh;
            g.texture = m->texture;
            g.lights = unlit ? LightSet::None : has_map ? LightSet::Mapped : probed ? LightSet::Probed : LightSet::All;
            g.skinned = key.skinned;
            g.nearest = 0;
        }
        const float d = glm::distance(eye, Vec3(model[3]));
        if (skinned)  // the palette places it in the world
            g.instances.push_back(Instance{Mat4(1), glm::mat3(1), r->lightmap_scale_offset, m->color, m->emission, d});
        else
            g.instances.push_back(Instance{model, glm::transpose(glm::inverse(glm::mat3(model))), r->lightmap_scale_offset,
                                           m->color, m->emission, d});
        g.nearest += d;
    }
    // Groups of renderers that went away; what they held is let go.
    std::erase_if(groups_, [](const auto& entry) { return entry.second.instances.empty(); });
    return !groups_.empty();
}

void Renderer::order_groups() {
    // Opaque groups nearest first by the mean distance of their objects (so the walls of a room,
    // far on average, come after what stands before them and the depth test skips the hidden
    // pixels), transparent ones farthest first.
    order_.clear();
    for (auto& [k, g] : groups_) {
        g.nearest /= float(g.instances.size());
        order_.emplace_back(&k, &g);
    }
    std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) {
        if (a.first->transparent != b.first->transparent) return !a.first->transparent;
        return a.first->transparent ? a.second->nearest > b.second->nearest : a.second->nearest < b.second->nearest;
    });
}

void Renderer::upload_instances() {
    // All instance data of this camera in one upload.
    instance_data_.clear();
    for (auto& [k, g] : order_) {
        if (k->transparent)
            std::sort(g->instances.begin(), g->instances.end(),
                      [](const Instance& a, const Instance& b) { return a.distance > b.distance; });
        else
            std::sort(g->instances.begin(), g->instances.end(),
                      [](const Instance& a, const Instance& b) { return a.distance < b.distance; });
        for (const Instance& i : g->instances) {
            const float* m = &i.model[0][0];
            instance_data_.insert(instance_data_.end(), m, m + 16);
            instance_data_.insert(instance_data_.end(), {i.lightmap_st.x, i.lightmap_st.y, i.lightmap_st.z, i.lightmap_st.w,
                                                         i.color.r, i.color.g, i.color.b, i.color.a, i.emission.r,
                                                         i.emission.g, i.emission.b, i.emission.a});
            const float* n = &i.normal[0][0];
            instance_data_.insert(instance_data_.end(), n, n + 9);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instance_data_.size() * sizeof(float)), instance_data_.data(), GL_STREAM_DRAW);
}

void Renderer::set_camera_uniforms(const Mat4& view_projection, const CameraLights& lights, const SceneLighting& lighting) {
    // Each program this camera uses gets the camera's values once. A program is built for one
    // variant, so which lights it takes holds for every group that uses it.
    programs_.clear();
    for (auto& [k, g] : order_) {
        const ShaderProgram* program = k->program;  // a lambda may not capture a binding in C++20
        if (std::none_of(programs_.begin(), programs_.end(), [&](const ProgramUse& u) { return u.program == program; }))
            programs_.push_back({program, g->lights});
    }
    const bool probes_used =
        std::any_of(programs_.begin(), programs_.end(), [](const ProgramUse& u) { return u.lights == LightSet::Probed; });
    if (probes_used) bind_probes(lighting.probes);
    const LightProbeGrid* probes = lighting.probes.get();
    for (const ProgramUse& use : programs_) {
        const ShaderProgram* p = use.program;
        glUseProgram(p->id());
        glUniformMatrix4fv(p->uniform("u_view_projection"), 1, GL_FALSE, &view_projection[0][0]);
        glUniform1i(p->uniform("u_texture"), 0);
        glUniform1i(p->uniform("u_lightmap"), 1);
        glUniform1i(p->uniform("u_lightdir"), 2);
        glUniform1i(p->uniform("u_flashmap"), 4);
        glUniform1f(p->uniform("u_flash"), lighting.flash);
        glUniform3f(p->uniform("u_ambient"), lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
        const PackedLights& list = use.lights == LightSet::Mapped ? lights.mapped
                                  : use.lights == LightSet::Probed ? lights.probed
                                                                    : lights.all;
        glUniform1i(p->uniform("u_light_count"), use.lights == LightSet::None ? 0 : list.count);
        glUniform4fv(p->uniform("u_light_pos"), kMaxLights, list.pos);
        glUniform4fv(p->uniform("u_light_color"), kMaxLights, list.color);
        glUniform1f(p->uniform("u_exposure"), lighting.exposure);
        glUniform1f(p->uniform("u_lift"), lighting.lift);
        glUniform1f(p->uniform("u_roll_off"), lighting.roll_off);
        if (use.lights == LightSet::Probed) {
            glUniform1i(p->uniform("u_probes"), 3);
            glUniform3f(p->uniform("u_probe_origin"), probes->origin.x, probes->origin.y, probes->origin.z);
            glUniform3f(p->uniform("u_probe_step"), 1 / probes->spacing.x, 1 / probes->spacing.y, 1 / probes->spacing.z);
            glUniform3f(p->uniform("u_probe_count"), float(probes->nx), float(probes->ny), float(probes->nz));
        }
    }
}

void Renderer::upload_new_textures(const SceneLighting& lighting) {
    const std::vector<LightmapData>& maps = *lighting.maps;
    // Textures new to the GPU are sent up now: an upload goes through whichever unit is active
    // and would leave the new texture in the place of the one bound there for the draws.
    for (auto& [k, g] : order_) {
        cache_.texture(g->texture);
        if (k->lightmap >= 0) {
            const LightmapData& lm = maps[size_t(k->lightmap)];
            cache_.texture(lm.lightmap_color, true);
            cache_.texture(lm.lightmap_dir, true);
            if (lighting.flash > 0) cache_.texture(lighting.settings->flash_map(k->lightmap), true);
        }
    }
}

void Renderer::draw_groups(const SceneLighting& lighting) {
    const std::vector<LightmapData>& maps = *lighting.maps;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our meshes wind clockwise seen from outside
    // Only what changes between draws is set again: a software GL pays for every change.
    const ShaderProgram* bound = nullptr;
    const Texture* bound_texture = nullptr;
    int bound_lightmap = -2;
    bool blending = false;
    size_t first = 0;
    for (auto& [k, g] : order_) {
        const GpuCache::MeshBuffers* mb = cache_.mesh(g->mesh);
        const size_t count = g->instances.size();
        if (!mb) {
            first += count;
            continue;
        }
        if (k->program != bound) {
            bound = k->program;
            glUseProgram(bound->id());
        }
        if (k->transparent && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        if (k->texture != bound_texture || bound_texture == nullptr) {
            bound_texture = k->texture;
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, cache_.texture(g->texture));
        }
        if (k->lightmap != bound_lightmap) {
            bound_lightmap = k->lightmap;
            const LightmapData* lm = k->lightmap >= 0 ? &maps[size_t(k->lightmap)] : nullptr;
            const unsigned color = lm ? cache_.texture(lm->lightmap_color, true) : 0;
            const unsigned dir = lm && color ? cache_.texture(lm->lightmap_dir, true) : 0;
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, color);
            glActiveTexture(GL_TEXTURE2);
            glBindTexture(GL_TEXTURE_2D, dir);
            if (lighting.flash > 0) {
                glActiveTexture(GL_TEXTURE4);
                glBindTexture(GL_TEXTURE_2D,
                              lm && color ? cache_.texture(lighting.settings->flash_map(k->lightmap), true) : 0);
            }
            glActiveTexture(GL_TEXTURE0);
        }
        if (g->skinned) upload_palette(*bound, *g->skinned);
        glBindVertexArray(mb->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
        const GLsizei stride = kFloatsPerInstance * sizeof(float);
        const size_t base = first * kFloatsPerInstance * sizeof(float);
        for (GLuint i = 0; i < 7; ++i)
            glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + i * 4 * sizeof(float)));
        for (GLuint i = 0; i < 3; ++i)
            glVertexAttribPointer(11 + i, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + (28 + i * 3) * sizeof(float)));
        glDrawElementsInstanced(GL_TRIANGLES, mb->index_count, GL_UNSIGNED_INT, nullptr, GLsizei(count));
        stats_.draw_calls++;
        stats_.instances += int(count);
        first += count;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

void Renderer::upload_palette(const ShaderProgram& program, const MeshRenderer& r) {
    palette_.assign(r.joints.size(), Mat4(1));
    for (size_t j = 0; j < r.joints.size(); ++j) {
        const Mat4 bind = j < r.inverse_bind.size() ? r.inverse_bind[j] : Mat4(1);
        palette_[j] = r.joints[j] ? r.joints[j]->local_to_world() * bind : bind;
    }
    glUniformMatrix4fv(program.uniform("u_joints"), GLsizei(palette_.size()), GL_FALSE, &palette_[0][0][0]);
}

void Renderer::blit(RenderImage& source, RenderImage& destination, Material* material) {
    ShaderProgram* p = material ? image_program(material->shader) : nullptr;
    if (!p) p = image_program("Blit");
    if (!p) return;
    glBindFramebuffer(GL_FRAMEBUFFER, destination.framebuffer());
    glViewport(0, 0, destination.width(), destination.height());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(p->id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.texture());
    glUniform1i(p->uniform("_MainTex"), 0);
    glUniform4f(p->uniform("_MainTex_TexelSize"), 1.0f / float(std::max(1, source.width())),
                1.0f / float(std::max(1, source.height())), float(source.width()), float(source.height()));
    glUniform1f(p->uniform("_Time"), time_);
    if (material) {
        set_color(*p, "_Color", material->color);
        for (const auto& [name, value] : material->floats()) glUniform1f(p->uniform(name.c_str()), value);
    }
    glBindVertexArray(empty_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace kamar
