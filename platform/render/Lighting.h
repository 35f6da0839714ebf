#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace kamar {

class Scene;

// One baked light map: the light that fell on the surfaces (colour) and the direction it came
// from (xyz in 0..1 for -1..1, w the share of light that is directional).
struct LightmapData {
    std::shared_ptr<Texture> lightmap_color;
    std::shared_ptr<Texture> lightmap_dir;
};

enum class LightType { Directional, Point };

// A real-time light. Each camera takes up to four: directional ones first, then the point
// lights nearest to it. They light the corners of meshes (the baked maps carry the detail).
class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;  // point lights: no light beyond this distance
    // Its light is in the baked maps already: renderers drawn with a light map skip it.
    bool baked = false;
};

// The lighting of one scene: its baked light maps, which renderers index, and the ambient
// colour. Handing over another list switches every renderer to it in the same frame.
class RenderSettings : public Component {
public:
    Color ambient{0.2f, 0.2f, 0.22f, 1};

    const std::vector<LightmapData>& lightmaps() const { return lightmaps_; }
    void set_lightmaps(std::vector<LightmapData> maps) { lightmaps_ = std::move(maps); }

    // The scene's settings, made on an object "RenderSettings" the first time they are asked for.
    static RenderSettings& of(Scene& scene);
    static RenderSettings* find(const Scene& scene);

private:
    std::vector<LightmapData> lightmaps_;
};

}  // namespace kamar
