#include "platform/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

// The image readers and writer are Debian's single-header stb libraries, kept private here.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace kamar {

namespace {
std::uint8_t to_byte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Decoded pictures by path, the least recently used dropped first once over the budget (which
// holds every picture the game ships, about 45 MB, so the menu and the room both stay: a
// splash that decodes them all in turn into a smaller one would drop the first as it read the
// last, and each scene would decode its pictures again). The
// file's size and time are part of the key, so a picture rewritten on disk is decoded again;
// a file the system cannot stat (inside an Android package) is simply not kept.
class DecodedPictures {
public:
    static constexpr std::size_t kBudgetBytes = 64u << 20;

    struct Picture {
        int width = 0, height = 0;
        std::shared_ptr<const std::vector<std::uint8_t>> pixels;
    };

    static DecodedPictures& shared() {
        static DecodedPictures cache;
        return cache;
    }

    // The file's stamp, or nothing when it cannot be kept.
    static std::optional<std::string> stamp(const std::string& path) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        if (ec) return std::nullopt;
        const auto time = std::filesystem::last_write_time(path, ec);
        if (ec) return std::nullopt;
        return std::to_string(size) + ":" + std::to_string(static_cast<long long>(time.time_since_epoch().count()));
    }

    std::optional<Picture> find(const std::string& path, const std::string& stamp) {
        std::lock_guard lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->path != path) continue;
            if (it->stamp != stamp) {
                bytes_ -= it->pixels->size();
                entries_.erase(it);
                return std::nullopt;
            }
            entries_.splice(entries_.begin(), entries_, it);
            return Picture{it->width, it->height, it->pixels};
        }
        return std::nullopt;
    }

    bool holds(const std::string& path, const std::string& stamp) {
        std::lock_guard lock(mutex_);
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.path == path && e.stamp == stamp; });
    }

    void keep(const std::string& path, const std::string& stamp, const Picture& p) {
        if (p.pixels->size() > kBudgetBytes) return;
        std::lock_guard lock(mutex_);
        // One entry a path: the picture decoded ahead and the same one decoded meanwhile.
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->path == path) {
                bytes_ -= it->pixels->size();
                entries_.erase(it);
                break;
            }
        entries_.push_front(Entry{path, stamp, p.width, p.height, p.pixels});
        bytes_ += p.pixels->size();
        while (bytes_ > kBudgetBytes) {
            bytes_ -= entries_.back().pixels->size();
            entries_.pop_back();
        }
    }

    void clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
        bytes_ = 0;
    }

private:
    struct Entry {
        std::string path, stamp;
        int width = 0, height = 0;
        std::shared_ptr<const std::vector<std::uint8_t>> pixels;
    };
    std::mutex mutex_;
    std::list<Entry> entries_;  // most recently used first
    std::size_t bytes_ = 0;
};

// Reads and decodes a picture file whole, through SDL's file layer (so the same call reads
// from inside an Android package).
std::shared_ptr<Texture> read_picture(const std::string& path, std::string& error, Texture::Read read) {
    size_t size = 0;
    void* data = SDL_LoadFile(path.c_str(), &size);
    if (!data) {
        error = "cannot read " + path + ": " + SDL_GetError();
        return nullptr;
    }
    auto t = Texture::decode(static_cast<const std::uint8_t*>(data), size, path, error, read);
    SDL_free(data);
    return t;
}

// One thread that decodes the files it is handed into the kept pictures, one after the other.
// Made after the cache, so gone before it: its end stops the thread after the file at hand.
class DecodeAhead {
public:
    static DecodeAhead& shared() {
        static DecodeAhead ahead;
        return ahead;
    }
    ~DecodeAhead() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            todo_.clear();
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
    }
    void add(std::vector<std::string> paths) {
        {
            std::lock_guard lock(mutex_);
            for (std::string& p : paths) todo_.push_back(std::move(p));
            if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
        }
        wake_.notify_all();
    }
    void finish() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return todo_.empty() && !busy_; });
    }

