#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>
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
class Mesh;
class Texture;
struct LightProbeGrid;

// Draws a scene's cameras with OpenGL into the window: by depth (render/Camera.h), each with
// its culling mask; renderers that share a mesh, a shader and a texture go out as one instanced
// draw, whatever their colours.
// A camera whose object has image steps (Component::has_image_step) draws into an image of its
// own first, so that they can pass it on, and the result is copied to the window.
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
    // Draws the cameras at this share of the window's width and height (from kMinScale to 1)
    // and stretches their picture over the window; the UI is drawn over it at the window's own
    // size, so its text stays sharp. On a software GL each pixel costs: at 0.5 the cameras
    // shade a quarter of the pixels, and the room looks softer. 1, the window's size, unless
    // the player asks for less.
    void set_scale(float scale);
    float scale() const { return scale_; }
    static constexpr float kMinScale = 0.25f;
    // A frame whose UI covers the whole window with an opaque panel: the window is only
    // cleared to the panel's colour, since nothing the cameras drew would show (the stats then
    // count no camera).
    void draw_covered(int width, int height, Color panel);
    void blit(RenderImage& source, RenderImage& destination, Material* material) override;
    // For a scene that has just loaded (RendererPreload.cpp): lists every texture and mesh it may
    // draw, those of the materials it holds for later too (HeldMaterials), and each shader
    // variant they need, to be sent to the GPU and drawn once out of sight, so that no later
    // frame pays for a first use. What it draws at once comes first. preload_step() does that
    // work for up to `budget_ms` (at least one piece), and leaves the window's back buffer to
    // be cleared by the next frame; draw() still sends whatever it needs that is not there yet.
    void preload(Scene& scene);
    // Builds shader variants not built yet, for up to `budget_ms` (at least one).
    void build_programs(double budget_ms);
    bool programs_left() const { return !unbuilt_.empty(); }
    // The mesh programs built so far (none before the first frame).
    int programs_built() const { return int(mesh_programs_.size()); }
    // The image steps' programs built so far.
    int image_programs_built() const { return int(image_programs_.size()); }
    void preload_step(Scene& scene, int width, int height, double budget_ms);
    bool preloading() const { return !preload_.empty(); }
    void forget_preload() { preload_.clear(); }

    GpuCache& cache() { return cache_; }
    // The most joints a skinned renderer may have (its palette is a uniform array).
    static constexpr int kMaxJoints = 48;

    struct Stats {
        int cameras = 0;
        int cameras_through_images = 0;  // drawn into an image for their image steps
        int draw_calls = 0;
        int instances = 0;
        int culled = 0;  // renderers left out as wholly outside a camera's view
    };
    const Stats& stats() const { return stats_; }

private:
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        int w = 0, h = 0;
    };
    struct Instance {
        Mat4 model;
        glm::mat3 normal;  // the inverse transpose of the model's upper 3x3
        Vec4 lightmap_st;
        Color color;
        Color emission;
        float distance;
    };
    // Which lights a program's renderers take (see Light::baked and Light::moving_only).
    enum class LightSet { All, Mapped, Probed, None };
    struct GroupKey {
        bool transparent;
        const ShaderProgram* program;
        const Texture* texture;
        const Mesh* mesh;
        int lightmap;
        const MeshRenderer* skinned;  // a skinned renderer is drawn alone, with its palette
        bool operator<(const GroupKey& o) const {
            return std::tie(transparent, program, texture, mesh, lightmap, skinned) <
                   std::tie(o.transparent, o.program, o.texture, o.mesh, o.lightmap, o.skinned);
        }
    };
    struct Group {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Texture> texture;
        std::vector<Instance> instances;
        LightSet lights = LightSet::All;
        const MeshRenderer* skinned = nullptr;
        float nearest = 0;  // sum, then mean, of the objects' distances
    };
    struct ProgramUse {
        const ShaderProgram* program;
        LightSet lights;
    };
    void draw_camera(Scene& scene, Camera& cam, int width, int height);
    // The stages of draw_camera, in their order.
    struct CameraLights;  // the lights of one camera, packed for each kind of renderer
    struct SceneLighting;    // the scene's light settings, light maps and probes
    void clear_view(const Camera& cam, int width, int height);
    void gather_lights(Scene& scene, Vec3 eye, CameraLights& out);
    static SceneLighting scene_lighting(Scene& scene);
    // false: nothing to draw
    bool gather_groups(Scene& scene, const Camera& cam, Vec3 eye, const Mat4& view_projection, const SceneLighting& lighting);
    void order_groups();
    void upload_instances();
    void set_camera_uniforms(const Mat4& view_projection, const CameraLights& lights, const SceneLighting& lighting);
    void upload_new_textures(const SceneLighting& lighting);
    void draw_groups(const SceneLighting& lighting);
    void ensure_target(Target& t, int w, int h);
    ShaderProgram* image_program(const std::string& shader);

    GlDialect dialect_ = GlDialect::Core33;
    // Mesh programs by variant: the maps used (see Shaders.cpp).
    ShaderProgram* mesh_program(bool unlit, bool texture, bool lightmap, bool lightdir, bool probes, bool skin = false,
                                bool flash = false);
    void upload_palette(const ShaderProgram& program, const MeshRenderer& r);
    // The scene's light probes as a 3D texture, sent again when the scene hands over another grid.
    void bind_probes(const std::shared_ptr<const LightProbeGrid>& grid);
    std::map<int, std::unique_ptr<ShaderProgram>> mesh_programs_;
    struct Variant {
        bool unlit, texture, lightmap, lightdir, probes, skin, flash;
    };
    std::vector<Variant> unbuilt_;  // built from the back
    std::map<std::string, std::unique_ptr<ShaderProgram>> image_programs_;
    std::map<std::string, bool> image_failed_;
    GpuCache cache_;
    unsigned instance_buffer_ = 0;
    unsigned probe_texture_ = 0;
    std::shared_ptr<const LightProbeGrid> probe_source_;
    unsigned empty_vao_ = 0;
    // The two images a camera's image steps pass between, and the smaller window (set_scale).
    Target targets_[3];
    float scale_ = 1;
    // Kept from frame to frame so that drawing allocates nothing once the scene has settled.
    std::map<GroupKey, Group> groups_;
    std::vector<std::pair<const GroupKey*, Group*>> order_;
    std::vector<ProgramUse> programs_;
    std::vector<class Light*> lights_;
    std::vector<Camera*> cameras_;
    std::vector<float> instance_data_;
    std::vector<Mat4> palette_;
    // One piece of a scene's preload: a texture or a mesh to send, or a variant to draw once
    // with that material on that renderer's mesh.
    struct PreloadItem {
        std::weak_ptr<Texture> texture;
        bool lightmap = false;
        std::weak_ptr<Mesh> mesh;
        std::weak_ptr<Material> material;
        const ShaderProgram* program = nullptr;
        int lightmap_index = -1;
        // An image step's shader, built and drawn once from one camera image into the other
        // and from there into the window; `over_below`: its camera draws over what lies below.
        std::string image_shader;
        bool over_below = false;
    };
    void preload_draw(const PreloadItem& item, Scene& scene, const std::vector<unsigned>& framebuffers);
    void preload_image_step(const std::string& shader, bool over_below, int width, int height);
    std::vector<PreloadItem> preload_;  // the last piece is done first
    Stats stats_;
    float time_ = 0;
};

}  // namespace kamar
