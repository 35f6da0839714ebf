// Readying a scene's drawing while it loads: its textures and meshes on the GPU, and every
// shader variant it uses drawn once, so that a software GL has built its code for each.
#include <algorithm>
#include <chrono>
#include <set>
#include <tuple>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/gl/GlApi.h"
#include "platform/render/Camera.h"
#include "platform/render/HeldMaterials.h"
#include "platform/render/LightProbes.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderImage.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace kamar {

namespace {

constexpr int kFloatsPerInstance = 37;  // as Renderer.cpp lays an instance out

bool power_of_two(int n) { return n > 0 && (n & (n - 1)) == 0; }

// What of a texture a GL's compiled drawing code depends on: whether there is one, how it is
// filtered and wrapped, whether it has mipmaps and a power-of-two size.
int sampling_of(const Texture* t) {
    if (!t) return 0;
    return 1 | (t->smooth << 1) | (t->repeat << 2) | (t->mipmaps << 3) |
           ((power_of_two(t->width) && power_of_two(t->height)) << 4);
}

const std::vector<LightmapData>& maps_of(const Scene& scene) {
    static const std::vector<LightmapData> none;
    const RenderSettings* settings = RenderSettings::find(const_cast<Scene&>(scene));
    return settings ? settings->lightmaps() : none;
}

}  // namespace

void Renderer::preload(Scene& scene) {
    preload_.clear();
    const RenderSettings* settings = RenderSettings::find(scene);
    const std::vector<LightmapData>& maps = maps_of(scene);
    const bool have_probes = settings && settings->light_probes() && !settings->light_probes()->empty();

    std::vector<PreloadItem> now, later;  // what is drawn at once, and what is held for later
    std::set<const void*> listed;
    auto send_texture = [&](std::vector<PreloadItem>& list, const std::shared_ptr<Texture>& t, bool lightmap) {
        if (t && listed.insert(t.get()).second) list.push_back({t, lightmap, {}, {}, nullptr, -1, {}, false});
    };
    std::set<std::tuple<const ShaderProgram*, bool, int>> variants;
    auto draw_once = [&](std::vector<PreloadItem>& list, const MeshRenderer& r, const MaterialRef& m) {
        const LightmapData* lm = r.lightmap_index >= 0 && size_t(r.lightmap_index) < maps.size()
                                     ? &maps[size_t(r.lightmap_index)]
                                     : nullptr;
        const bool skinned = r.skinned() && r.joints.size() <= size_t(kMaxJoints);
        const bool has_map = lm && lm->lightmap_color && !skinned;
        const bool unlit = m->shader == "Unlit";
        const ShaderProgram* program = mesh_program(unlit, bool(m->texture), has_map, has_map && lm->lightmap_dir,
                                                    have_probes && !has_map && !unlit, skinned);
        if (program && variants.emplace(program, m->color.a < 1, sampling_of(m->texture.get())).second)
            list.push_back({{}, false, r.mesh, m, program, has_map ? r.lightmap_index : -1, {}, false});
        // The same with the maps' flash light showing, which the first flash would otherwise pay for.
        if (!has_map || !settings->flash_map(r.lightmap_index)) return;
        const ShaderProgram* flashing =
            mesh_program(unlit, bool(m->texture), true, bool(lm->lightmap_dir), false, false, true);
        if (flashing && variants.emplace(flashing, m->color.a < 1, sampling_of(m->texture.get())).second)
            list.push_back({{}, false, r.mesh, m, flashing, r.lightmap_index, {}, false});
    };

    for (const LightmapData& lm : maps) {
        send_texture(now, lm.lightmap_color, true);
        send_texture(now, lm.lightmap_dir, true);
    }
    if (settings)
        for (const auto& flash : settings->flash_maps()) send_texture(later, flash, true);
    std::vector<MaterialRef> held;
    for (HeldMaterials* h : scene.components_of<HeldMaterials>())
        for (const MaterialRef& m : h->held())
            if (m) held.push_back(m);
    const auto& renderers = scene.components_of<MeshRenderer>();
    for (MeshRenderer* r : renderers) {
        if (!r->mesh) continue;
        if (listed.insert(r->mesh.get()).second) now.push_back({{}, false, r->mesh, {}, nullptr, -1, {}, false});
        if (r->material()) send_texture(now, r->materials()[0]->texture, false);
    }
    for (MeshRenderer* r : renderers)
        if (r->mesh && r->material()) draw_once(now, *r, r->materials()[0]);
    for (MeshRenderer* r : renderers) {
        if (!r->mesh) continue;
        for (const MaterialRef& m : r->materials())
            if (m) send_texture(later, m->texture, false);
    }
    for (const MaterialRef& m : held) send_texture(later, m->texture, false);
    // A held material may be swapped onto any renderer; the variants that gives are few.
    for (MeshRenderer* r : renderers) {
        if (!r->mesh) continue;
        for (const MaterialRef& m : r->materials())
            if (m) draw_once(later, *r, m);
        for (const MaterialRef& m : held) draw_once(later, *r, m);
    }
    // Each image step's program is built and drawn once after the rest, whether or not its
    // camera is on yet: the cutscene's camera, whose colour split starts in the middle of the
    // story, is switched off while its scene loads.
    std::vector<PreloadItem> image;
    for (Camera* cam : scene.components_of<Camera>())
        for (auto& c : cam->game_object().components()) {
            if (!c->has_image_step()) continue;
            PreloadItem step;
            step.over_below = cam->clear != CameraClear::SolidColor;
            const Material* m = c->image_step_material();
            step.image_shader = m ? m->shader : "Blit";
            if (std::none_of(image.begin(), image.end(),
                             [&](const PreloadItem& i) { return i.image_shader == step.image_shader; }))
                image.push_back(std::move(step));
        }
    // Done from the back: what is drawn at once first.
    preload_.assign(image.rbegin(), image.rend());
    preload_.insert(preload_.end(), later.rbegin(), later.rend());
    preload_.insert(preload_.end(), now.rbegin(), now.rend());
}

