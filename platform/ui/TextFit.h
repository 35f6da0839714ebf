#pragma once
// Letters small enough for a text to fit a width on one line.
#include <functional>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace kamar {

class TextFit {
public:
    // The largest letter size up to `pixel_size` at which `text` is at most `width` pixels wide
    // on one line; `font` opens the font at a size (nullptr where it cannot). Never under 4.
    static int pixel_size(const std::string& text, int pixel_size, int width, const std::function<TTF_Font*(int)>& font);
};

}  // namespace kamar
