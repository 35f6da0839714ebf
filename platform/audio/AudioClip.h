#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kamar {

class SoundFile;

// Decoded samples of a short clip: interleaved 16-bit PCM.
struct AudioClipPcm {
    int channels = 0;
    int sample_rate = 0;
    std::vector<std::int16_t> samples;
};

// A sound the game can play. `name` is the file name without its folder or extension (what
// the trace shows); `length` is its duration in seconds at pitch 1. The audio device keeps
// whatever it needs to play it in `device_data`.
//
// A short clip carries its samples in `pcm`; a long one (music) is read from `stream_path`
// while it plays. A clip with neither is silent (its file was missing, or the run is headless).
class AudioClip {
public:
    AudioClip(std::string name, double length_seconds) : name_(std::move(name)), length_(length_seconds) {}
    const std::string& name() const { return name_; }
    double length() const { return length_; }

    std::shared_ptr<void> device_data;
    std::shared_ptr<const AudioClipPcm> pcm;
    std::string stream_path;
    // The streamed clip's file, opened once: opening a long Ogg file reads through all of it to
    // learn its length, far too long for the frame a sound starts in. The device takes it to
    // play and gives it back when the sound ends.
    mutable std::shared_ptr<SoundFile> open_stream;

    bool audible() const { return pcm || !stream_path.empty(); }

private:
    std::string name_;
    double length_;
};

}  // namespace kamar
