#pragma once
#include <cstdint>

namespace kamar {

// A voice that plays samples as the caller hands them over (the video's sound track).
// Interleaved 16-bit PCM, in the channel count and rate the stream was opened with.
class PcmStream {
public:
    virtual ~PcmStream() = default;
    virtual void queue(const std::int16_t* samples, int frames) = 0;
    // Seconds handed over and not yet heard.
    virtual double queued_seconds() const = 0;
    // Holds the sound where it is (false) or goes on (true).
    virtual void set_running(bool running) = 0;
    virtual void set_pitch(float pitch) = 0;
    virtual void set_gain(float gain) = 0;
    // Drops everything queued.
    virtual void clear() = 0;
};

}  // namespace kamar
