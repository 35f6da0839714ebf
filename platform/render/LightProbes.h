#pragma once
// Baked light for what moves: a regular grid of points over a scene, each holding the light that
// a surface facing each of the six axis directions gets there (as a white surface shows it, in
// the units the light maps use). A moving renderer reads the grid where each of its corners
// stands and blends the six sides by its normal, so it takes the room's light, bounce and shade
// included, on every side, whatever shape it has.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace kamar {

// +x, -x, +y, -y, +z, -z.
using ProbeSides = std::array<Vec3, 6>;

struct LightProbeGrid {
    Vec3 origin{0};   // the probe with the lowest x, y and z
    Vec3 spacing{1};  // metres between neighbours along each axis
    int nx = 0, ny = 0, nz = 0;
    std::vector<ProbeSides> probes;  // x fastest, then y, then z

    bool empty() const { return probes.empty(); }
    size_t index(int x, int y, int z) const { return (size_t(z) * size_t(ny) + size_t(y)) * size_t(nx) + size_t(x); }
    Vec3 position(int x, int y, int z) const { return origin + spacing * Vec3(float(x), float(y), float(z)); }
    // Blended between the eight probes around `p`; outside the grid, the nearest edge's.
    ProbeSides sample(Vec3 p) const;
};

// The light on a surface facing `normal` (unit length) from the six sides.
Vec3 probe_light(const ProbeSides& sides, Vec3 normal);

// The file the baker writes beside the light maps. False, with the line and the fault in
// `error`, for text that is no grid.
bool parse_light_probes(std::string_view text, LightProbeGrid& out, std::string& error);
std::string format_light_probes(const LightProbeGrid& grid);

}  // namespace kamar