void Renderer::preload_step(Scene& scene, int width, int height, double budget_ms) {
    if (preload_.empty()) return;
    const auto start = std::chrono::steady_clock::now();
    const auto spent = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); };
    bool drawn = false;
    std::vector<unsigned> framebuffers{0};
    do {
        const PreloadItem item = std::move(preload_.back());
        preload_.pop_back();
        if (item.program) {
            if (!drawn) {
                drawn = true;
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                glViewport(0, 0, 1, 1);
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
                glFrontFace(GL_CW);
                Camera::draw_order(scene, cameras_);
                for (Camera* cam : cameras_) {
                    bool steps = false;
                    for (auto& c : cam->game_object().components())
                        steps = steps || (c->is_active_and_enabled() && c->has_image_step());
                    if (steps) {
                        ensure_target(targets_[0], width, height);
                        framebuffers.push_back(targets_[0].fbo);
                        break;
                    }
                }
                if (const RenderSettings* settings = RenderSettings::find(scene);
                    settings && settings->light_probes() && !settings->light_probes()->empty())
                    bind_probes(settings->light_probes());
                instance_data_.assign(kFloatsPerInstance, 0.0f);
                glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
                glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instance_data_.size() * sizeof(float)), instance_data_.data(),
                             GL_STREAM_DRAW);
            }
            preload_draw(item, scene, framebuffers);
        } else if (!item.image_shader.empty()) {
            preload_image_step(item.image_shader, item.over_below, width, height);
        } else if (auto t = item.texture.lock()) {
            cache_.texture(t, item.lightmap);
        } else if (auto m = item.mesh.lock()) {
            cache_.mesh(m);
        }
    } while (!preload_.empty() && spent() < budget_ms);
    if (drawn) {
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glViewport(0, 0, width, height);
    }
}

// One instance with a zero matrix: every vertex at one point, nothing to see. Drawn where the
// scene's cameras draw: the window, and the image of a camera with image steps.
void Renderer::preload_draw(const PreloadItem& item, Scene& scene, const std::vector<unsigned>& framebuffers) {
    const auto mesh = item.mesh.lock();
    const auto material = item.material.lock();
    const GpuCache::MeshBuffers* mb = mesh && material ? cache_.mesh(mesh) : nullptr;
    if (!mb) return;
    const std::vector<LightmapData>& maps = maps_of(scene);
    const LightmapData* lm = item.lightmap_index >= 0 && size_t(item.lightmap_index) < maps.size()
                                 ? &maps[size_t(item.lightmap_index)]
                                 : nullptr;
    const unsigned color = lm ? cache_.texture(lm->lightmap_color, true) : 0;
    const unsigned dir = lm && color ? cache_.texture(lm->lightmap_dir, true) : 0;
    const unsigned texture = cache_.texture(material->texture);
    const ShaderProgram& p = *item.program;
    glUseProgram(p.id());
    glUniform1i(p.uniform("u_texture"), 0);
    glUniform1i(p.uniform("u_lightmap"), 1);
    glUniform1i(p.uniform("u_lightdir"), 2);
    glUniform1i(p.uniform("u_probes"), 3);
    glUniform1i(p.uniform("u_flashmap"), 4);
    const bool transparent = material->color.a < 1;
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, color);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, dir);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(mb->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    const GLsizei stride = kFloatsPerInstance * sizeof(float);
    for (GLuint i = 0; i < 7; ++i)
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(i * 4 * sizeof(float)));
    for (GLuint i = 0; i < 3; ++i)
        glVertexAttribPointer(11 + i, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>((28 + i * 3) * sizeof(float)));
    for (unsigned fbo : framebuffers) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, 1, 1);
        glDrawElementsInstanced(GL_TRIANGLES, std::min(mb->index_count, 3), GL_UNSIGNED_INT, nullptr, 1);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// An image step as a camera's frame runs it, on one pixel of each image (a software GL builds the
// same code for one pixel as for all): for a camera that draws over what lies below it, the
// window's picture copied under its image; the step from that image into the other, and the
// result into the window.
void Renderer::preload_image_step(const std::string& shader, bool over_below, int width, int height) {
    ensure_target(targets_[0], width, height);
    ensure_target(targets_[1], width, height);
    if (over_below) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targets_[0].fbo);
        glBlitFramebuffer(0, 0, 1, 1, 0, 0, 1, 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    RenderImage a(1, 1, targets_[0].color, targets_[0].fbo, this);
    RenderImage b(1, 1, targets_[1].color, targets_[1].fbo, this);
    RenderImage window(1, 1, 0, 0, this);
    Material step("preload " + shader, Color{1, 1, 1, 1}, shader);
    blit(a, b, &step);
    blit(b, window, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

}  // namespace kamar
