#include "platform/video/WebmLength.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace kamar {

namespace {

constexpr std::uint32_t kEbmlHeader = 0x1A45DFA3, kSegment = 0x18538067, kInfo = 0x1549A966, kCluster = 0x1F43B675;
constexpr std::uint32_t kTimecodeScale = 0x2AD7B1, kDuration = 0x4489;
// The segment's information comes before the first cluster, within the file's first bytes.
constexpr std::size_t kHeadBytes = 64 * 1024;

// Reads EBML elements (an id, a size, the data) from a buffer; ok() turns false at the first
// element that runs past the end or is malformed.
class Elements {
public:
    Elements(const std::uint8_t* begin, const std::uint8_t* end) : at_(begin), end_(end) {}
    bool ok() const { return ok_; }

    // The next element's id and data; `unknown` says its size is "to the end" (a live stream's
    // segment), in which case the data runs to the end of the buffer.
    // False at the end, and at a fault (then ok() is false too).
    bool next(std::uint32_t& id, const std::uint8_t*& data, std::size_t& size, bool& unknown) {
        if (!more()) return false;
        int id_length = 0;
        std::uint64_t raw_id = 0, raw_size = 0;
        if (!number(raw_id, id_length, false)) return ok_ = false;
        int size_length = 0;
        if (!number(raw_size, size_length, true)) return ok_ = false;
        id = std::uint32_t(raw_id);
        unknown = raw_size == (std::uint64_t(1) << (7 * size_length)) - 1;
        data = at_;
        const std::size_t left = std::size_t(end_ - at_);
        size = unknown || raw_size > left ? left : std::size_t(raw_size);
        if (!unknown && raw_size > left && id != kSegment) return ok_ = false;
        at_ += size;
        return true;
    }

private:
    bool more() const { return ok_ && at_ < end_; }
    // A variable-length number: its first byte's leading zeros give its length; a size drops
    // the length marker, an id keeps it.
    bool number(std::uint64_t& value, int& length, bool drop_marker) {
        if (at_ >= end_ || *at_ == 0) return false;
        length = 1;
        while (!(*at_ & (0x80 >> (length - 1)))) ++length;
        if (length > 8 || end_ - at_ < length) return false;
        value = drop_marker ? *at_ & (0xFF >> length) : *at_;
        for (int i = 1; i < length; ++i) value = (value << 8) | at_[i];
        at_ += length;
        return true;
    }

    const std::uint8_t* at_;
    const std::uint8_t* end_;
    bool ok_ = true;
};

std::uint64_t unsigned_value(const std::uint8_t* p, std::size_t n) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n && i < 8; ++i) v = (v << 8) | p[i];
    return v;
}

double float_value(const std::uint8_t* p, std::size_t n) {
    const std::uint64_t bits = unsigned_value(p, n);
    if (n == 4) {
        const auto b = std::uint32_t(bits);
        float f;
        std::memcpy(&f, &b, sizeof f);
        return f;
    }
    if (n == 8) {
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    return 0;
}

double length_in(const std::uint8_t* begin, const std::uint8_t* end) {
    Elements top(begin, end);
    std::uint32_t id = 0;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    bool unknown = false;
    if (!top.next(id, data, size, unknown) || id != kEbmlHeader) return 0;
    while (top.next(id, data, size, unknown)) {
        if (id != kSegment) continue;
        Elements segment(data, data + size);
        while (segment.next(id, data, size, unknown)) {
            if (id == kCluster) return 0;  // past the information: it has none
            if (id != kInfo) continue;
            std::uint64_t scale = 1000000;  // nanoseconds a tick, Matroska's default
            double ticks = -1;
            Elements info(data, data + size);
            while (info.next(id, data, size, unknown)) {
                if (id == kTimecodeScale) scale = unsigned_value(data, size);
                if (id == kDuration) ticks = float_value(data, size);
            }
            const double seconds = ticks * double(scale) * 1e-9;
            return info.ok() && ticks > 0 && seconds < 1e7 ? seconds : 0;
        }
        return 0;
    }
    return 0;
}

}  // namespace

double webm_length(const std::string& path) {
    // Through SDL's file layer, as the decoder reads it (inside an Android package too).
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return 0;
    std::vector<std::uint8_t> head(kHeadBytes);
    const std::size_t got = SDL_RWread(file, head.data(), 1, head.size());
    SDL_RWclose(file);
    return length_in(head.data(), head.data() + got);
}

}  // namespace kamar
