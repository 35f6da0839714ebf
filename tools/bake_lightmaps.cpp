// kamar_bake: bakes the bedroom's dark and bright light maps.
//
//   kamar_bake OUT_DIR        (tools/make_assets.sh passes assets/lightmaps)
//
// Builds the room as the game does, gives every still renderer its light-map charts, packs them
// into maps and gathers for each texel the cold light of the moon through the curtain, the warm
// light of the bedside lamp, one bounce between the surfaces and an ambient that darkens in
// the corners, with shadows traced against the room's triangles. Writes the colour and direction
// maps of both sets as PNG, the bombs' light through the window alone at its peak (which the
// game adds as it flares), and the layout file the game reads, and for what moves through the
// room a grid of light probes of each set (dark_probes.txt, bright_probes.txt). The same room
// gives the same files: every texel and probe draws its samples from its own seed.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SavedStore.h"
#include "platform/Scene.h"
#include "platform/render/LightProbes.h"
#include "platform/render/Lighting.h"
#include "platform/render/LightmapUnwrap.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "scenes/RoomLightmaps.h"
#include "scenes/Room.h"
#include "scenes/SceneContent.h"

using namespace kamar;

namespace {

// --- what the bake is made of ---
constexpr float kTexelsPerMetre = 40;
constexpr int kGutter = 2;
constexpr int kMapSize = 512;
constexpr int kMoonSamples = 16;    // over the curtain, 4 × 4
constexpr int kLampSamples = 16;    // over the lamp's bulb
constexpr int kBounceRays = 64;     // the bounce and the corners' shade
constexpr float kLampRadius = 0.09f;
constexpr float kMoonGlow = 2.0f;     // radiance of the curtain with the moon behind it, times its colour
constexpr float kBombGlow = 10.0f;     // the same with a bomb's fire behind it at its brightest
// A fire fills the room from all it lights: the walls beside and across from the window take
// most of theirs by bounce, so the bomb's bounce counts for more than the moon's.
constexpr float kBombBounceGain = 4.5f;
constexpr float kCurtainShows = 0.12f;  // how bright the curtain itself looks, of that
constexpr float kLampPower = 4.8f;
constexpr float kHallLampRadius = 0.1f;
constexpr float kLampSoftening = 0.35f;  // metres squared added to the distance's square: a gentler falloff
constexpr float kCornerReach = 0.7f;  // how far a wall darkens the ambient of what stands by it
constexpr float kBounceGain = 1.25f;  // the bounces after the first, roughly
const Vec3 kDarkAmbient{0.035f, 0.035f, 0.055f};
const Vec3 kBrightAmbient{0.055f, 0.045f, 0.045f};
constexpr float kKnee = 0.6f;
constexpr int kThreads = 4;

Vec3 rgb(Color c) { return Vec3(c.r, c.g, c.b); }
float luminance(Vec3 c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }

// A small counter-based generator: each texel's samples come from its own seed.
struct Rng {
    std::uint64_t state;
    explicit Rng(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    float next() {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return float(z >> 40) / float(1ull << 24);
    }
};

// --- the room's triangles and a bounding-volume tree over them ---
struct Triangle {
    Vec3 a, b, c, n;
    int owner = -1;      // index among the baked renderers, or -1
    int map = 0;
    Vec2 ta, tb, tc;     // texel coordinates in its map
    Vec3 albedo{0.5f};
    bool lamp = false;   // part of the lamp itself: its own light passes it
};

struct Hit {
    float t = 0, u = 0, v = 0;
    int tri = -1;
};

class Bvh {
public:
    explicit Bvh(std::vector<Triangle>& tris) : tris_(tris) {
        order_.resize(tris.size());
        for (size_t i = 0; i < order_.size(); ++i) order_[i] = int(i);
        build(0, int(order_.size()));
    }

    // Closest hit in (0, t_max); `skip_lamp` lets the lamp's light through its own shade.
    bool trace(Vec3 o, Vec3 d, float t_max, bool skip_lamp, bool any, Hit& hit) const {
        const Vec3 inv(1.0f / d.x, 1.0f / d.y, 1.0f / d.z);
        int stack[64];
        int top = 0;
        stack[top++] = 0;
        bool found = false;
        hit.t = t_max;
        while (top) {
            const Node& n = nodes_[size_t(stack[--top])];
            if (!box_hit(n, o, inv, hit.t)) continue;
            if (n.count) {
                for (int i = n.first; i < n.first + n.count; ++i) {
                    const Triangle& tr = tris_[size_t(order_[size_t(i)])];
                    if (skip_lamp && tr.lamp) continue;
                    float t, u, v;
                    if (tri_hit(tr, o, d, t, u, v) && t < hit.t) {
                        hit = Hit{t, u, v, order_[size_t(i)]};
                        found = true;
                        if (any) return true;
                    }
                }
            } else {
                stack[top++] = n.left;
                stack[top++] = n.right;
            }
        }
        return found;
    }

private:
    struct Node {
        Vec3 lo, hi;
        int left = 0, right = 0, first = 0, count = 0;
    };

