// The browser build reads and writes numbers through the replacement; here it must give what the standard
// library's from_chars/to_chars give, character for character.
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "engine/core/BitCast.h"

using namespace engine;

namespace {
// One shape for both parsers: the error code, the number of characters used and the value. A float
// result is widened to double, which is exact, so the two sides can be compared bit by bit.
struct Parsed {
    std::errc ec;
    std::ptrdiff_t used;
    double value;
};
Parsed Std(const std::string& text, bool single) {
    Parsed out{};
    if (single) {
        // A marker value. On an error from_chars leaves its target alone, so -7 comes back and
        // shows that nothing was written.
        float f = -7.0f;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), f);
        out = {r.ec, r.ptr - text.data(), f};
    } else {
        double d = -7.0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), d);
        out = {r.ec, r.ptr - text.data(), d};
    }
    return out;
}
Parsed Portable(const std::string& text, bool single) {
    // The portable parser writes to a double in both modes and takes a flag for float precision,
    // so the marker goes in as the same -7.
    double d = single ? static_cast<double>(-7.0f) : -7.0;
    const auto r = detail::ParseNumberPortable(text.data(), text.data() + text.size(), d, single);
    return {r.ec, r.ptr - text.data(), d};
}
}  // namespace

TEST(NumberText, ParsesWhatFromCharsParses) {
    // The list mixes full matches, partial ones and refusals. "1e+x" is read as 1 with one
    // character used, because an exponent without digits is not part of the number; "0x10" stops
    // after the 0. "  1" and "+1" fail, since from_chars skips no blanks and takes no plus sign.
    // 1e39 overflows a float but not a double, which is why each text runs in both modes.
    const char* cases[] = {"0", "-0", "1", "1.5", "-2.25", ".5", "5.", "12e3", "1E-2", "1e", "1e+", "1e+x", "7.5e-1x",
                           "  1", "+1", "-", ".", "abc", "inf", "-INF", "infinity", "infx", "nan", "NaN(123)", "nan(",
                           "3.4028235e38", "1e39", "1e-50", "1e-40", "1e400", "1e-400", "4.9e-324", "0.1", "1,5",
                           "0x10", "00012.50", "123456789012345678901234567890", "2.2250738585072014e-308"};
    for (const char* text : cases) {
        for (bool single : {true, false}) {
            SCOPED_TRACE(std::string(text) + (single ? " as float" : " as double"));
            const Parsed a = Std(text, single);
            const Parsed b = Portable(text, single);
            EXPECT_EQ(a.ec, b.ec);
            EXPECT_EQ(a.used, b.used);
            if (a.ec == std::errc() && !std::isnan(a.value)) {
                // Comparing bits tells -0 from 0, which compare equal as numbers. NaN is kept out
                // of this branch and needs only to be NaN on both sides.
                EXPECT_EQ(BitCast<uint64_t>(a.value), BitCast<uint64_t>(b.value));
            } else if (a.ec == std::errc()) {
                EXPECT_TRUE(std::isnan(b.value));
            } else {
                EXPECT_EQ(b.value, single ? static_cast<double>(-7.0f) : -7.0);  // untouched on an error
            }
        }
    }
}

TEST(NumberText, WritesWhatToCharsWrites) {
    auto standard = [](double v) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        // to_chars writes no terminating zero, so the end pointer sets the length.
        return std::string(buf, r.ptr);
    };
    // Includes both zeros, the smallest and largest finite doubles, both infinities and values
    // near the switch between plain and exponent form. The floats at the end are widened first, so
    // 0.1f has to print the digits of the nearest float, not "0.1".
    const double fixedCases[] = {0.0,    -0.0,  1.0,    -1.5,   0.1,     1e-7,   123456.0,   1e15, 1e16,  1e21,
                                 1e22,   1e23,  5e-324, 1.7976931348623157e308, 0.3, 2.0 / 3.0, 100.0, 1234.5e10,
                                 1e-5,   1e-4,  HUGE_VAL, -HUGE_VAL, 3.0f,  0.1f};
    for (double v : fixedCases) EXPECT_EQ(detail::ShortestTextPortable(v), standard(v)) << v;
    EXPECT_EQ(detail::ShortestTextPortable(std::nan("")), "nan");

    // The fixed seed gives the same values on every run, so a mismatch can be repeated.
    std::mt19937_64 random(7);
    int mismatches = 0;
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns cover every exponent; scaled integers cover the everyday short ones.
        double v = BitCast<double>(random());
        // Odd rounds give -1000 to 1000 in steps of 0.001: a remainder of 1234567 becomes 234567
        // and then 234.567.
        if (i % 2) v = static_cast<double>(static_cast<int64_t>(random() % 2000001) - 1000000) / 1000.0;
        if (!std::isfinite(v)) continue;
        // The counter rises only on a mismatch. The first four are printed, and the rest are just
        // counted for the check after the loop.
        if (detail::ShortestTextPortable(v) != standard(v) && ++mismatches < 5)
            ADD_FAILURE() << BitCast<uint64_t>(v) << ": " << detail::ShortestTextPortable(v) << " vs " << standard(v);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberText, PublicNamesAgreeWithTheReplacement) {
    float f = 0;
    const std::string text = "2.5e1 rest";
    const auto r = ParseNumber(text.data(), text.data() + text.size(), f);
    EXPECT_EQ(r.ec, std::errc());
    // "2.5e1" is five characters long; parsing stops at the blank and leaves the rest to the
    // caller.
    EXPECT_EQ(r.ptr, text.data() + 5);
    EXPECT_EQ(f, 25.0f);
    EXPECT_EQ(ShortestText(0.1), "0.1");
    EXPECT_EQ(ShortestText(1e100), "1e+100");
    // Checked at compile time, so BitCast has to stay usable in constant expressions.
    static_assert(BitCast<uint32_t>(1.0f) == 0x3f800000u);
}
