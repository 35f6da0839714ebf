#pragma once
// Test sounds written by the tests themselves, and a headless engine to play them in.
#include <sndfile.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/SavedStore.h"
#include "support/temp_dir.h"

namespace kamar::testing {

// Writes `seconds` of sound: each sample is value(frame index) on every channel.
inline bool write_sound(const std::string& path, int format, int rate, int channels, double seconds,
                        const std::function<float(long)>& value) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    const long frames = long(std::lround(seconds * rate));
    std::vector<float> buf(std::size_t(frames) * std::size_t(channels));
    for (long i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) buf[std::size_t(i) * std::size_t(channels) + std::size_t(c)] = value(i);
    sf_writef_float(f, buf.data(), frames);
    sf_close(f);
    return true;
}

// A steady level: the mix shows plainly where it plays and how loud.
inline bool write_level_wav(const std::string& path, double seconds, float level = 0.25f, int rate = 48000,
                            int channels = 1) {
    return write_sound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, rate, channels, seconds,
                       [level](long) { return level; });
}

inline bool write_sine(const std::string& path, int format, int rate, double seconds, double hz = 440) {
    return write_sound(path, format, rate, 1, seconds,
                       [=](long i) { return float(0.5 * std::sin(2 * M_PI * hz * double(i) / rate)); });
}

// Readings of a stereo interleaved mix at `rate` frames a second, on its left channel.
inline double mix_peak(const std::vector<float>& mix, int rate, double from, double to) {
    double m = 0;
    const std::size_t end = std::min(mix.size() / 2, std::size_t(to * rate));
    for (std::size_t i = std::size_t(from * rate); i < end; ++i) m = std::max(m, double(std::fabs(mix[i * 2])));
    return m;
}

// Zero crossings: the frequency of a tone.
inline double mix_frequency(const std::vector<float>& mix, int rate, double from, double to) {
    int crossings = 0;
    const std::size_t end = std::min(mix.size() / 2, std::size_t(to * rate));
    for (std::size_t i = std::size_t(from * rate) + 1; i < end; ++i)
        if ((mix[(i - 1) * 2] < 0) != (mix[i * 2] < 0)) ++crossings;
    return crossings / 2.0 / (to - from);
}

}  // namespace kamar::testing
