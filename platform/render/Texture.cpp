#include "platform/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
}  // namespace

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color{0, 0, 0, 0};
    const std::uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::set_pixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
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

std::shared_ptr<Texture> Texture::load(const std::string& path, std::string& error) {
    // Through SDL's file layer, so the same call reads from inside an Android package.
    size_t size = 0;
    void* data = SDL_LoadFile(path.c_str(), &size);
    if (!data) {
        error = "cannot read " + path + ": " + SDL_GetError();
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* px = stbi_load_from_memory(static_cast<const stbi_uc*>(data), int(size), &w, &h, &channels, 4);
    SDL_free(data);
    if (!px) {
        error = "cannot decode " + path + ": " + stbi_failure_reason();
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->name = path;
    t->width = w;
    t->height = h;
    t->pixels.assign(px, px + size_t(w) * size_t(h) * 4);
    stbi_image_free(px);
    return t;
}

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
