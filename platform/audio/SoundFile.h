#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_RWops;
struct sf_private_tag;

namespace kamar {

// One sound file (Ogg Vorbis, Opus, WAV, ...) read through libsndfile from SDL's file layer,
// so it reads from an Android package as well. Samples come out as interleaved 16-bit PCM.
class SoundFile {
public:
    // Opens `path` and reads its header. Nothing, with `error` set, if it is missing or no sound.
    static std::unique_ptr<SoundFile> open(const std::string& path, std::string& error);
    // The length in seconds of an Ogg Vorbis file, from its first and last pages only (opening
    // it decodes the whole stream to count its frames). Below 0 when it is not one.
    static double ogg_vorbis_length(const std::string& path);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    int channels() const { return channels_; }
    int sample_rate() const { return sample_rate_; }
    std::int64_t frames() const { return frames_; }
    double length() const { return sample_rate_ > 0 ? double(frames_) / sample_rate_ : 0.0; }

    // Reads up to `frames` frames of `channels()` samples each; returns the frames read
    // (fewer at the end of the file, 0 after it).
    std::int64_t read(std::int16_t* out, std::int64_t frames);
    bool seek(std::int64_t frame);

    // A decoded sample from -1 to 1 as 16 bits; beyond the range it is held at the ends.
    static std::int16_t to_pcm16(float sample);

private:
    SoundFile() = default;

    SDL_RWops* rw_ = nullptr;
    sf_private_tag* file_ = nullptr;
    int channels_ = 0;
    int sample_rate_ = 0;
    std::int64_t frames_ = 0;
    std::vector<float> scratch_;  // one read's floats, kept between reads
};

}  // namespace kamar
