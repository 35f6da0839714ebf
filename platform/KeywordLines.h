#pragma once
// The plain files the baker writes beside its maps: one entry a line, a keyword and then its
// values, separated by spaces. Empty lines and lines starting with "#" are notes.
#include <functional>
#include <istream>
#include <string>
#include <string_view>

namespace kamar {

// Reads what the keyword wants from `values` and returns "" or what is wrong with the entry.
using KeywordEntry = std::function<std::string(const std::string& keyword, std::istream& values)>;

// Calls `entry` for every entry in order; what is left on a line after it is refused. False,
// with "line N: what is wrong" in `error`, at the first fault.
bool read_keyword_lines(std::string_view text, const KeywordEntry& entry, std::string& error);

}  // namespace kamar
