#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace kamar {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// A text on a canvas (needs a RectTransform on the same object). Every set is reported to the
// trace, also a set to the same text, under the object's name.
class Label : public Component {
public:
    const std::string& text() const { return text_; }
    void set_text(std::string text);
    Color color() const { return color_; }
    void set_color(Color c);

    float font_size = 36;  // reference pixels
    TextAlign align = TextAlign::Center;
    TextVAlign vertical_align = TextVAlign::Middle;
    bool bold = false;
    // Long lines break at spaces to fit the rectangle's width; "\n" always breaks a line.
    bool wrap = true;
    // One line whatever its length: a text wider than the rectangle gets smaller letters.
    bool shrink_to_fit = false;
    bool raycast_target = false;  // takes pointer presses (see EventSystem)

    // Goes up by one for every change of text or colour, so a drawn texture knows it is stale.
    std::uint64_t revision() const { return revision_; }

private:
    std::string text_;
    Color color_{1, 1, 1, 1};
    std::uint64_t revision_ = 1;
};

}  // namespace kamar
