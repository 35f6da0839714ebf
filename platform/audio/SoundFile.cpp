/*
 * Decodes sound files with libsndfile, whose file access goes through the callbacks in rw_io to an
 * SDL_RWops. open() reads the format and hands out an object that owns both handles; read() then
 * decodes floats into scratch_ and converts them, going on from wherever the last read() or seek()
 * left the position. ogg_vorbis_length() stands apart: it parses raw bytes through a handle of its
 * own and never starts the decoder.
 */
#include "platform/audio/SoundFile.h"

#include <SDL.h>
#include <cmath>
#include <sndfile.h>

namespace kamar {

namespace {

sf_count_t rw_length(void* user) { return SDL_RWsize(static_cast<SDL_RWops*>(user)); }

sf_count_t rw_seek(sf_count_t offset, int whence, void* user) {
    const int w = whence == SEEK_CUR ? RW_SEEK_CUR : whence == SEEK_END ? RW_SEEK_END : RW_SEEK_SET;
    return SDL_RWseek(static_cast<SDL_RWops*>(user), offset, w);
}

// An item size of 1 makes SDL's count come back in bytes, which is what libsndfile expects.
sf_count_t rw_read(void* ptr, sf_count_t count, void* user) {
    return sf_count_t(SDL_RWread(static_cast<SDL_RWops*>(user), ptr, 1, size_t(count)));
}

sf_count_t rw_write(const void*, sf_count_t, void*) { return 0; }

sf_count_t rw_tell(void* user) { return SDL_RWtell(static_cast<SDL_RWops*>(user)); }

SF_VIRTUAL_IO rw_io = {rw_length, rw_seek, rw_read, rw_write, rw_tell};

// Works from the highest byte down: 80 BB 00 00 becomes 0x0000BB80, which is 48000.
std::uint64_t little_endian(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

}  // namespace

double SoundFile::ogg_vorbis_length(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return -1;
    double seconds = -1;
    const Sint64 size = SDL_RWsize(rw);
    // The identification header sits in the first page: "\x01vorbis", version, channels, rate.
    unsigned char head[512] = {};
    const size_t got = SDL_RWread(rw, head, 1, sizeof head);
    std::uint64_t rate = 0;
    // The rate starts 12 bytes after the type byte's position (type 1, name 6, version 4, channels
    // 1) and ends before i + 16, hence the bound.
    for (size_t i = 0; i + 16 <= got && got >= 4 && head[0] == 'O' && head[1] == 'g'; ++i)
        if (head[i] == 1 && SDL_memcmp(head + i + 1, "vorbis", 6) == 0) {
            rate = little_endian(head + i + 12, 4);
            break;
        }
    // The last page's granule position is the stream's length in frames.
    const Sint64 tail_size = size < 65536 ? size : 65536;
    // A page header takes 27 bytes, so a shorter file has no page to find; a size of -1 from SDL
    // stops here too.
    if (rate > 0 && tail_size > 27 && SDL_RWseek(rw, size - tail_size, RW_SEEK_SET) >= 0) {
        std::string tail(size_t(tail_size), '\0');
        if (SDL_RWread(rw, tail.data(), 1, tail.size()) == tail.size()) {
            const size_t at = tail.rfind("OggS");
            // The granule position fills bytes 6 to 13 of the page. With 480000 there and a rate
            // of 48000 the result is 10 seconds.
            if (at != std::string::npos && at + 14 <= tail.size()) {
                const auto* page = reinterpret_cast<const unsigned char*>(tail.data() + at);
                seconds = double(little_endian(page + 6, 8)) / double(rate);
            }
        }
    }
    SDL_RWclose(rw);
    return seconds;
}

// 1 gives 32767 and -1 gives -32767, so -32768 never comes out.
std::int16_t SoundFile::to_pcm16(float sample) {
    // NaN compares false both ways and lands on 0.
    const float clamped = sample > 1.0f ? 1.0f : (sample < -1.0f ? -1.0f : (sample == sample ? sample : 0.0f));
    return std::int16_t(std::lrintf(clamped * 32767.0f));
}

std::unique_ptr<SoundFile> SoundFile::open(const std::string& path, std::string& error) {
    // The early returns below leave it to the destructor to close whatever was opened so far.
    std::unique_ptr<SoundFile> f(new SoundFile);
    f->rw_ = SDL_RWFromFile(path.c_str(), "rb");
    if (!f->rw_) {
        error = "cannot read it";
        return nullptr;
    }
    SF_INFO info{};
    f->file_ = sf_open_virtual(&rw_io, SFM_READ, &info, f->rw_);
    if (!f->file_) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels <= 0 || info.samplerate <= 0) {
        error = "it holds no sound";
        return nullptr;
    }
    f->channels_ = info.channels;
    f->sample_rate_ = info.samplerate;
    f->frames_ = info.frames;
    // Samples are read as floats and turned into 16 bits here. Asking the library to scale float
    // sources itself makes it scan the whole file for its peak first, on every open.
    return f;
}

SoundFile::~SoundFile() {
    // The decoder goes first, since it reads through rw_.
    if (file_) sf_close(file_);
    if (rw_) SDL_RWclose(rw_);
}

// `out` needs room for `frames` times channels_ samples.
std::int64_t SoundFile::read(std::int16_t* out, std::int64_t frames) {
    if (frames <= 0) return 0;
    const std::size_t samples = std::size_t(frames) * std::size_t(channels_);
    if (scratch_.size() < samples) scratch_.resize(samples);
    const sf_count_t got = sf_readf_float(file_, scratch_.data(), frames);
    const std::size_t n = got > 0 ? std::size_t(got) * std::size_t(channels_) : 0;
    for (std::size_t i = 0; i < n; ++i) out[i] = to_pcm16(scratch_[i]);
    return got > 0 ? got : 0;
}

bool SoundFile::seek(std::int64_t frame) { return sf_seek(file_, frame, SEEK_SET) >= 0; }

}  // namespace kamar
