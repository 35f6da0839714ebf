#pragma once
#include <cstdint>

namespace kamar {

// The clock the behaviours read. Only the Engine writes it.
struct Time {
    float delta_time = 0;           // scaled seconds of this frame
    float unscaled_delta_time = 0;  // seconds of this frame, whatever the time scale
    float time_scale = 1;
    double time = 0;                // scaled seconds since the program started
    double unscaled_time = 0;       // seconds since the program started
    std::uint64_t frame_count = 0;
    int target_frame_rate = 60;
};

}  // namespace kamar
