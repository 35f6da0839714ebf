/*
 * Walks a text line by line, handing each entry to the caller's function.
 */
#include "platform/KeywordLines.h"

#include <sstream>

namespace kamar {

bool read_keyword_lines(std::string_view text, const KeywordEntry& entry, std::string& error) {
    std::istringstream in{std::string(text)};
    std::string line;
    // Skipped lines are counted too, so the number in an error is the line's place in the text.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string keyword, rest;
        words >> keyword;
        std::string fault = entry(keyword, words);
        // An entry that reads one value refuses "size 4 5" because of the "5".
        if (fault.empty() && words >> rest) fault = "more than the entry wants: \"" + rest + "\"";
        if (!fault.empty()) {
            error = "line " + std::to_string(number) + ": " + fault;
            return false;
        }
    }
    return true;
}

}  // namespace kamar