    static bool box_hit(const Node& n, Vec3 o, Vec3 inv, float t_max) {
        float t0 = 0, t1 = t_max;
        for (int k = 0; k < 3; ++k) {
            float a = (n.lo[k] - o[k]) * inv[k], b = (n.hi[k] - o[k]) * inv[k];
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
        }
        return t0 <= t1;
    }
    static bool tri_hit(const Triangle& tr, Vec3 o, Vec3 d, float& t, float& u, float& v) {
        const Vec3 e1 = tr.b - tr.a, e2 = tr.c - tr.a;
        const Vec3 p = glm::cross(d, e2);
        const float det = glm::dot(e1, p);
        if (std::abs(det) < 1e-12f) return false;
        const float inv = 1.0f / det;
        const Vec3 s = o - tr.a;
        u = glm::dot(s, p) * inv;
        if (u < 0 || u > 1) return false;
        const Vec3 q = glm::cross(s, e1);
        v = glm::dot(d, q) * inv;
        if (v < 0 || u + v > 1) return false;
        t = glm::dot(e2, q) * inv;
        return t > 1e-5f;
    }

    int build(int first, int count) {
        const int index = int(nodes_.size());
        nodes_.emplace_back();
        Vec3 lo(1e30f), hi(-1e30f), clo(1e30f), chi(-1e30f);
        for (int i = first; i < first + count; ++i) {
            const Triangle& t = tris_[size_t(order_[size_t(i)])];
            for (Vec3 p : {t.a, t.b, t.c}) lo = glm::min(lo, p), hi = glm::max(hi, p);
            const Vec3 c = (t.a + t.b + t.c) / 3.0f;
            clo = glm::min(clo, c), chi = glm::max(chi, c);
        }
        nodes_[size_t(index)].lo = lo - Vec3(1e-4f);
        nodes_[size_t(index)].hi = hi + Vec3(1e-4f);
        if (count <= 4) {
            nodes_[size_t(index)].first = first;
            nodes_[size_t(index)].count = count;
            return index;
        }
        const Vec3 extent = chi - clo;
        const int axis = extent.x > extent.y ? (extent.x > extent.z ? 0 : 2) : (extent.y > extent.z ? 1 : 2);
        const int mid = first + count / 2;
        std::nth_element(order_.begin() + first, order_.begin() + mid, order_.begin() + first + count, [&](int a, int b) {
            const Triangle &ta = tris_[size_t(a)], &tb = tris_[size_t(b)];
            const float ca = ta.a[axis] + ta.b[axis] + ta.c[axis], cb = tb.a[axis] + tb.b[axis] + tb.c[axis];
            return ca != cb ? ca < cb : a < b;
        });
        const int left = build(first, mid - first);
        const int right = build(mid, first + count - mid);
        nodes_[size_t(index)].left = left;
        nodes_[size_t(index)].right = right;
        return index;
    }

    std::vector<Triangle>& tris_;
    std::vector<int> order_;
    std::vector<Node> nodes_;
};

// --- the maps ---
struct Texel {
    int owner = -1;  // baked renderer; -1: no surface here (yet)
    int chart = -1;  // charts never share a texel; gutters take their chart's number
    bool inside = false;  // buried in another solid: filled from its neighbours
    Vec3 p{0}, n{0, 1, 0}, albedo{0};
};

// Light gathered at a texel, in the units the game adds (what a white surface shows), with the
// sum of the incoming directions weighted by their brightness.
struct Gathered {
    Vec3 moon{0}, lamp{0}, bounce_moon{0}, bounce_lamp{0};
    Vec3 moon_dir{0}, lamp_dir{0}, bounce_moon_dir{0}, bounce_lamp_dir{0};
    // The hallway's lamp, in both sets: it is on all night.
    Vec3 hall{0}, bounce_hall{0}, hall_dir{0}, bounce_hall_dir{0};
    float ao = 1;
};

struct Map {
    int size = kMapSize;
    std::vector<Texel> texels;
    std::vector<Gathered> light;
    Map() : texels(size_t(kMapSize) * kMapSize), light(size_t(kMapSize) * kMapSize) {}
    size_t at(int x, int y) const { return size_t(y) * size_t(size) + size_t(x); }
};

// Runs `row(map, y)` for every row of every map on a few threads.
template <class F>
void each_row(std::vector<Map>& maps, F&& row) {
    std::vector<std::pair<size_t, int>> rows;
    for (size_t m = 0; m < maps.size(); ++m)
        for (int y = 0; y < maps[m].size; ++y) rows.emplace_back(m, y);
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < kThreads; ++t)
        pool.emplace_back([&] {
            for (size_t i; (i = next.fetch_add(1)) < rows.size();) row(maps[rows[i].first], rows[i].second);
        });
    for (std::thread& t : pool) t.join();
}

// A texel of one set: colour (rgb) and direction (xyz and weight), as written to the maps.
using Px = std::array<float, 7>;

// Spreads the values of filled texels into the empty ones next to them, `passes` times. With
// `same_chart_only` it fills only texels of a chart from that chart (buried texels); without,
// the gutters take their chart's edge, so filtering at an edge never reads black.
void dilate(Map& m, std::vector<Px>& px, std::vector<char>& filled, int passes, bool same_chart_only) {
    const int s = m.size;
    for (int pass = 0; pass < passes; ++pass) {
        std::vector<char> now = filled;
        bool any = false;
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x) {
                const size_t i = m.at(x, y);
                if (filled[i] || (same_chart_only && m.texels[i].chart < 0)) continue;
                int chart = same_chart_only ? m.texels[i].chart : -1, count = 0;
                Px sum{};
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= s || ny >= s) continue;
                        const size_t j = m.at(nx, ny);
                        if (!filled[j]) continue;
                        if (chart < 0) chart = m.texels[j].chart;  // the first chart met wins
                        if (m.texels[j].chart != chart) continue;
                        for (size_t k = 0; k < sum.size(); ++k) sum[k] += px[j][k];
                        ++count;
                    }
                if (!count) continue;
                for (size_t k = 0; k < sum.size(); ++k) px[i][k] = sum[k] / float(count);
                m.texels[i].chart = chart;
                now[i] = 1;
                any = true;
            }
        filled.swap(now);
        if (!any) break;
    }
}

