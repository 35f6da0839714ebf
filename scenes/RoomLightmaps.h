#pragma once
// The room's baked light: the layout file the baking tool writes next to its maps
// (assets/lightmaps/layout.txt), the unwrap both of them apply to a renderer, and the loading
// that points every baked renderer at its place in the maps.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/LightProbes.h"
#include "platform/render/LightmapUnwrap.h"
#include "platform/render/Texture.h"

namespace kamar {

class MeshRenderer;
class Texture;

struct LightmapLayout {
    float texels_per_metre = 0;
    int gutter = 0;
    struct Map {
        int width = 0, height = 0;
        std::string dark_color, dark_dir, bright_color, bright_dir;  // file names beside the layout
        std::string flash_color;  // the bomb light's map, or none
    };
    struct Place {
        std::string renderer;  // the object's name
        int map = 0;
        TexelRect rect;
    };
    std::vector<Map> maps;
    std::vector<Place> places;
};

// False, with the line and what is wrong with it in `error`, for a layout that cannot be used.
bool parse_lightmap_layout(std::string_view text, LightmapLayout& out, std::string& error);
std::string format_lightmap_layout(const LightmapLayout& layout);

// The renderer's mesh with light-map charts, as it stands in the world now.
LightmapUnwrap unwrap_for_lightmap(const MeshRenderer& renderer, float texels_per_metre, int gutter);

// The maps of both sets, one entry per map of the layout, in its order.
struct RoomLightmaps {
    std::vector<std::shared_ptr<Texture>> dark_color, dark_dir, bright_color, bright_dir;
    // The bomb light alone at its peak, over either set (null for a map without one).
    std::vector<std::shared_ptr<Texture>> flash_color;
    // The light probes of each set (dark_probes.txt and bright_probes.txt beside the layout).
    std::shared_ptr<const LightProbeGrid> dark_probes, bright_probes;
    // Baked renderers the layout has no fitting place for (the room changed since the bake):
    // they keep the live lights.
    std::vector<std::string> stale;
};

// Reads the layout file at `layout_path` and the maps and probes beside it, and gives each renderer of
// `baked` its unwrapped mesh, map index and scale and offset. False, with `error` naming the
// file and the fault, leaves every renderer as it was. `read` says whether the maps' pixels are
// decoded or only their sizes read (a headless run, which draws nothing).
bool load_room_lightmaps(const std::string& layout_path, const std::vector<MeshRenderer*>& baked, RoomLightmaps& out,
                         std::string& error, Texture::Read read = Texture::Read::pixels);

}  // namespace kamar
