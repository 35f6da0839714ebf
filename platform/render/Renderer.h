#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/gl/Shader.h"
#include "platform/render/GpuCache.h"
#include "platform/render/RenderImage.h"

namespace kamar {

class Scene;
class Camera;
class Material;
class MeshRenderer;

// Draws a scene's cameras with OpenGL into the window: by depth (render/Camera.h), each with
// its culling mask; renderers that share a mesh and a material go out as one instanced draw.
// A camera whose object carries other components draws into an image of its own first, so that
// their image steps can pass it on, and the result is copied to the window.
class Renderer final : public ImageBlitter {
public:
    Renderer() = default;
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GL context. False with a message naming what failed.
    bool init(GlDialect dialect, std::string& error);
    // Clears the window and draws every camera. `time` feeds the image steps' `_Time`.
    void draw(Scene& scene, int width, int height, float time);
    void blit(RenderImage& source, RenderImage& destination, Material* material) override;

    GpuCache& cache() { return cache_; }

    struct Stats {
        int cameras = 0;
        int draw_calls = 0;
        int instances = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        int w = 0, h = 0;
    };
    struct Instance {
        Mat4 model;
        Vec4 lightmap_st;
        float distance;
    };
    void draw_camera(Scene& scene, Camera& cam, int width, int height);
    void ensure_target(Target& t, int w, int h);
    ShaderProgram* image_program(const std::string& shader);

    GlDialect dialect_ = GlDialect::Core33;
    // Mesh programs by variant: the number of lights and the maps used (see Shaders.cpp).
    ShaderProgram* mesh_program(bool unlit, int lights, bool texture, bool lightmap, bool lightdir);
    std::map<int, std::unique_ptr<ShaderProgram>> mesh_programs_;
    std::map<std::string, std::unique_ptr<ShaderProgram>> image_programs_;
    std::map<std::string, bool> image_failed_;
    GpuCache cache_;
    unsigned instance_buffer_ = 0;
    unsigned empty_vao_ = 0;
    Target targets_[2];
    std::vector<float> instance_data_;
    Stats stats_;
    float time_ = 0;
};

}  // namespace kamar
