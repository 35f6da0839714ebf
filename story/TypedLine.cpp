#include "story/TypedLine.h"

#include <algorithm>

namespace kamar {

namespace {

// Decodes the code point at `i` and its length in bytes; a broken byte counts as one character.
char32_t decode(std::string_view s, size_t i, size_t& bytes) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        bytes = 1;
        return 0xFFFD;
    }
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            bytes = 1;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    bytes = n;
    return cp;
}

// Code points that belong to the character before them.
bool joins_previous(char32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) ||
           (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xFE20 && cp <= 0xFE2F) ||
           cp == 0x200D || (cp >= 0x1F3FB && cp <= 0x1F3FF);
}

}  // namespace

TypedLine::TypedLine(std::string_view utf8) : text_(utf8) {
    shown_bytes_.push_back(0);
    std::uint32_t whole = 0;  // bytes up to the last place a character may end
    bool after_joiner = false;
    for (size_t i = 0; i < text_.size();) {
        size_t bytes = 0;
        const char32_t cp = decode(text_, i, bytes);
        // A character ends before this code point unless it clings to the one before.
        if (!joins_previous(cp) && !after_joiner) whole = std::uint32_t(i);
        const int units = cp >= 0x10000 ? 2 : 1;
        // Units typed inside this code point still show only whole characters.
        for (int u = 0; u + 1 < units; ++u) shown_bytes_.push_back(whole);
        i += bytes;
        after_joiner = cp == 0x200D;
        // The unit that completes it: the text up to here, unless a mark follows.
        size_t next_bytes = 0;
        const bool mark_follows = i < text_.size() && (joins_previous(decode(text_, i, next_bytes)) || after_joiner);
        shown_bytes_.push_back(mark_follows ? whole : std::uint32_t(i));
    }
}

std::string_view TypedLine::shown(int units) const {
    const int u = std::clamp(units, 0, length());
    return std::string_view(text_).substr(0, shown_bytes_[size_t(u)]);
}

}  // namespace kamar
