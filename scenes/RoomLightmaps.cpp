/*
 * Turns the baked light's layout text into a checked table of maps and places, writes that table
 * back as text, and uses it to hang the baked pictures on the room's renderers. Loading runs in
 * one direction: text to layout, layout to pictures and probes, and last of all the renderers,
 * which are changed only once everything that can fail has succeeded. A renderer is matched to its
 * place by object name, and then by the size of a fresh unwrap made with the layout's own density
 * and gutter. Results are built in locals and moved out at the end, so a failed parse or load
 * leaves the caller's output alone.
 */
#include "scenes/RoomLightmaps.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "platform/Assets.h"
#include "platform/GameObject.h"
#include "platform/KeywordLines.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace kamar {

namespace {

// Keeps the trailing slash so that a file name can be appended directly: "a/b/layout.txt" gives
// "a/b/", and a path without a slash gives an empty prefix.
std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Unwraps are the same for renderers that share a mesh and a rotation and scale.
using UnwrapKey = std::tuple<const Mesh*, std::vector<float>>;

}  // namespace

bool parse_lightmap_layout(std::string_view text, LightmapLayout& out, std::string& error) {
    LightmapLayout l;
    std::set<std::string> names;
    // Handles one entry: an empty string accepts it, anything else is the fault to report. Values
    // gather in `l`, so an entry can only refer to what earlier ones have added.
    const auto entry = [&](const std::string& kind, std::istream& words) -> std::string {
        if (kind == "texels_per_metre") {
            if (!(words >> l.texels_per_metre) || !(l.texels_per_metre > 0)) return "texels_per_metre wants a number above 0";
        } else if (kind == "gutter") {
            if (!(words >> l.gutter) || l.gutter < 0) return "gutter wants a whole number, 0 or more";
        } else if (kind == "map") {
            LightmapLayout::Map m;
            int index = -1;
            if (!(words >> index >> m.width >> m.height >> m.dark_color >> m.dark_dir >> m.bright_color >> m.bright_dir))
                return "map wants: index width height dark_colour dark_direction bright_colour bright_direction";
            // The written index must equal the number of maps so far, since flash and renderer
            // entries find a map by its position in the vector. After maps 0 and 1, only 2 is
            // accepted.
            if (index != int(l.maps.size())) return "maps must be numbered 0, 1, 2... in order";
            if (m.width <= 0 || m.height <= 0) return "a map needs a size above 0";
            l.maps.push_back(std::move(m));
        } else if (kind == "flash") {
            int index = -1;
            std::string file;
            if (!(words >> index >> file)) return "flash wants: map_index colour";
            // The map must already have been read, so a flash entry placed before its map entry is
            // refused. A second flash entry for the same map replaces the first.
            if (index < 0 || index >= int(l.maps.size())) return "flash: no map " + std::to_string(index);
            l.maps[size_t(index)].flash_color = file;
        } else if (kind == "renderer") {
            LightmapLayout::Place p;
            if (!(words >> p.renderer >> p.map >> p.rect.x >> p.rect.y >> p.rect.w >> p.rect.h))
                return "renderer wants: name map x y width height";
            if (p.map < 0 || p.map >= int(l.maps.size())) return "renderer " + p.renderer + ": no map " + std::to_string(p.map);
            const LightmapLayout::Map& m = l.maps[size_t(p.map)];
            // Touching the far edge is allowed: in a map 1024 wide, x 1000 with width 24 ends at
            // 1024 and fits, while width 25 is refused.
            if (p.rect.x < 0 || p.rect.y < 0 || p.rect.w <= 0 || p.rect.h <= 0 || p.rect.x + p.rect.w > m.width ||
                p.rect.y + p.rect.h > m.height)
                return "renderer " + p.renderer + ": its place is not inside its map";
            // Places are later looked up by name, where a second entry would silently replace the
            // first.
            if (!names.insert(p.renderer).second) return "renderer " + p.renderer + " is placed twice";
            l.places.push_back(std::move(p));
        } else {
            return "unknown entry \"" + kind + "\"";
        }
        return "";
    };
    if (!read_keyword_lines(text, entry, error)) return false;
    // An entry that never appears raises no fault in the handler, so the required ones are checked
    // here. The gutter may be left out and stays 0; a layout with no places is also accepted, and
    // then every baked renderer ends up stale.
    const char* missing = !(l.texels_per_metre > 0) ? "no texels_per_metre" : l.maps.empty() ? "no map" : nullptr;
    if (missing) {
        error = missing;
        return false;
    }
    out = std::move(l);
    return true;
}

