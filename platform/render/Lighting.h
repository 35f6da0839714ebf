#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/LightProbes.h"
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
    // Its light is in the baked maps and light probes already: renderers lit by either skip it.
    bool baked = false;
    // Lights only renderers without a light map (a fill on a character the maps do not hold).
    bool moving_only = false;
};

// The lighting of one scene: its baked light maps, which renderers index, the light probes
// that light what has no map, the ambient colour and the exposure of the picture. Handing over
// another list or grid switches every renderer to it in the same frame.
class RenderSettings : public Component {
public:
    Color ambient{0.2f, 0.2f, 0.22f, 1};
    // The lit picture: light times `exposure`, then lifted by `shadow_lift` as c (1 + lift) /
    // (1 + lift c) (0 leaves it as it is; 1 doubles the darkest tones and leaves white white,
    // as eyes used to the dark open the shadows), and in the top `roll_off` of the range rolled
    // off softly instead of clipping (0: clipped). What is drawn unlit (a picture, a video) is
    // never changed.
    float exposure = 1;
    float shadow_lift = 0;
    float roll_off = 0;
    // The light of one source the game turns up and down on its own (a flash), baked alone at
    // full strength: a map for each entry of the light maps (null or missing: none), which
    // adds to it times `flash`, 0 or more (0: no pixel reads it). It stays when the light maps
    // are swapped.
    float flash = 0;
    const std::vector<std::shared_ptr<Texture>>& flash_maps() const { return flash_maps_; }
    void set_flash_maps(std::vector<std::shared_ptr<Texture>> maps) { flash_maps_ = std::move(maps); }
    const std::shared_ptr<Texture>& flash_map(int lightmap_index) const {
        static const std::shared_ptr<Texture> none;
        return lightmap_index >= 0 && size_t(lightmap_index) < flash_maps_.size() ? flash_maps_[size_t(lightmap_index)]
                                                                                  : none;
    }

    const std::vector<LightmapData>& lightmaps() const { return lightmaps_; }
    void set_lightmaps(std::vector<LightmapData> maps) { lightmaps_ = std::move(maps); }
    // Renderers without a light map read the grid where they stand; none: the lights alone.
    const std::shared_ptr<const LightProbeGrid>& light_probes() const { return probes_; }
    void set_light_probes(std::shared_ptr<const LightProbeGrid> probes) { probes_ = std::move(probes); }

    // The scene's settings, made on an object "RenderSettings" the first time they are asked for.
    static RenderSettings& of(Scene& scene);
    static RenderSettings* find(const Scene& scene);

private:
    std::vector<LightmapData> lightmaps_;
    std::vector<std::shared_ptr<Texture>> flash_maps_;
    std::shared_ptr<const LightProbeGrid> probes_;
};

}  // namespace kamar
