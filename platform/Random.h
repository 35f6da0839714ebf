#pragma once
#include <cstdint>
#include <random>

#include "platform/Math.h"

namespace kamar {

class Random {
public:
    explicit Random(std::uint64_t seed) : gen_(seed) {}
    void reseed(std::uint64_t seed) { gen_.seed(seed); }
    // Whole number in [min, max): the upper end is never drawn.
    int range(int min, int max);
    // Number in [min, max], both ends included.
    float range(float min, float max);
    float value() { return range(0.0f, 1.0f); }
    // A point inside the ball of radius 1, evenly spread.
    Vec3 inside_unit_sphere();

private:
    std::mt19937_64 gen_;
};

}  // namespace kamar
