/*
 * Writes numbers as short text that reads back to the same value, and reads them again. The
 * portable_ functions do this with the C library's snprintf, strtof and strtod. Under Emscripten
 * the plain functions pass straight on to them; elsewhere they use <charconv>.
 */
#include "platform/NumberText.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if !defined(__EMSCRIPTEN__)
#include <charconv>
#endif

namespace kamar {

namespace {

// The unnamed last parameter only picks the overload, so a float is read by strtof and not rounded
// by way of double.
float read_back(const char* s, char** end, float) { return std::strtof(s, end); }
double read_back(const char* s, char** end, double) { return std::strtod(s, end); }

template <class T>
char* shortest(char* first, char* last, T v) {
    constexpr int kMost = sizeof(T) == 4 ? 9 : 17;  // digits that always read back exactly
    char buf[40];
    int n = 0;
    for (int digits = 1; digits <= kMost; ++digits) {
        // Precision grows until the text reads back as v: 0.1f already does at one digit, as
        // "0.1", while 0.25f needs two.
        n = std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
        if (read_back(buf, nullptr, T()) == v) break;
    }
    // When the text does not fit, nothing is written and `first` comes back. No terminating zero
    // is written in either case.
    if (n < 0 || n > last - first) return first;
    for (int i = 0; i < n; ++i) first[i] = buf[i];
    return first + n;
}

// strtod over `text` (a copy of what starts at `from`); `stop` is where it ended in the original.
bool read_prefix(const std::string& text, double& v, const char*& stop, const char* from) {
    char* end = nullptr;
    v = std::strtod(text.c_str(), &end);
    // strtod leaves `end` at the start when it finds no number, as for "-".
    if (end == text.c_str()) return false;
    stop = from + (end - text.c_str());
    return true;
}

template <class T>
bool read(std::string_view s, T& out) {
    if (s.empty() || s.size() > 64) return false;
    const char c = s.front();
    // strtod would also accept leading spaces, "+", "inf" and "nan"; this check and the next, for
    // what follows a "-", keep them out.
    if (!(c == '-' || c == '.' || (c >= '0' && c <= '9'))) return false;
    if (s.size() > 1 && c == '-' && !(s[1] == '.' || (s[1] >= '0' && s[1] <= '9'))) return false;
    // Keeps out hexadecimal forms such as "0x10", which strtod reads.
    if (s.find_first_of("xXpP") != std::string_view::npos) return false;
    const std::string text(s);
    char* end = nullptr;
    const T v = read_back(text.c_str(), &end, T());
    // The whole text must be the number: "1.5e" stops after "1.5" and is refused, with `out`
    // untouched.
    if (end != text.c_str() + text.size()) return false;
    out = v;
    return true;
}

}  // namespace

const char* portable_read_number_prefix(const char* first, const char* last, double& out) {
    // The longest run that can be part of a decimal number; strtod takes what of it is one.
    const char* end = first;
    while (end < last && end - first < 64 && (std::strchr("0123456789.eE-+", *end) != nullptr) && *end) ++end;
    // strtod takes a leading "+" but from_chars does not, so it is refused here.
    if (end == first || *first == '+') return nullptr;
    double v = 0;
    const char* stop = first;
    // For "1.5-2" the run is all five characters, but strtod ends after "1.5" and `stop` points at
    // the second "-".
    if (!read_prefix(std::string(first, end), v, stop, first)) return nullptr;
    out = v;
    return stop;
}

char* portable_write_shortest(char* first, char* last, float v) { return shortest(first, last, v); }
char* portable_write_shortest(char* first, char* last, double v) { return shortest(first, last, v); }
bool portable_read_number(std::string_view s, float& out) { return read(s, out); }
bool portable_read_number(std::string_view s, double& out) { return read(s, out); }

#if defined(__EMSCRIPTEN__)

char* write_shortest(char* first, char* last, float v) { return portable_write_shortest(first, last, v); }
char* write_shortest(char* first, char* last, double v) { return portable_write_shortest(first, last, v); }
bool read_number(std::string_view s, float& out) { return portable_read_number(s, out); }
bool read_number(std::string_view s, double& out) { return portable_read_number(s, out); }
const char* read_number_prefix(const char* first, const char* last, double& out) {
    return portable_read_number_prefix(first, last, out);
}

#else

char* write_shortest(char* first, char* last, float v) { return std::to_chars(first, last, v).ptr; }
char* write_shortest(char* first, char* last, double v) { return std::to_chars(first, last, v).ptr; }

bool read_number(std::string_view s, float& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // Both tests are needed: the first refuses text that is no number or is out of range, the
    // second anything left after it.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool read_number(std::string_view s, double& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

const char* read_number_prefix(const char* first, const char* last, double& out) {
    const auto r = std::from_chars(first, last, out);
    return r.ec == std::errc() ? r.ptr : nullptr;
}

#endif

}  // namespace kamar