// Maps come before the flash and renderer entries because the parser resolves map indices against
// the maps it has already read. Words are separated by spaces, so file and renderer names must
// contain no whitespace to be read back.
std::string format_lightmap_layout(const LightmapLayout& l) {
    std::ostringstream o;
    o << "# Where each renderer of the room lies in the baked light maps. Written by kamar_bake.\n";
    o << "texels_per_metre " << l.texels_per_metre << "\n";
    o << "gutter " << l.gutter << "\n";
    for (size_t i = 0; i < l.maps.size(); ++i) {
        const LightmapLayout::Map& m = l.maps[i];
        o << "map " << i << ' ' << m.width << ' ' << m.height << ' ' << m.dark_color << ' ' << m.dark_dir << ' '
          << m.bright_color << ' ' << m.bright_dir << "\n";
    }
    for (size_t i = 0; i < l.maps.size(); ++i)
        if (!l.maps[i].flash_color.empty()) o << "flash " << i << ' ' << l.maps[i].flash_color << "\n";
    for (const LightmapLayout::Place& p : l.places)
        o << "renderer " << p.renderer << ' ' << p.map << ' ' << p.rect.x << ' ' << p.rect.y << ' ' << p.rect.w << ' '
          << p.rect.h << "\n";
    return o.str();
}

// The 3x3 part of the matrix drops the position, so moving an object keeps its unwrap while
// turning or scaling it may not. The renderer must have a mesh, which is dereferenced unchecked.
LightmapUnwrap unwrap_for_lightmap(const MeshRenderer& r, float texels_per_metre, int gutter) {
    return unwrap_lightmap(*r.mesh, glm::mat3(r.transform().local_to_world()), texels_per_metre, gutter);
}