// Light that comes from the curtain: a rectangle glowing with the moon behind it.
struct Curtain {
    Vec3 centre, half_u, half_v, normal;  // normal: into the room
    Vec3 radiance;
    float area;
};

struct Lamp {
    Vec3 centre;
    Vec3 power;
    float radius = kLampRadius;
    bool shaded = true;  // the bedside lamp's linen shade
};

Vec3 texture_mean(const std::shared_ptr<Texture>& t) {
    if (!t || t->width <= 0) return Vec3(1);
    Vec3 sum(0);
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) {
            const Color c = t->pixel(x, y);
            sum += Vec3(c.r, c.g, c.b) * c.a + Vec3(1) * (1 - c.a);
        }
    return sum / float(t->width * t->height);
}

bool is_under(const Transform& t, const Transform* root) {
    for (const Transform* p = &t; p; p = p->parent())
        if (p == root) return true;
    return false;
}

void orthonormal(Vec3 n, Vec3& t, Vec3& b) {
    t = std::abs(n.x) < 0.9f ? glm::normalize(glm::cross(Vec3(1, 0, 0), n)) : glm::normalize(glm::cross(Vec3(0, 1, 0), n));
    b = glm::cross(n, t);
}

// A lamp's light straight onto a point at `o` facing `n`, over its bulb.
void gather_lamp(const Bvh& bvh, const Lamp& lamp, Vec3 o, Vec3 n, Vec3& light, Vec3& dir, Rng& rng) {
    Hit hit;
    const int lat = int(std::lround(std::sqrt(float(kLampSamples))));
    for (int k = 0; k < kLampSamples; ++k) {
        const float z = 1 - 2 * (float(k % lat) + rng.next()) / float(lat);
        const float phi = 6.2831853f * (float(k / lat) + rng.next()) / float(lat);
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        const Vec3 s = lamp.centre + lamp.radius * Vec3(r * std::cos(phi), z, r * std::sin(phi));
        Vec3 d = s - o;
        const float dist = glm::length(d);
        d /= dist;
        const float cr = glm::dot(n, d);
        if (cr <= 0) continue;
        if (bvh.trace(o, d, dist - 1e-3f, lamp.shaded, true, hit)) continue;
        // The shade lets most light out at its open top and bottom, less through its linen.
        const float shade = lamp.shaded ? 0.3f + 0.7f * d.y * d.y : 1.0f;
        const Vec3 c = lamp.power * (shade * cr / ((dist * dist + kLampSoftening) * kLampSamples));
        light += c;
        dir += d * luminance(c);
    }
}

// The moon's and the lamps' light straight onto a point facing `tx.n`.
void gather_direct_at(const Bvh& bvh, const Curtain& moon, const Lamp& lamp, const Lamp& hall, const Texel& tx,
                      Gathered& g, Rng rng) {
    {
        const Vec3 o = tx.p + tx.n * 2e-3f;
        Hit hit;
        const int side = int(std::lround(std::sqrt(float(kMoonSamples))));
        for (int k = 0; k < kMoonSamples; ++k) {
            const float su = (float(k % side) + rng.next()) / float(side) * 2 - 1;
            const float sv = (float(k / side) + rng.next()) / float(side) * 2 - 1;
            const Vec3 s = moon.centre + moon.half_u * su + moon.half_v * sv;
            Vec3 d = s - o;
            const float dist = glm::length(d);
            d /= dist;
            const float cr = glm::dot(tx.n, d), ce = -glm::dot(moon.normal, d);
            if (cr <= 0 || ce <= 0) continue;
            if (bvh.trace(o, d, dist - 2e-3f, false, true, hit)) continue;
            const Vec3 c = moon.radiance * (cr * ce * moon.area / (3.14159265f * std::max(dist * dist, 1e-3f) * kMoonSamples));
            g.moon += c;
            g.moon_dir += d * luminance(c);
        }
        gather_lamp(bvh, lamp, o, tx.n, g.lamp, g.lamp_dir, rng);
        gather_lamp(bvh, hall, o, tx.n, g.hall, g.hall_dir, rng);
    }
}

