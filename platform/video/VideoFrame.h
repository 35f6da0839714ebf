#pragma once
#include <cstdint>
#include <vector>

namespace kamar {

// One picture of a video on the CPU side: `width` × `height` RGBA pixels, top row first, for the
// renderer to upload. `serial` changes whenever the picture does, so an upload can be skipped.
struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    double time = 0;         // seconds into the video at which it shows
    std::int64_t index = -1;  // its place in the video, from 0; -1 for the black stand-in
    std::uint64_t serial = 0;
};

}  // namespace kamar
