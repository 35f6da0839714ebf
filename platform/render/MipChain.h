#pragma once
#include <cstdint>
#include <vector>

namespace kamar {

// The next smaller level of a picture's mipmap chain, made on the CPU: a software GL makes each
// level with a drawing pass of its own (and builds the code for that pass), tens of
// milliseconds a picture where this takes about one.
//
// `rgba` is width x height x 4 bytes. The level is max(1, width / 2) x max(1, height / 2) (GL's
// sizes); each of its texels is the mean of the texels its area covers in the one above (2 x 2
// where the size was even, 3 wide or high along an odd side of more than one texel, and the
// one row or column where it was 1), rounded to the nearest.
struct MipLevel {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};
MipLevel half_level(const std::uint8_t* rgba, int width, int height);

}  // namespace kamar
