/*
 * Samples, parses and writes a grid of baked light probes. Text goes through parse_light_probes,
 * which fills a grid of its own and hands it over only once the probe count matches the grid
 * entry. A lookup then takes two steps: sample blends the stored probes at a point, and
 * probe_light turns the six sides into the light for one normal. Sampling leans on what the parser
 * enforces, namely spacing above 0 and at least one probe along each axis.
 */
#include "platform/render/LightProbes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/KeywordLines.h"

namespace kamar {

ProbeSides LightProbeGrid::sample(Vec3 p) const {
    ProbeSides out{};
    if (probes.empty()) return out;
    const int n[3] = {nx, ny, nz};
    int lo[3], hi[3];
    float f[3];
    for (int k = 0; k < 3; ++k) {
        // The position in grid steps, clamped so that a point outside takes the edge's light. With
        // origin 0, spacing 2 and 4 probes, p = 3 gives g = 1.5, so lo 1, hi 2, f 0.5; p = 9 gives
        // g = 3, so lo and hi are both 3 and f is 0.
        const float g = std::clamp((p[k] - origin[k]) / spacing[k], 0.0f, float(n[k] - 1));
        lo[k] = std::min(int(std::floor(g)), n[k] - 1);
        hi[k] = std::min(lo[k] + 1, n[k] - 1);
        f[k] = g - float(lo[k]);
    }
    // Each bit of corner picks hi or lo on one axis, and the eight weights add up to 1.
    for (int corner = 0; corner < 8; ++corner) {
        const int x = corner & 1 ? hi[0] : lo[0], y = corner & 2 ? hi[1] : lo[1], z = corner & 4 ? hi[2] : lo[2];
        const float w = (corner & 1 ? f[0] : 1 - f[0]) * (corner & 2 ? f[1] : 1 - f[1]) * (corner & 4 ? f[2] : 1 - f[2]);
        if (w <= 0) continue;
        const ProbeSides& s = probes[index(x, y, z)];
        for (size_t side = 0; side < 6; ++side) out[side] += s[side] * w;
    }
    return out;
}

Vec3 probe_light(const ProbeSides& s, Vec3 n) {
    // The squares of a unit normal add up to 1, so six equal sides give back their own value.
    // (0.6, 0.8, 0) takes 0.36 of +x and 0.64 of +y.
    const Vec3 sq = n * n;
    return sq.x * (n.x >= 0 ? s[0] : s[1]) + sq.y * (n.y >= 0 ? s[2] : s[3]) + sq.z * (n.z >= 0 ? s[4] : s[5]);
}

bool parse_light_probes(std::string_view text, LightProbeGrid& out, std::string& error) {
    LightProbeGrid g;
    bool have_grid = false;
    const auto entry = [&](const std::string& kind, std::istream& words) -> std::string {
        if (kind == "grid") {
            if (have_grid) return "a second grid";
            if (!(words >> g.origin.x >> g.origin.y >> g.origin.z >> g.spacing.x >> g.spacing.y >> g.spacing.z >> g.nx >>
                  g.ny >> g.nz))
                return "grid wants: origin x y z, spacing x y z, count x y z";
            if (g.nx <= 0 || g.ny <= 0 || g.nz <= 0) return "a grid needs at least one probe along each axis";
            if (!(g.spacing.x > 0 && g.spacing.y > 0 && g.spacing.z > 0)) return "the spacing must be above 0";
            if (size_t(g.nx) * size_t(g.ny) * size_t(g.nz) > 100000) return "too many probes";
            have_grid = true;
            return "";
        }
        if (kind == "probe") {
            if (!have_grid) return "a probe before the grid";
            ProbeSides s;
            for (Vec3& side : s)
                if (!(words >> side.x >> side.y >> side.z)) return "a probe wants six colours, three numbers each";
            for (const Vec3& side : s)
                for (int k = 0; k < 3; ++k)
                    if (!std::isfinite(side[k]) || side[k] < 0) return "a probe's light must be 0 or more";
            g.probes.push_back(s);
            return "";
        }
        return "unknown entry \"" + kind + "\"";
    };
    if (!read_keyword_lines(text, entry, error)) return false;
    if (!have_grid) {
        error = "no grid";
        return false;
    }
    const size_t want = size_t(g.nx) * size_t(g.ny) * size_t(g.nz);
    // An exact match keeps index() inside probes for every grid point; out is untouched on
    // failure.
    if (g.probes.size() != want) {
        error = "the grid has " + std::to_string(want) + " probes, the file " + std::to_string(g.probes.size());
        return false;
    }
    out = std::move(g);
    return true;
}

std::string format_light_probes(const LightProbeGrid& g) {
    std::ostringstream o;
    o << "# Light for what moves, baked at the points of a grid: for each probe (x fastest, then y,\n"
         "# then z) the light on a surface facing +x, -x, +y, -y, +z and -z. Written by kamar_bake.\n";
    char buf[160];
    std::snprintf(buf, sizeof buf, "grid %g %g %g %g %g %g %d %d %d\n", g.origin.x, g.origin.y, g.origin.z, g.spacing.x,
                  g.spacing.y, g.spacing.z, g.nx, g.ny, g.nz);
    o << buf;
    for (const ProbeSides& s : g.probes) {
        o << "probe";
        for (const Vec3& side : s) {
            std::snprintf(buf, sizeof buf, " %.4f %.4f %.4f", side.x, side.y, side.z);
            o << buf;
        }
        o << "\n";
    }
    return o.str();
}

}  // namespace kamar