void gather_direct(const Bvh& bvh, const Curtain& moon, const Lamp& lamp, const Lamp& hall, Map& m, int y,
                   std::uint64_t map_seed) {
    for (int x = 0; x < m.size; ++x) {
        const size_t i = m.at(x, y);
        if (m.texels[i].owner >= 0)
            gather_direct_at(bvh, moon, lamp, hall, m.texels[i], m.light[i], Rng(map_seed + i * 2 + 1));
    }
}

// The light of the first bounce onto a point facing `tx.n` over `rays` rays, and how much the
// surfaces close around it shade it; marks it buried when it mostly sees the backs of faces.
void gather_bounce_at(const Bvh& bvh, const std::vector<Triangle>& tris, const std::vector<Map>& maps, Texel& tx,
                      Gathered& g, Rng rng, int rays) {
    const int side = int(std::lround(std::sqrt(float(rays))));
    {
        Vec3 t, b;
        orthonormal(tx.n, t, b);
        const Vec3 o = tx.p + tx.n * 2e-3f;
        int backs = 0;
        float shade = 0;
        Hit hit;
        for (int k = 0; k < rays; ++k) {
            const float r1 = (float(k % side) + rng.next()) / float(side), r2 = (float(k / side) + rng.next()) / float(side);
            const float phi = 6.2831853f * r1, r = std::sqrt(r2);
            const Vec3 d = glm::normalize(t * (r * std::cos(phi)) + b * (r * std::sin(phi)) + tx.n * std::sqrt(1 - r2));
            if (!bvh.trace(o, d, 30, false, false, hit)) continue;
            shade += hit.t < kCornerReach ? 1 - hit.t / kCornerReach : 0;
            const Triangle& tr = tris[size_t(hit.tri)];
            if (glm::dot(tr.n, d) > 0) {
                ++backs;
                continue;
            }
            if (tr.owner < 0) continue;
            const Vec2 at = tr.ta * (1 - hit.u - hit.v) + tr.tb * hit.u + tr.tc * hit.v;
            const Map& hm = maps[size_t(tr.map)];
            const int hx = std::clamp(int(at.x), 0, hm.size - 1), hy = std::clamp(int(at.y), 0, hm.size - 1);
            const Gathered& h = hm.light[hm.at(hx, hy)];
            const Vec3 cm = tr.albedo * h.moon / float(rays), cl = tr.albedo * h.lamp / float(rays);
            const Vec3 ch = tr.albedo * h.hall / float(rays);
            g.bounce_moon += cm;
            g.bounce_lamp += cl;
            g.bounce_hall += ch;
            g.bounce_moon_dir += d * luminance(cm);
            g.bounce_lamp_dir += d * luminance(cl);
            g.bounce_hall_dir += d * luminance(ch);
        }
        g.ao = 1 - shade / float(rays);
        tx.inside = backs * 4 > rays;
    }
}

void gather_bounce(const Bvh& bvh, const std::vector<Triangle>& tris, const std::vector<Map>& maps, Map& m, int y,
                   std::uint64_t map_seed) {
    for (int x = 0; x < m.size; ++x) {
        const size_t i = m.at(x, y);
        if (m.texels[i].owner >= 0)
            gather_bounce_at(bvh, tris, maps, m.texels[i], m.light[i], Rng(map_seed + i * 2 + 2), kBounceRays);
    }
}

// Bright light rolls off instead of clipping flat, and keeps its hue.
Vec3 roll_off(Vec3 c) {
    const float top = std::max(c.x, std::max(c.y, c.z));
    if (top > kKnee) c *= (kKnee + (1 - kKnee) * (1 - std::exp(-(top - kKnee) / (1 - kKnee)))) / top;
    return c;
}

// The light of one set at a point, as a white surface there shows it.
Vec3 set_light(const Gathered& g, bool bright) {
    Vec3 c = g.moon + kBounceGain * g.bounce_moon + g.hall + kBounceGain * g.bounce_hall +
             (bright ? kBrightAmbient : kDarkAmbient) * g.ao;
    if (bright) c += g.lamp + kBounceGain * g.bounce_lamp;
    return c;
}

