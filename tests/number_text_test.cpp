// The printf-based number text the browser build uses, held to std::to_chars / std::from_chars.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/NumberText.h"

using namespace kamar;

namespace {

template <class T>
std::string portable(T v) {
    // The longest shortest-form double, such as "-1.7976931348623157e+308", takes 24 characters,
    // so 32 leaves room. The string's extent comes from the writer's return value, not from a
    // terminating NUL.
    char buf[32];
    return std::string(buf, portable_write_shortest(buf, buf + sizeof buf, v));
}

template <class T>
T standard_read(const std::string& s) {
    // The error code is dropped: text that doesn't parse leaves v at zero, which shows up as a
    // mismatch for a nonzero number.
    T v{};
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

template <class T>
std::size_t standard_length(T v) {
    char buf[32];
    return std::size_t(std::to_chars(buf, buf + sizeof buf, v).ptr - buf);
}

}  // namespace

TEST(NumberText, ShortestTextReadsBackAsTheSameNumberAndIsNoLongerThanTheStandardOne) {
    const float floats[] = {0.0f, -0.0f, 1.0f, 0.1f, 0.651f, -2.5f, 1.0f / 3.0f, 16.6f, 1e-7f, 3.4e38f,
                            std::numeric_limits<float>::denorm_min(), 123456.79f, 1e6f};
    for (float v : floats) {
        const std::string s = portable(v);
        EXPECT_EQ(standard_read<float>(s), v) << s;
        // 0.0f == -0.0f holds, so the equality above can't notice a lost minus sign.
        EXPECT_EQ(std::signbit(standard_read<float>(s)), std::signbit(v)) << s;
        // %g may spell an exponent longer ("1e-07" against "1e-07"), never with more digits.
        EXPECT_LE(s.size(), standard_length(v) + 2) << s;
    }
    // The second value is 0.651f widened to double. As a double it needs all those digits, while
    // as a float "0.651" is enough.
    const double doubles[] = {0.1, 0.6510000228881836, 1.0 / 3.0, 354.25, -1e-300, 1.7976931348623157e308, 2.0};
    for (double v : doubles) {
        const std::string s = portable(v);
        EXPECT_EQ(standard_read<double>(s), v) << s;
        EXPECT_LE(s.size(), standard_length(v) + 2) << s;
    }
    EXPECT_EQ(portable(0.1f), "0.1");
    // Pins that digits are chosen at float precision; going through double would give
    // "0.6510000228881836".
    EXPECT_EQ(portable(0.651f), "0.651");
}

// strtod would accept " 1", "+1" and "0x10"; from_chars doesn't, and the portable reader is held
// to that stricter grammar.
TEST(NumberText, ReaderTakesWhatTheStandardOneTakesAndRefusesTheRest) {
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1", true, 1},         {"-2.5", true, -2.5},    {".5", true, 0.5},      {"1e3", true, 1000},
        {"0.25", true, 0.25},   {"-.75", true, -0.75},   {"", false, 0},         {" 1", false, 0},
        {"1 ", false, 0},       {"+1", false, 0},        {"0x10", false, 0},     {"1.5x", false, 0},
        {"abc", false, 0},      {"-", false, 0},         {"--1", false, 0},      {"1e", false, 0},
    };
    for (const auto& c : cases) {
        // No case has the value -99, so an untouched output can be told from one set to zero.
        double d = -99;
        float f = -99;
        EXPECT_EQ(portable_read_number(c.text, d), c.ok) << c.text;
        EXPECT_EQ(portable_read_number(c.text, f), c.ok) << c.text;
        // The standard reader agrees on what is a whole number text.
        double s = 0;
        const std::string t = c.text;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), s);
        // Both halves are needed: for "0x10" from_chars succeeds but stops after "0", and for "1e"
        // after "1".
        EXPECT_EQ(r.ec == std::errc() && r.ptr == t.data() + t.size(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(d, c.value) << c.text;
            // Each accepted value is exact in binary, so float and double can be compared without
            // a tolerance.
            EXPECT_EQ(f, float(c.value)) << c.text;
        } else {
            EXPECT_EQ(d, -99) << c.text;  // left alone
        }
    }
}

TEST(NumberText, PrefixReaderStopsWhereTheStandardOneStops) {
    const char* cases[] = {"1.5,", "-2e3}", "7", "0x10", "1e", "1e+2]", ".25 ", "x", "+1", " 1", "-", "", "3.5e-1x"};
    for (const char* text : cases) {
        const std::string t = text;
        double want = -99, got = -99;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), want);
        const char* end = portable_read_number_prefix(t.data(), t.data() + t.size(), got);
        // Where from_chars reports an error, the prefix reader signals it with a null end pointer.
        if (r.ec != std::errc()) {
            EXPECT_EQ(end, nullptr) << text;
            continue;
        }
        // ASSERT, as the next line subtracts from end; a failure leaves the whole test, not just
        // this case.
        ASSERT_NE(end, nullptr) << text;
        // For "1e+2]" both offsets are 4, for "1e" both are 1: an exponent without digits isn't
        // consumed.
        EXPECT_EQ(end - t.data(), r.ptr - t.data()) << text;
        EXPECT_EQ(got, want) << text;
    }
}
