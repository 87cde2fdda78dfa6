// UTF-8 decoding of good text and of every kind of damage a save file or translation could contain.
#include "app/render/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using render::DecodeUtf8;

namespace {
// Checks both forms of DecodeUtf8: the one that turns a whole string into code points, and the one
// that decodes a single character and moves a position past it. Damaged input is expected to yield
// Bad and leave the good characters around it intact.
constexpr char32_t Bad = render::ReplacementCharacter;

struct Case {
    const char* name;
    std::string bytes;
    std::vector<char32_t> expected;
};
}  // namespace

TEST(Utf8, DecodesTextAndReplacesEachDamagedCharacterOnce) {
    // C0 AF gives one Bad for both bytes, while E5 B9 before an A stops there and leaves the A to
    // be decoded. Literals such as "\xFF" "A" are split because a hex escape would otherwise take
    // the A as another digit.
    const Case cases[] = {
        {"ascii", "Ab1", {'A', 'b', '1'}},
        {"cjk", "第1关", {0x7B2C, '1', 0x5173}},
        {"emoji", "\xF0\x9F\x8D\x94", {0x1F354}},
        {"highest", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"overlong slash", "\xC0\xAF", {Bad}},
        {"overlong three bytes", "\xE0\x80\xAF", {Bad}},
        {"surrogate", "\xED\xA0\x80", {Bad}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {Bad}},
        {"stray continuation", "\x80" "A", {Bad, 'A'}},
        {"invalid lead", "\xFF" "A", {Bad, 'A'}},
        {"truncated before ascii", "\xE5\xB9" "A", {Bad, 'A'}},
        {"truncated at end", "A\xF0\x9F\x8D", {'A', Bad}},
        {"lead interrupts lead", "\xE5\xE5\xB9\xBF", {Bad, 0x5E7F}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.name;
    }
}

TEST(Utf8, StepwiseDecodingAdvancesPastEachCharacter) {
    const std::string text = "广\xC0告";
    // The steps are 3, 1 and 3 bytes: C0 is followed by a new lead byte, so only C0 itself is
    // consumed.
    std::size_t pos = 0;
    EXPECT_EQ(DecodeUtf8(text, pos), U'广');
    EXPECT_EQ(pos, 3u);
    EXPECT_EQ(DecodeUtf8(text, pos), Bad);
    EXPECT_EQ(pos, 4u);
    EXPECT_EQ(DecodeUtf8(text, pos), U'告');
    EXPECT_EQ(pos, text.size());
}