// One set's colour and direction at every texel of a map.
std::vector<Px> combine(const Map& m, bool bright, int curtain_owner, const Curtain& moon) {
    std::vector<Px> out(m.texels.size(), Px{0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f});
    const Vec3 ambient = bright ? kBrightAmbient : kDarkAmbient;
    for (size_t i = 0; i < m.texels.size(); ++i) {
        const Texel& t = m.texels[i];
        if (t.owner < 0) continue;
        const Gathered& g = m.light[i];
        Vec3 c = set_light(g, bright);
        Vec3 v = g.moon_dir + kBounceGain * g.bounce_moon_dir + g.hall_dir + kBounceGain * g.bounce_hall_dir +
                 t.n * luminance(ambient * g.ao);
        if (bright) v += g.lamp_dir + kBounceGain * g.bounce_lamp_dir;
        if (t.owner == curtain_owner && glm::dot(t.n, moon.normal) > 0.9f) {
            // The curtain glows itself, most where the window is behind it.
            const Vec3 off = t.p - moon.centre;
            const float u = glm::dot(off, moon.half_u) / glm::dot(moon.half_u, moon.half_u);
            const float v = glm::dot(off, moon.half_v) / glm::dot(moon.half_v, moon.half_v);
            const float behind = std::clamp(1.0f - 0.6f * (u * u + v * v), 0.2f, 1.0f);
            c += moon.radiance * (kCurtainShows * behind) / glm::max(t.albedo, Vec3(0.05f));
        }
        // The mean way the light comes, and a weight that makes the game's decoding give back
        // exactly this colour on this surface (its normal), more or less on others.
        const float weight = luminance(c);
        Vec3 d = weight > 1e-6f ? v / weight : Vec3(0);
        if (glm::length(d) > 1) d = glm::normalize(d);
        c = roll_off(c);
        out[i] = Px{c.x, c.y, c.z, d.x * 0.5f + 0.5f, d.y * 0.5f + 0.5f, d.z * 0.5f + 0.5f,
                    std::max(0.0f, glm::dot(t.n, d)) * 0.5f + 0.5f};
    }
    return out;
}

// The bomb light alone at its peak: it comes through the window as the moon's does, so it is
// the moon's light (direct and bounced, the bounce the more) in the fire's colour, without the
// ambient.
std::vector<Px> combine_flash(const Map& m, const Curtain& moon, Vec3 bomb) {
    std::vector<Px> out(m.texels.size(), Px{0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f});
    const Vec3 recolour = bomb / glm::max(moon.radiance, Vec3(1e-4f));
    for (size_t i = 0; i < m.texels.size(); ++i) {
        if (m.texels[i].owner < 0) continue;
        const Gathered& g = m.light[i];
        const Vec3 c = roll_off((g.moon + kBombBounceGain * g.bounce_moon) * recolour);
        out[i] = Px{c.x, c.y, c.z, 0.5f, 0.5f, 0.5f, 0.5f};
    }
    return out;
}

// Buried texels take their chart's neighbours, the noise of the samples is softened within
// each chart, and the gutters take their chart's edge.
void finish(Map& m, std::vector<Px>& px) {
    std::vector<char> filled(m.texels.size());
    for (size_t i = 0; i < filled.size(); ++i) filled[i] = m.texels[i].owner >= 0 && !m.texels[i].inside;
    dilate(m, px, filled, 64, true);
    std::vector<Px> soft = px;
    const int s = m.size;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const size_t i = m.at(x, y);
            if (!filled[i]) continue;
            Px sum{};
            float total = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= s || ny >= s) continue;
                    const size_t j = m.at(nx, ny);
                    if (!filled[j] || m.texels[j].chart != m.texels[i].chart) continue;
                    const float w = (dx == 0 ? 2.0f : 1.0f) * (dy == 0 ? 2.0f : 1.0f);
                    for (size_t k = 0; k < sum.size(); ++k) sum[k] += px[j][k] * w;
                    total += w;
                }
            for (size_t k = 0; k < sum.size(); ++k) soft[i][k] = sum[k] / total;
        }
    px.swap(soft);
    dilate(m, px, filled, kGutter + 1, false);
}