namespace {

// One picture of a map, as big as the layout says the map is.
std::shared_ptr<Texture> load_map_picture(const std::string& folder, const std::string& name,
                                          const LightmapLayout::Map& m, Texture::Read read, std::string& error) {
    std::shared_ptr<Texture> t = Texture::load(folder + name, error, read);
    if (!t) return nullptr;
    // The places were checked against the layout's size, so a picture of another size would not
    // match them texel for texel.
    if (t->width != m.width || t->height != m.height) {
        error = folder + name + " is " + std::to_string(t->width) + "x" + std::to_string(t->height) +
                ", the layout says " + std::to_string(m.width) + "x" + std::to_string(m.height);
        return nullptr;
    }
    t->name = name;
    // Without repeat, filtering at one edge cannot pull in texels from the opposite edge.
    t->repeat = false;
    return t;
}

// The four pictures of each map, and its bomb-light picture where it has one.
bool load_map_pictures(const LightmapLayout& layout, const std::string& folder, Texture::Read read,
                       RoomLightmaps& maps, std::string& error) {
    for (const LightmapLayout::Map& m : layout.maps) {
        // Pairs each destination list with its file name, so one loop loads all four and every
        // list gains one entry per map.
        const std::pair<std::vector<std::shared_ptr<Texture>>*, const std::string*> files[] = {
            {&maps.dark_color, &m.dark_color}, {&maps.dark_dir, &m.dark_dir},
            {&maps.bright_color, &m.bright_color}, {&maps.bright_dir, &m.bright_dir}};
        for (auto [list, name] : files) {
            std::shared_ptr<Texture> t = load_map_picture(folder, *name, m, read, error);
            if (!t) return false;
            list->push_back(std::move(t));
        }
        std::shared_ptr<Texture> flash;
        if (!m.flash_color.empty()) {
            flash = load_map_picture(folder, m.flash_color, m, read, error);
            if (!flash) return false;
        }
        // Pushed even when null, to keep this list in step with the map indices: if only map 1 has
        // a flash, the list is null, then the picture.
        maps.flash_color.push_back(std::move(flash));
    }
    return true;
}

// The dark and the bright sets' light probes, beside the layout.
bool load_probe_sets(const std::string& folder, RoomLightmaps& maps, std::string& error) {
    // Both sets are required: one that is missing or does not parse fails the whole load. A grid
    // is stored only after it has parsed.
    for (auto [grid, name] : {std::pair{&maps.dark_probes, "dark_probes.txt"}, std::pair{&maps.bright_probes, "bright_probes.txt"}}) {
        std::string probes_text;
        if (!Assets::read_text_at(folder + name, probes_text)) {
            error = "cannot read " + folder + name;
            return false;
        }
        auto probes = std::make_shared<LightProbeGrid>();
        if (!parse_light_probes(probes_text, *probes, error)) {
            error = folder + name + ", " + error;
            return false;
        }
        *grid = std::move(probes);
    }
    return true;
}

// Gives each baked renderer its unwrapped mesh and its place in its map; one the layout has no
// fitting place for (not there, or unwrapped to another size) goes to `stale`.
void place_renderers(const LightmapLayout& layout, const std::vector<MeshRenderer*>& baked, RoomLightmaps& maps) {
    std::map<std::string, const LightmapLayout::Place*> place_of;
    for (const LightmapLayout::Place& p : layout.places) place_of[p.renderer] = &p;
    // Renderers that agree on mesh and matrix share one unwrapped mesh instead of each making its
    // own. The nine floats are compared exactly, so even a tiny difference in rotation or scale
    // makes a separate unwrap.
    std::map<UnwrapKey, LightmapUnwrap> unwraps;
    for (MeshRenderer* r : baked) {
        const std::string& name = r->game_object().name();
        auto it = place_of.find(name);
        if (it == place_of.end() || !r->mesh) {
            maps.stale.push_back(name);
            continue;
        }
        const glm::mat3 linear(r->transform().local_to_world());
        UnwrapKey key{r->mesh.get(), std::vector<float>(&linear[0][0], &linear[0][0] + 9)};
        auto found = unwraps.find(key);
        if (found == unwraps.end())
            found = unwraps.emplace(key, unwrap_lightmap(*r->mesh, linear, layout.texels_per_metre, layout.gutter)).first;
        const LightmapUnwrap& u = found->second;
        const LightmapLayout::Place& p = *it->second;
        // A different size means the mesh, its scale or its rotation no longer gives the charts
        // that were baked. The renderer is left untouched and only its name is recorded.
        if (u.width != p.rect.w || u.height != p.rect.h) {
            maps.stale.push_back(name);
            continue;
        }
        const LightmapLayout::Map& m = layout.maps[size_t(p.map)];
        r->mesh = u.mesh;
        r->lightmap_index = p.map;
        // Scale in x and y, then offset, as fractions of the map. In a 1024x512 map, a 128x64
        // place at (256, 128) gives (0.125, 0.125, 0.25, 0.25), so a mesh coordinate of 0.5 lands
        // at 0.3125.
        r->lightmap_scale_offset = Vec4(float(p.rect.w) / float(m.width), float(p.rect.h) / float(m.height),
                                        float(p.rect.x) / float(m.width), float(p.rect.y) / float(m.height));
    }
}

}  // namespace

bool load_room_lightmaps(const std::string& layout_path, const std::vector<MeshRenderer*>& baked, RoomLightmaps& out,
                         std::string& error, Texture::Read read) {
    std::string text;
    if (!Assets::read_text_at(layout_path, text)) {
        error = "cannot read " + layout_path;
        return false;
    }
    LightmapLayout layout;
    if (!parse_lightmap_layout(text, layout, error)) {
        error = layout_path + ", " + error;
        return false;
    }
    RoomLightmaps maps;
    const std::string folder = folder_of(layout_path);
    // Both loads must come before the renderers are placed: a failure here returns with no mesh or
    // map index changed, and the partly filled `maps` is simply dropped.
    if (!load_map_pictures(layout, folder, read, maps, error) || !load_probe_sets(folder, maps, error)) return false;
    place_renderers(layout, baked, maps);
    out = std::move(maps);
    return true;
}

}  // namespace kamar
