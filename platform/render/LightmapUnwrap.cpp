/*
 * Cuts a mesh into flat charts, gives each a rectangle of texels and returns a copy whose uv2
 * points into them. Positions first go through world_linear, so sizes are world sizes; triangles
 * are then joined by plane, each group is measured along its own axes, the rectangles are packed,
 * and the corners are written out chart by chart. A mesh with a usable layout of its own leaves
 * early as a single chart. The per-chart lists run in step, so one chart number fits them all.
 */
#include "platform/render/LightmapUnwrap.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace kamar {

namespace {

struct Dsu {
    std::vector<size_t> up;
    explicit Dsu(size_t n) : up(n) { std::iota(up.begin(), up.end(), size_t(0)); }
    size_t root(size_t i) {
        while (up[i] != i) i = up[i] = up[up[i]];
        return i;
    }
    void join(size_t a, size_t b) {
        a = root(a), b = root(b);
        // The lower index becomes the root, so a set's root is its first triangle whatever the
        // order of the joins.
        if (a != b) up[std::max(a, b)] = std::min(a, b);
    }
};

// The in-plane axes of a chart: along one of its edges, the one that gives the smallest
// rectangle, so a quad's chart is the quad itself whatever its turn in the world.
void chart_axes(const std::vector<Vec3>& p, const std::vector<std::uint32_t>& idx, const std::vector<std::uint32_t>& tris,
                Vec3 n, Vec3& u, Vec3& v) {
    float best = -1;
    size_t tried = 0;
    for (std::uint32_t t : tris) {
        // Each edge tried costs a pass over the whole chart, so the search stops after 64, skipped
        // ones included; a chart of more than 21 triangles may not get its smallest rectangle.
        for (int e = 0; e < 3 && tried < 64; ++e, ++tried) {
            Vec3 d = p[idx[t + (e + 1) % 3]] - p[idx[t + e]];
            d -= n * glm::dot(d, n);
            if (glm::length(d) < 1e-7f) continue;
            const Vec3 cu = glm::normalize(d), cv = glm::cross(n, cu);
            float lo_u = 1e30f, hi_u = -1e30f, lo_v = 1e30f, hi_v = -1e30f;
            for (std::uint32_t s : tris)
                for (int k = 0; k < 3; ++k) {
                    const Vec3 q = p[idx[s + k]];
                    lo_u = std::min(lo_u, glm::dot(q, cu)), hi_u = std::max(hi_u, glm::dot(q, cu));
                    lo_v = std::min(lo_v, glm::dot(q, cv)), hi_v = std::max(hi_v, glm::dot(q, cv));
                }
            const float area = (hi_u - lo_u) * (hi_v - lo_v);
            if (best < 0 || area < best - 1e-6f) best = area, u = cu, v = cv;
        }
    }
    if (best < 0) {  // a degenerate chart: any axes do
        // X crossed with n vanishes when n lies along X, so there Y is taken instead.
        u = std::abs(n.x) < 0.9f ? glm::normalize(glm::cross(Vec3(1, 0, 0), n)) : Vec3(0, 1, 0);
        v = glm::cross(n, u);
    }
}

// A mesh's own light-map layout as one chart: a square of texels sized so that its surface
// gets the density asked for, the layout laid inside its gutter. False (nothing made) when the
// layout covers no area.
bool keep_own_layout(const Mesh& mesh, const glm::mat3& world_linear, float texels_per_unit, int gutter,
                     LightmapUnwrap& out) {
    const std::vector<std::uint32_t>& idx = mesh.indices;
    double world = 0, layout = 0;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vertex &a = mesh.vertices[idx[t]], &b = mesh.vertices[idx[t + 1]], &c = mesh.vertices[idx[t + 2]];
        world += 0.5 * glm::length(glm::cross(world_linear * (b.position - a.position), world_linear * (c.position - a.position)));
        const Vec2 u = b.uv2 - a.uv2, v = c.uv2 - a.uv2;
        layout += 0.5 * std::abs(double(u.x) * v.y - double(u.y) * v.x);
    }
    if (layout < 1e-9 || world < 1e-12) return false;
    // The root of the area ratio is the world length of one uv unit. A surface of 4 square units
    // on a quarter of the layout gives sqrt(4 / 0.25) = 4, at 10 texels per unit a side of 40, and
    // with a gutter of 2 a rect of 44.
    const int side = std::max(1, int(std::ceil(std::sqrt(world / layout) * texels_per_unit)));
    const int whole = side + 2 * gutter;
    out.width = out.height = whole;
    out.charts = {TexelRect{0, 0, whole, whole}};
    Mesh& copy = *out.mesh;
    copy.vertices = mesh.vertices;
    copy.indices = idx;
    copy.indices.resize(idx.size() - idx.size() % 3);
    // In that example uv2 runs from 2/44 to 42/44; the clamp keeps stray values from reaching into
    // the gutter.
    for (Vertex& v : copy.vertices) v.uv2 = (float(gutter) + glm::clamp(v.uv2, Vec2(0), Vec2(1)) * float(side)) / float(whole);
    std::vector<std::uint32_t> firsts;
    for (size_t t = 0; t < copy.indices.size(); t += 3) firsts.push_back(std::uint32_t(t));
    out.chart_triangles = {std::move(firsts)};
    copy.changed();
    return true;
}

}  // namespace