bool write_map(const std::string& path, const Map& m, const std::vector<Px>& px, bool direction) {
    std::vector<std::uint8_t> rgba(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        const float* v = &px[i][direction ? 3 : 0];
        for (int k = 0; k < 4; ++k) {
            const float f = k < 3 || direction ? v[k] : 1.0f;
            rgba[i * 4 + size_t(k)] = std::uint8_t(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
        }
    }
    return write_png(path, m.size, m.size, rgba);
}

// --- the light probes: what moves takes the room's light from a grid of points ---
// Over the room and the doorway with the corridor floor before it, a little above the floor.
const Vec3 kProbeOrigin{-3.25f, 0.15f, -2.3f};
const Vec3 kProbeSpacing{0.4f, 0.4f, 0.46f};
constexpr int kProbesX = 15, kProbesY = 7, kProbesZ = 11;
constexpr int kProbeRays = 256;  // a probe stands for a whole body: less noise than a texel

// Both sets' grids: each probe gathers what a surface facing each axis would, as a texel does.
// A probe buried in a solid (most of its sides see the backs of faces) takes the mean of its
// open neighbours, so nothing that passes by it turns black.
void bake_probes(const Bvh& bvh, const std::vector<Triangle>& tris, const std::vector<Map>& maps, const Curtain& moon,
                 const Lamp& lamp, const Lamp& hall, LightProbeGrid& dark, LightProbeGrid& bright) {
    const Vec3 sides[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    LightProbeGrid grid;
    grid.origin = kProbeOrigin;
    grid.spacing = kProbeSpacing;
    grid.nx = kProbesX, grid.ny = kProbesY, grid.nz = kProbesZ;
    const size_t count = size_t(kProbesX) * kProbesY * kProbesZ;
    std::vector<std::array<Gathered, 6>> gathered(count);
    std::vector<char> open(count);
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < kThreads; ++t)
        pool.emplace_back([&] {
            for (size_t i; (i = next.fetch_add(1)) < count;) {
                const int x = int(i % kProbesX), y = int(i / kProbesX % kProbesY), z = int(i / (kProbesX * kProbesY));
                int buried = 0;
                for (size_t k = 0; k < 6; ++k) {
                    Texel tx;
                    tx.owner = 0;
                    tx.n = sides[k];
                    tx.p = grid.position(x, y, z) - tx.n * 2e-3f;  // the gathering steps off by as much
                    const std::uint64_t seed = (std::uint64_t(1) << 48) + i * 12 + k * 2;
                    gather_direct_at(bvh, moon, lamp, hall, tx, gathered[i][k], Rng(seed));
                    gather_bounce_at(bvh, tris, maps, tx, gathered[i][k], Rng(seed + 1), kProbeRays);
                    buried += tx.inside;
                }
                open[i] = buried < 3;
            }
        });
    for (std::thread& t : pool) t.join();

    for (bool is_bright : {false, true}) {
        LightProbeGrid& out = is_bright ? bright : dark;
        out = grid;
        out.probes.resize(count);
        for (size_t i = 0; i < count; ++i)
            for (size_t k = 0; k < 6; ++k) out.probes[i][k] = roll_off(set_light(gathered[i][k], is_bright));
        std::vector<char> filled = open;
        for (bool any = true; any;) {
            any = false;
            std::vector<char> now = filled;
            for (int z = 0; z < kProbesZ; ++z)
                for (int y = 0; y < kProbesY; ++y)
                    for (int x = 0; x < kProbesX; ++x) {
                        const size_t i = grid.index(x, y, z);
                        if (filled[i]) continue;
                        ProbeSides sum{};
                        int n = 0;
                        for (int dz = -1; dz <= 1; ++dz)
                            for (int dy = -1; dy <= 1; ++dy)
                                for (int dx = -1; dx <= 1; ++dx) {
                                    const int nx = x + dx, ny = y + dy, nz = z + dz;
                                    if (nx < 0 || ny < 0 || nz < 0 || nx >= kProbesX || ny >= kProbesY || nz >= kProbesZ) continue;
                                    const size_t j = grid.index(nx, ny, nz);
                                    if (!filled[j]) continue;
                                    for (size_t k = 0; k < 6; ++k) sum[k] += out.probes[j][k];
                                    ++n;
                                }
                        if (!n) continue;
                        for (size_t k = 0; k < 6; ++k) out.probes[i][k] = sum[k] / float(n);
                        now[i] = 1;
                        any = true;
                    }
            filled.swap(now);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kamar_bake OUT_DIR\n");
        return 2;
    }
    const std::string out_dir = argv[1];
    const auto t0 = std::chrono::steady_clock::now();

    // The room, as the game builds it.
    HeadlessBackend backend(60);
    SavedStore store;
    Engine engine(backend, store);
    Room room;
    engine.add_scene("kamar", [&](Scene& s) { room = build_room(s, content_of(s)); });
    if (!engine.load_scene_now("kamar")) {
        std::fprintf(stderr, "kamar_bake: the room did not build\n");
        return 1;
    }
    Scene& scene = *engine.scene();

    // Every still renderer's charts, packed into maps in shelves, tallest first.
    const std::vector<MeshRenderer*>& baked = room.baked_renderers;
    std::vector<LightmapUnwrap> unwraps;
    std::set<std::string> names;
    for (MeshRenderer* r : baked) {
        if (!names.insert(r->game_object().name()).second) {
            std::fprintf(stderr, "kamar_bake: two baked renderers are named %s\n", r->game_object().name().c_str());
            return 1;
        }
        unwraps.push_back(unwrap_for_lightmap(*r, kTexelsPerMetre, kGutter));
    }
    std::vector<size_t> order(baked.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return unwraps[a].height > unwraps[b].height; });
    LightmapLayout layout;
    layout.texels_per_metre = kTexelsPerMetre;
    layout.gutter = kGutter;
    std::vector<LightmapLayout::Place> places(baked.size());
    int map = 0;
    {
        // Shelves of maps: each rect goes on the first shelf with room, else on a new one.
        struct Shelf {
            int map, y, h, used;
        };
        std::vector<Shelf> shelves;
        std::vector<int> bottom{0};
        for (size_t i : order) {
            const LightmapUnwrap& u = unwraps[i];
            if (u.width > kMapSize || u.height > kMapSize) {
                std::fprintf(stderr, "kamar_bake: %s does not fit a map\n", baked[i]->game_object().name().c_str());
                return 1;
            }
            Shelf* on = nullptr;
            for (Shelf& sh : shelves)
                if (sh.h >= u.height && sh.used + u.width <= kMapSize) {
                    on = &sh;
                    break;
                }
            if (!on) {
                if (bottom[size_t(map)] + u.height > kMapSize) ++map, bottom.push_back(0);
                shelves.push_back({map, bottom[size_t(map)], u.height, 0});
                bottom[size_t(map)] += u.height;
                on = &shelves.back();
            }
            places[i] = {baked[i]->game_object().name(), on->map, TexelRect{on->used, on->y, u.width, u.height}};
            on->used += u.width;
        }
        for (int m = 0; m <= map; ++m) {
            const std::string n = std::to_string(m);
            layout.maps.push_back({kMapSize, kMapSize, "dark_" + n + "_color.png", "dark_" + n + "_dir.png",
                                   "bright_" + n + "_color.png", "bright_" + n + "_dir.png", "bomb_" + n + "_color.png"});
        }
        layout.places = places;
    }
    std::vector<Map> maps(layout.maps.size());

    // The room's triangles in the world; the baked ones with their texels.
    std::vector<Triangle> tris;
    std::map<const Material*, Vec3> albedo_of;
    auto albedo = [&](const Material* m) {
        auto it = albedo_of.find(m);
        if (it == albedo_of.end()) it = albedo_of.emplace(m, rgb(m->color) * texture_mean(m->texture)).first;
        return it->second;
    };
    std::map<const MeshRenderer*, int> owner_of;
    for (size_t i = 0; i < baked.size(); ++i) owner_of[baked[i]] = int(i);
    int charts_before = 0;
    for (MeshRenderer* r : scene.components_of<MeshRenderer>()) {
        if (!r->mesh || !r->material() || r->material()->shader == "Unlit" || !r->game_object().active_in_hierarchy()) continue;
        const Mat4 world = r->transform().local_to_world();
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(world)));
        auto found = owner_of.find(r);
        const int owner = found == owner_of.end() ? -1 : found->second;
        const Mesh& mesh = owner >= 0 ? *unwraps[size_t(owner)].mesh : *r->mesh;
        std::vector<int> chart_of(mesh.indices.size() / 3, -1);
        if (owner >= 0) {
            const auto& charts = unwraps[size_t(owner)].chart_triangles;
            for (size_t c = 0; c < charts.size(); ++c)
                for (std::uint32_t first : charts[c]) chart_of[first / 3] = charts_before + int(c);
            charts_before += int(charts.size());
        }
        const bool lamp = is_under(r->transform(), &room.lampu_kamar->transform());
        for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
            Triangle t;
            const Vertex* v[3] = {&mesh.vertices[mesh.indices[k]], &mesh.vertices[mesh.indices[k + 1]],
                                  &mesh.vertices[mesh.indices[k + 2]]};
            t.a = Vec3(world * Vec4(v[0]->position, 1));
            t.b = Vec3(world * Vec4(v[1]->position, 1));
            t.c = Vec3(world * Vec4(v[2]->position, 1));
            const Vec3 face = glm::cross(t.b - t.a, t.c - t.a);
            if (glm::length(face) < 1e-12f) continue;
            t.n = glm::normalize(face);
            if (glm::dot(t.n, normals * (v[0]->normal + v[1]->normal + v[2]->normal)) < 0) t.n = -t.n;
            t.albedo = albedo(r->material());
            t.lamp = lamp;
            t.owner = owner;
            if (owner >= 0) {
                const LightmapLayout::Place& p = places[size_t(owner)];
                t.map = p.map;
                auto texel = [&](const Vertex* x) {
                    return Vec2(float(p.rect.x) + x->uv2.x * float(p.rect.w), float(p.rect.y) + x->uv2.y * float(p.rect.h));
                };
                t.ta = texel(v[0]), t.tb = texel(v[1]), t.tc = texel(v[2]);
                // The texels whose centres this triangle covers.
                Map& m = maps[size_t(p.map)];
                const Vec2 lo = glm::min(t.ta, glm::min(t.tb, t.tc)), hi = glm::max(t.ta, glm::max(t.tb, t.tc));
                const float area = (t.tb.x - t.ta.x) * (t.tc.y - t.ta.y) - (t.tc.x - t.ta.x) * (t.tb.y - t.ta.y);
                if (std::abs(area) < 1e-9f) continue;
                for (int y = std::max(0, int(std::floor(lo.y))); y <= std::min(m.size - 1, int(std::ceil(hi.y))); ++y)
                    for (int x = std::max(0, int(std::floor(lo.x))); x <= std::min(m.size - 1, int(std::ceil(hi.x))); ++x) {
                        const Vec2 c(float(x) + 0.5f, float(y) + 0.5f);
                        const float w1 = ((c.x - t.ta.x) * (t.tc.y - t.ta.y) - (t.tc.x - t.ta.x) * (c.y - t.ta.y)) / area;
                        const float w2 = ((t.tb.x - t.ta.x) * (c.y - t.ta.y) - (c.x - t.ta.x) * (t.tb.y - t.ta.y)) / area;
                        const float w0 = 1 - w1 - w2;
                        if (w0 < -1e-4f || w1 < -1e-4f || w2 < -1e-4f) continue;
                        Texel& tx = m.texels[m.at(x, y)];
                        if (tx.owner >= 0) continue;
                        tx.owner = owner;
                        tx.chart = chart_of[k / 3];
                        tx.p = t.a * w0 + t.b * w1 + t.c * w2;
                        tx.n = t.n;
                        tx.albedo = t.albedo;
                    }
            }
            tris.push_back(t);
        }
    }
    const Bvh bvh(tris);

    // The lights.
    const Transform& curtain = room.Cube_pemuncul_ayah->transform();
    const Vec3 cs = curtain.lossy_scale();
    Curtain moon;
    moon.normal = -curtain.forward();  // the room lies south of the window
    moon.centre = curtain.position() + moon.normal * (cs.z * 0.5f);
    moon.half_u = curtain.right() * (cs.x * 0.5f);
    moon.half_v = curtain.up() * (cs.y * 0.5f);
    moon.area = cs.x * cs.y;
    moon.radiance = rgb(room.cahaya_bulan->color) * kMoonGlow;
    Lamp lamp;
    lamp.centre = room.cahaya_lampu->transform().position();  // the bulb, inside the shade
    lamp.power = rgb(room.cahaya_lampu->color) * kLampPower;
    Lamp hall;
    hall.centre = room.hall_lamp;
    hall.power = rgb(room.hall_lamp_color) * room.hall_lamp_power;
    hall.radius = kHallLampRadius;
    hall.shaded = false;
    const int curtain_owner = owner_of.count(room.Cube_pemuncul_ayah->get<MeshRenderer>())
                                  ? owner_of[room.Cube_pemuncul_ayah->get<MeshRenderer>()]
                                  : -1;

    std::vector<std::uint64_t> seeds(maps.size());
    for (size_t m = 0; m < maps.size(); ++m) seeds[m] = (std::uint64_t(m) + 1) << 40;
    auto seed_of = [&](const Map& m) { return seeds[size_t(&m - maps.data())]; };
    each_row(maps, [&](Map& m, int y) { gather_direct(bvh, moon, lamp, hall, m, y, seed_of(m)); });
    each_row(maps, [&](Map& m, int y) { gather_bounce(bvh, tris, maps, m, y, seed_of(m)); });

    size_t texels = 0;
    for (size_t i = 0; i < maps.size(); ++i) {
        Map& m = maps[i];
        for (const Texel& t : m.texels) texels += t.owner >= 0;
        std::vector<int> charts(m.texels.size());
        for (size_t t = 0; t < charts.size(); ++t) charts[t] = m.texels[t].chart;
        for (bool bright : {false, true}) {
            // The fills give gutters their chart; each set starts from the charts as drawn.
            for (size_t t = 0; t < charts.size(); ++t) m.texels[t].chart = charts[t];
            std::vector<Px> px = combine(m, bright, curtain_owner, moon);
            finish(m, px);
            const Map& copy = m;
            const LightmapLayout::Map& files = layout.maps[i];
            const std::string colour = out_dir + "/" + (bright ? files.bright_color : files.dark_color);
            const std::string dir = out_dir + "/" + (bright ? files.bright_dir : files.dark_dir);
            if (!write_map(colour, copy, px, false) || !write_map(dir, copy, px, true)) {
                std::fprintf(stderr, "kamar_bake: cannot write %s\n", colour.c_str());
                return 1;
            }
        }
        for (size_t t = 0; t < charts.size(); ++t) m.texels[t].chart = charts[t];
        std::vector<Px> flash = combine_flash(m, moon, rgb(room.cahaya_bom->color) * kBombGlow);
        finish(m, flash);
        const std::string bomb = out_dir + "/" + layout.maps[i].flash_color;
        if (!write_map(bomb, m, flash, false)) {
            std::fprintf(stderr, "kamar_bake: cannot write %s\n", bomb.c_str());
            return 1;
        }
    }
    LightProbeGrid dark_probes, bright_probes;
    bake_probes(bvh, tris, maps, moon, lamp, hall, dark_probes, bright_probes);
    for (auto [name, grid] : {std::pair{"dark_probes.txt", &dark_probes}, std::pair{"bright_probes.txt", &bright_probes}}) {
        std::ofstream probes(out_dir + "/" + name);
        probes << format_light_probes(*grid);
        if (!probes.good()) {
            std::fprintf(stderr, "kamar_bake: cannot write %s/%s\n", out_dir.c_str(), name);
            return 1;
        }
    }
    std::ofstream file(out_dir + "/layout.txt");
    file << format_lightmap_layout(layout);
    if (!file.good()) {
        std::fprintf(stderr, "kamar_bake: cannot write %s/layout.txt\n", out_dir.c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("kamar_bake: %zu renderers, %zu triangles, %zu map(s) of %d x %d, %zu texels lit, in %.1f s\n",
                baked.size(), tris.size(), maps.size(), kMapSize, kMapSize, texels, seconds);
    return 0;
}
