/*
 * Draws from one generator, so each call moves on the sequence that later calls see.
 */
#include "platform/Random.h"

namespace kamar {

int Random::range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(gen_);
}

float Random::range(float min, float max) {
    if (max < min) std::swap(min, max);
    // Whole steps from 0 to 2^24 divide exactly to 0 and 1, so both ends can be drawn.
    const double u = std::uniform_int_distribution<std::uint32_t>(0, 1u << 24)(gen_) / double(1u << 24);
    return float(min + (max - min) * u);
}

Vec3 Random::inside_unit_sphere() {
    for (;;) {
        const Vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace kamar
