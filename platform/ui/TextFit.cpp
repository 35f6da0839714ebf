#include "platform/ui/TextFit.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace kamar {

namespace {

int width_at(const std::string& text, int size, const std::function<TTF_Font*(int)>& font) {
    TTF_Font* f = font(size);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace

int TextFit::pixel_size(const std::string& text, int pixel_size, int width, const std::function<TTF_Font*(int)>& font) {
    constexpr int kLeast = 4;
    int size = std::max(kLeast, pixel_size);
    int w = width_at(text, size, font);
    if (w <= width || width <= 0) return size;
    // Widths grow about in step with the size: start from that guess, then step down to a fit
    // (hinting rounds some sizes wider).
    size = std::clamp(int(float(size) * float(width) / float(w)), kLeast, size);
    while (size > kLeast && width_at(text, size, font) > width) --size;
    return size;
}

}  // namespace kamar
