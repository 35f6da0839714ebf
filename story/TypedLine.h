#pragma once
// A dialog line as the typing counts it. The count is in UTF-16 code units (so a letter outside
// the Basic Multilingual Plane counts two), but what is shown always ends on a whole character:
// never half of a UTF-8 sequence or of a surrogate pair, and never a letter without the
// combining marks that follow it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kamar {

class TypedLine {
public:
    TypedLine() : shown_bytes_{0} {}
    explicit TypedLine(std::string_view utf8);

    // Length in UTF-16 code units.
    int length() const { return int(shown_bytes_.size()) - 1; }
    // What is on screen after `units` code units have been typed.
    std::string_view shown(int units) const;

private:
    std::string text_;
    std::vector<std::uint32_t> shown_bytes_;  // by typed units: bytes of text_ on screen
};

}  // namespace kamar
