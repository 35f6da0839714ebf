#pragma once
// The plain text format of the game's tables (texts in three languages, the dialog script):
//
//     # a note for the translator
//     [section name]
//     key: value
//
// One space after the colon belongs to the layout; the rest of the line is the value, spaces
// included. Lines may end in CRLF; a UTF-8 byte-order mark at the start is skipped.
#include <string>
#include <string_view>
#include <vector>

namespace kamar {

struct TextSection {
    struct Entry {
        std::string key;
        std::string value;
        int line;
    };
    std::string name;
    int line = 0;
    std::vector<Entry> entries;
};

// Reads every section. A line that cannot be read is left out and told in `problems` as
// "<file>:<line>: what was wrong" (or "line <n>: ..." when `file` is empty); the lines under a
// broken section header are left out with it.
std::vector<TextSection> read_text_sections(std::string_view text, std::string_view file,
                                            std::vector<std::string>& problems);

// "<file>:<line>: " (or "line <n>: "), the start of every problem line.
std::string text_location(std::string_view file, int line);

}  // namespace kamar
