#include "scenes/HallSpill.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace kamar {

float HallSpill::openness() const {
    if (!door) return 0;
    const Quat q = door->local_rotation();
    const float turned = glm::degrees(2 * std::acos(std::clamp(std::abs(q.w), 0.0f, 1.0f)));
    return std::clamp(turned / open_degrees, 0.0f, 1.0f);
}

void HallSpill::late_update() {
    if (!patch || !patch->material()) return;
    // Below 1, so the patch is always drawn over the floor, never as a solid.
    const float a = std::min(openness(), 0.99f);
    patch->material()->color.a = a;
    if (patch->enabled() != (a > 0)) patch->set_enabled(a > 0);
}

std::shared_ptr<Texture> HallSpill::spill_picture(const Light& l, Vec2 lo, Vec2 hi, int w, int h, float gain) {
    auto t = std::make_shared<Texture>();
    t->name = "hall_spill";
    t->width = w;
    t->height = h;
    t->pixels.assign(size_t(w) * size_t(h) * 4, 255);
    // The bulb as a few points over a disc facing the floor: the share of them that the
    // opening lets through is the patch's soft edge.
    constexpr int kRings = 3, kPerRing = 8;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Vec3 p{lo.x + (hi.x - lo.x) * (float(x) + 0.5f) / float(w), 0,
                         lo.y + (hi.y - lo.y) * (float(y) + 0.5f) / float(h)};
            int through = 0, samples = 0;
            for (int ring = 0; ring < kRings; ++ring)
                for (int k = 0; k < kPerRing; ++k, ++samples) {
                    const float r = l.radius * (float(ring) + 0.5f) / float(kRings);
                    const float a = 6.2831853f * (float(k) + 0.5f * float(ring)) / float(kPerRing);
                    const Vec3 s = l.lamp + Vec3(r * std::cos(a), 0, r * std::sin(a));
                    // Where the way from the bulb to the floor crosses the wall.
                    if ((s.x - l.wall_x) * (p.x - l.wall_x) >= 0) continue;
                    const float f = (l.wall_x - s.x) / (p.x - s.x);
                    const Vec3 q = s + (p - s) * f;
                    through += q.z >= l.z0 && q.z <= l.z1 && q.y >= 0 && q.y <= l.top;
                }
            const Vec3 d = l.lamp - p;
            const float dist2 = glm::dot(d, d);
            const float lit = l.power * (d.y / std::sqrt(dist2)) / dist2 * float(through) / float(samples);
            t->pixels[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] =
                std::uint8_t(std::lround(std::clamp(lit * gain, 0.0f, 1.0f) * 255));
        }
    return t;
}

}  // namespace kamar
