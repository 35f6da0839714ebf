#pragma once
// Light-map charts for a mesh as it stands in the world. Every flat, connected piece of surface
// (a face of a box, a whole plane) gets a chart of its own in the second UV set, sized by its
// area in the world so that every surface gets the same number of texels per metre, with a
// gutter of empty texels around it so that filtering never mixes two charts. A mesh with a
// light-map layout of its own (Mesh::lightmap_uv: a model's rounded pieces) keeps it as one
// chart, scaled to the same density. The baking tool and the game both call this, with the
// same density, so they agree on every texel.
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Mesh.h"

namespace kamar {

struct TexelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct LightmapUnwrap {
    std::shared_ptr<Mesh> mesh;  // a copy of the mesh whose uv2 spans the rect below, 0..1
    int width = 0, height = 0;   // the rect, in texels
    // Each chart's texels with its gutter, inside the rect; the surface covers the inner part.
    std::vector<TexelRect> charts;
    std::vector<std::vector<std::uint32_t>> chart_triangles;  // first index of each triangle
};

// `world_linear` is the rotation and scale of the object (its translation does not matter).
// Nothing (an empty mesh) for a mesh without triangles.
LightmapUnwrap unwrap_lightmap(const Mesh& mesh, const glm::mat3& world_linear, float texels_per_unit,
                               int gutter_texels);

// Places rects of the given sizes (w, h) side by side in shelves no wider than `max_width`,
// tallest first; returns their places (x, y) and sets the height used. Equal inputs give equal
// places. A rect wider than `max_width` gets a shelf of its own.
std::vector<TexelRect> pack_shelves(const std::vector<TexelRect>& sizes, int max_width, int& height);

}  // namespace kamar