std::vector<TexelRect> pack_shelves(const std::vector<TexelRect>& sizes, int max_width, int& height) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return sizes[a].h != sizes[b].h ? sizes[a].h > sizes[b].h : sizes[a].w > sizes[b].w;
    });
    std::vector<TexelRect> out(sizes.size());
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        const TexelRect& s = sizes[i];
        // With a width of 10, sizes 6x4, 5x3 and 3x2 go to (0,0), (0,4) and (5,4), height 7.
        // Testing x > 0 keeps a rect that is too wide from leaving an empty shelf before it.
        if (x > 0 && x + s.w > max_width) y += shelf, x = 0, shelf = 0;
        out[i] = TexelRect{x, y, s.w, s.h};
        x += s.w;
        shelf = std::max(shelf, s.h);
    }
    height = y + shelf;
    return out;
}

LightmapUnwrap unwrap_lightmap(const Mesh& mesh, const glm::mat3& world_linear, float texels_per_unit,
                               int gutter_texels) {
    LightmapUnwrap out;
    const std::vector<std::uint32_t>& idx = mesh.indices;
    const size_t tri_count = idx.size() / 3;
    auto copy = std::make_shared<Mesh>();
    copy->name = mesh.name;
    out.mesh = copy;
    // The mesh is already set here, so callers get an empty one rather than null, with a rect of 0
    // by 0.
    if (tri_count == 0) return out;
    if (mesh.lightmap_uv && keep_own_layout(mesh, world_linear, texels_per_unit, gutter_texels, out)) return out;

    std::vector<Vec3> p(mesh.vertices.size());
    for (size_t i = 0; i < p.size(); ++i) p[i] = world_linear * mesh.vertices[i].position;
    std::vector<Vec3> normal(tri_count);
    std::vector<float> offset(tri_count);
    for (size_t t = 0; t < tri_count; ++t) {
        const Vec3 a = p[idx[3 * t]], b = p[idx[3 * t + 1]], c = p[idx[3 * t + 2]];
        const Vec3 n = glm::cross(b - a, c - a);
        normal[t] = glm::length(n) > 1e-12f ? glm::normalize(n) : Vec3(0, 1, 0);
        offset[t] = glm::dot(normal[t], a);
    }

    // Triangles that share a corner and lie in one plane form a chart.
    Dsu charts(tri_count);
    std::map<std::uint32_t, size_t> first_user;
    for (size_t t = 0; t < tri_count; ++t)
        for (int k = 0; k < 3; ++k) {
            // Corners match by index, not by position, so faces with vertices of their own, like
            // those of Mesh::box, stay separate charts. Later triangles at a corner are compared
            // with the first one that used it.
            auto [it, fresh] = first_user.emplace(idx[3 * t + k], t);
            if (fresh) continue;
            const size_t o = it->second;
            // Normals within about 1.8 degrees count as one direction, and the plane offsets must
            // also agree to 1e-4 world units.
            if (glm::dot(normal[o], normal[t]) > 0.9995f && std::abs(offset[o] - offset[t]) < 1e-4f) charts.join(o, t);
        }
    std::map<size_t, size_t> chart_of_root;
    std::vector<std::vector<std::uint32_t>> tris;
    for (size_t t = 0; t < tri_count; ++t) {
        auto [it, fresh] = chart_of_root.emplace(charts.root(t), tris.size());
        if (fresh) tris.emplace_back();
        tris[it->second].push_back(std::uint32_t(3 * t));
    }

    // Each chart's extent in the world, in texels, with its gutter all round.
    struct Frame {
        Vec3 u, v;
        Vec2 lo, size;
    };
    std::vector<Frame> frames(tris.size());
    std::vector<TexelRect> sizes(tris.size());
    int widest = 0;
    long long area = 0;
    for (size_t c = 0; c < tris.size(); ++c) {
        Frame& f = frames[c];
        chart_axes(p, idx, tris[c], normal[tris[c][0] / 3], f.u, f.v);
        Vec2 lo(1e30f), hi(-1e30f);
        for (std::uint32_t t : tris[c])
            for (int k = 0; k < 3; ++k) {
                const Vec2 q(glm::dot(p[idx[t + k]], f.u), glm::dot(p[idx[t + k]], f.v));
                lo = glm::min(lo, q), hi = glm::max(hi, q);
            }
        f.lo = lo;
        f.size = hi - lo;
        // Rounds up to whole texels, at least one. The small subtraction absorbs float error: 2
        // units at 10 texels per unit may come out as 20.0001, which would otherwise take 21.
        const int w = std::max(1, int(std::ceil(f.size.x * texels_per_unit - 1e-3f)));
        const int h = std::max(1, int(std::ceil(f.size.y * texels_per_unit - 1e-3f)));
        sizes[c] = TexelRect{0, 0, w + 2 * gutter_texels, h + 2 * gutter_texels};
        widest = std::max(widest, sizes[c].w);
        area += (long long)sizes[c].w * sizes[c].h;
    }
    // Aims at a roughly square rect with some slack for gaps: 10000 texels in total give rows of
    // 115, or of the widest chart if that is more.
    const int row = std::max(widest, int(std::ceil(std::sqrt(double(area)) * 1.15)));
    std::vector<TexelRect> places = pack_shelves(sizes, row, out.height);
    out.width = 0;
    for (const TexelRect& r : places) out.width = std::max(out.width, r.x + r.w);

    // A copy of the mesh with each chart's corners of its own, placed on its texels.
    for (size_t c = 0; c < tris.size(); ++c) {
        const Frame& f = frames[c];
        const TexelRect& r = places[c];
        const float inner_w = float(r.w - 2 * gutter_texels), inner_h = float(r.h - 2 * gutter_texels);
        // The map starts afresh for each chart, because a vertex shared by two charts needs a
        // different uv2 in each and so is copied once for each.
        std::map<std::uint32_t, std::uint32_t> remap;
        for (std::uint32_t t : tris[c])
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t old = idx[t + k];
                auto [it, fresh] = remap.emplace(old, std::uint32_t(copy->vertices.size()));
                if (fresh) {
                    Vertex v = mesh.vertices[old];
                    const Vec2 q(glm::dot(p[old], f.u), glm::dot(p[old], f.v));
                    const float su = f.size.x > 1e-9f ? (q.x - f.lo.x) / f.size.x : 0.5f;
                    const float sv = f.size.y > 1e-9f ? (q.y - f.lo.y) / f.size.y : 0.5f;
                    // A corner halfway along a chart at x 24 with gutter 2 and inner width 20
                    // lands on texel 24 + 2 + 10 = 36; in a rect 48 wide that is 0.75.
                    v.uv2 = Vec2((float(r.x + gutter_texels) + su * inner_w) / float(out.width),
                                 (float(r.y + gutter_texels) + sv * inner_h) / float(out.height));
                    copy->vertices.push_back(v);
                }
                copy->indices.push_back(it->second);
            }
    }
    // The triangles keep their order within each chart; record where each chart's went.
    std::uint32_t next = 0;
    // This must walk the charts in the same order as the loop that wrote the indices: a first
    // chart of two triangles gets 0 and 3, and the next starts at 6.
    for (size_t c = 0; c < tris.size(); ++c) {
        std::vector<std::uint32_t> firsts;
        for (size_t i = 0; i < tris[c].size(); ++i, next += 3) firsts.push_back(next);
        out.chart_triangles.push_back(std::move(firsts));
    }
    out.charts = std::move(places);
    copy->changed();
    return out;
}

}  // namespace kamar
