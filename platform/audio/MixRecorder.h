#pragma once
#include <string>

struct sf_private_tag;

namespace kamar {

class OpenAlDevice;

// Writes what the loopback device mixes to a WAV file, as it is mixed: stereo 32-bit float,
// so a peak above full scale shows as it is instead of being cut off.
class MixRecorder {
public:
    MixRecorder() = default;
    ~MixRecorder();
    MixRecorder(const MixRecorder&) = delete;
    MixRecorder& operator=(const MixRecorder&) = delete;

    // Starts the file and has `device` (a loopback device) hand it every frame it mixes.
    // False, with `error` set, if the file cannot be written.
    bool start(OpenAlDevice& device, const std::string& path, std::string& error);
    // Ends the file (also done when the recorder goes). False if a write failed on the way.
    bool finish();
    long long frames() const { return frames_; }

private:
    void write(const float* stereo, int frames);

    OpenAlDevice* device_ = nullptr;
    sf_private_tag* file_ = nullptr;
    long long frames_ = 0;
    bool failed_ = false;
};

}  // namespace kamar
