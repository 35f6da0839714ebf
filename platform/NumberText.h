#pragma once
// Numbers to and from text: the shortest text that reads back as the same number, and a reader
// that takes the whole text or nothing (no spaces, no '+', no hex), as std::to_chars and
// std::from_chars do. The browser build's C++ library has neither for floating point, so there
// these use the portable versions below; the desktop tests hold those to the standard ones.
#include <string_view>

namespace kamar {

// Writes `v` into [first, last) (32 characters are always enough); returns the end.
char* write_shortest(char* first, char* last, float v);
char* write_shortest(char* first, char* last, double v);
bool read_number(std::string_view s, float& out);
bool read_number(std::string_view s, double& out);
// The number at the start of [first, last); returns where it ends, or null if none starts there.
const char* read_number_prefix(const char* first, const char* last, double& out);

// The same from the C library's printf and strtod.
char* portable_write_shortest(char* first, char* last, float v);
char* portable_write_shortest(char* first, char* last, double v);
bool portable_read_number(std::string_view s, float& out);
bool portable_read_number(std::string_view s, double& out);
const char* portable_read_number_prefix(const char* first, const char* last, double& out);

}  // namespace kamar
