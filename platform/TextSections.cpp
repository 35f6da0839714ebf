/*
 * Splits a text into sections of key and value entries in one pass over its lines. Each line loses
 * its line ending, then is skipped, reported as a problem, or stored as a section or as an entry
 * of the latest section. A problem does not stop the pass, so one call can report several.
 */
#include "platform/TextSections.h"

namespace kamar {

namespace {

// The lead byte gives the sequence length and the bytes after it must look like 10xxxxxx: C3 A9
// passes, as C3 announces two bytes.
bool valid_utf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

}  // namespace

std::string text_location(std::string_view file, int line) {
    return file.empty() ? "line " + std::to_string(line) + ": " : std::string(file) + ":" + std::to_string(line) + ": ";
}

std::vector<TextSection> read_text_sections(std::string_view text, std::string_view file,
                                            std::vector<std::string>& problems) {
    std::vector<TextSection> out;
    // A byte-order mark, as some editors write at the start of a UTF-8 file, is not text.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    bool in_broken_section = false;
    int line_no = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Without a final newline this lands one past the size, which ends the loop.
        pos = end + 1;
        ++line_no;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') continue;
        const auto tell = [&](const char* what) { problems.push_back(text_location(file, line_no) + what); };
        if (!valid_utf8(line)) {
            tell("the line is not UTF-8");
            continue;
        }
        if (line.front() == '[') {
            // The size test turns away "[]" and a lone "[", so the name cut out below has at least
            // one character.
            in_broken_section = line.back() != ']' || line.size() < 3;
            if (in_broken_section) {
                tell("a section name ends with \"]\"");
                continue;
            }
            out.push_back(TextSection{std::string(line.substr(1, line.size() - 2)), line_no, {}});
            continue;
        }
        // Dropped silently, since the broken header was already reported.
        if (in_broken_section) continue;
        // The first colon splits, so "a: b:c" gives key "a" and value "b:c".
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) {
            tell("expected \"key: text\"");
            continue;
        }
        // Without this check out.back() below would be called on an empty vector.
        if (out.empty()) {
            tell("a \"key: text\" line before the first [section]");
            continue;
        }
        std::string_view value = line.substr(colon + 1);
        if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        out.back().entries.push_back({std::string(line.substr(0, colon)), std::string(value), line_no});
    }
    return out;
}

}  // namespace kamar