private:
    DecodeAhead() { DecodedPictures::shared(); }
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !todo_.empty(); });
            if (stop_) return;
            const std::string path = std::move(todo_.front());
            todo_.pop_front();
            busy_ = true;
            lock.unlock();
            decode_and_keep(path);
            lock.lock();
            busy_ = false;
            if (todo_.empty()) done_.notify_all();
        }
    }
    static void decode_and_keep(const std::string& path) {
        const std::optional<std::string> stamp = DecodedPictures::stamp(path);
        if (!stamp || DecodedPictures::shared().find(path, *stamp)) return;
        std::string error;
        if (auto t = read_picture(path, error, Texture::Read::pixels))
            DecodedPictures::shared().keep(
                path, *stamp,
                DecodedPictures::Picture{t->width, t->height, std::make_shared<const std::vector<std::uint8_t>>(std::move(t->pixels))});
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<std::string> todo_;
    bool busy_ = false, stop_ = false;
    std::thread worker_;
};
}  // namespace

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return Color{0, 0, 0, 0};
    const std::uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::set_pixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return;
    std::uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    p[0] = to_byte(c.r);
    p[1] = to_byte(c.g);
    p[2] = to_byte(c.b);
    p[3] = to_byte(c.a);
}

std::shared_ptr<Texture> Texture::solid(Color c, int size, std::string name) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = t->height = std::max(1, size);
    t->pixels.resize(size_t(t->width) * size_t(t->height) * 4);
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) t->set_pixel(x, y, c);
    return t;
}

std::shared_ptr<Texture> Texture::placeholder(std::string name) {
    constexpr int kSize = 64, kSquare = 8;
    auto t = solid({0, 0, 0, 1}, kSize, std::move(name));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if ((x / kSquare + y / kSquare) % 2 == 0) t->set_pixel(x, y, {1, 0, 1, 1});
    return t;
}

std::shared_ptr<Texture> Texture::load(const std::string& path, std::string& error, Read read) {
    auto picture = [&path](int w, int h, const std::vector<std::uint8_t>& pixels) {
        auto t = std::make_shared<Texture>();
        t->name = path;
        t->width = w;
        t->height = h;
        t->pixels = pixels;
        return t;
    };
    DecodedPictures& cache = DecodedPictures::shared();
    const std::optional<std::string> stamp =
        read == Read::pixels ? DecodedPictures::stamp(path) : std::nullopt;
    if (stamp)
        if (std::optional<DecodedPictures::Picture> kept = cache.find(path, *stamp))
            return picture(kept->width, kept->height, *kept->pixels);
    auto t = read_picture(path, error, read);
    if (t && stamp)
        cache.keep(path, *stamp,
                   DecodedPictures::Picture{t->width, t->height, std::make_shared<const std::vector<std::uint8_t>>(t->pixels)});
    return t;
}

std::shared_ptr<Texture> Texture::decode(const std::uint8_t* data, std::size_t size, const std::string& name,
                                         std::string& error, Read read) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    int channels = 0;
    if (read == Read::size_only) {
        if (!stbi_info_from_memory(data, int(size), &t->width, &t->height, &channels)) {
            error = "cannot decode " + name + ": " + stbi_failure_reason();
            return nullptr;
        }
        return t;
    }
    stbi_uc* px = stbi_load_from_memory(data, int(size), &t->width, &t->height, &channels, 4);
    if (!px) {
        error = "cannot decode " + name + ": " + stbi_failure_reason();
        return nullptr;
    }
    t->pixels.assign(px, px + size_t(t->width) * size_t(t->height) * 4);
    stbi_image_free(px);
    return t;
}

void Texture::forget_decoded() { DecodedPictures::shared().clear(); }

bool Texture::is_kept(const std::string& path) {
    const std::optional<std::string> stamp = DecodedPictures::stamp(path);
    return stamp && DecodedPictures::shared().holds(path, *stamp);
}

#if defined(__EMSCRIPTEN__)
// The browser's build has no threads: its scenes decode what they load.
void Texture::decode_ahead(std::vector<std::string>) {}
void Texture::finish_decoding_ahead() {}
#else
void Texture::decode_ahead(std::vector<std::string> paths) { DecodeAhead::shared().add(std::move(paths)); }
void Texture::finish_decoding_ahead() { DecodeAhead::shared().finish(); }
#endif

bool write_png(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
               std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return fail("no picture");
    int len = 0;
    unsigned char* png = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &len);
    if (!png) return fail("cannot encode the picture");
    // Written and checked by hand: the library's own file writer does not tell a failed write.
    int error = 0;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) error = errno;
    if (f && std::fwrite(png, 1, size_t(len), f) != size_t(len)) error = errno;
    if (f && std::fclose(f) != 0 && !error) error = errno;  // a full disk often shows only here
    std::free(png);
    if (error) return fail(std::strerror(error));
    return true;
}

bool read_png(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    int channels = 0;
    stbi_uc* px = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!px) return false;
    rgba.assign(px, px + size_t(width) * size_t(height) * 4);
    stbi_image_free(px);
    return true;
}

}  // namespace kamar
