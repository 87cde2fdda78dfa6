// The checks that stand between outside text and the recursive readers.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/TextCheck.h"

using engine::CheckJsonText;
using engine::FindInvalidUtf8;

TEST(TextCheck, Utf8IsWellFormedOrNamesItsFirstBadByte) {
    const std::size_t ok = std::string_view::npos;
    const std::pair<std::string, std::size_t> cases[] = {
        {"", ok},
        {"plain", ok},
        {"\xe9\x92\xbb\xe7\x9f\xb3", ok},      // 钻石
        {"\xf0\x9f\x8d\x94", ok},              // a four-byte emoji
        {"\xf4\x8f\xbf\xbf", ok},              // U+10FFFF
        {"ab\xff", 2},
        {"\xc0\xaf", 0},                       // overlong '/'
        {"\xe0\x80\xaf", 0},                   // overlong, three bytes
        {"\xed\xa0\x80", 0},                   // a surrogate
        {"\xf4\x90\x80\x80", 0},               // above U+10FFFF
        {"x\xe9\x92", 1},                      // cut short at the end
        {"\xe9\x92x", 0},                      // cut short by a plain byte
        {"\x80", 0},                           // a lone continuation byte
    };
    for (const auto& [text, bad] : cases) EXPECT_EQ(FindInvalidUtf8(text), bad) << engine::PrintableText(text);
}

TEST(TextCheck, PrintableTextEscapesWhatIsNotText) {
    EXPECT_EQ(engine::PrintableText("a\xff\tb\xe9\x92\xbb"), "a\\xff\\x09b\xe9\x92\xbb");
    EXPECT_EQ(engine::PrintableText(std::string(100, 'x'), 4), "xxxx...");
}

TEST(TextCheck, JsonNestingCountsBracketsOutsideStringsAndComments) {
    struct Case {
        std::string text;
        bool ok;
        std::string error;
    };
    const Case cases[] = {
        {"[[[]]]", true, ""},
        {"[[[[]]]]", false, "line 1, column 4: nested deeper than 3 levels"},
        {"{\"a\": {\"b\": [1]}}", true, ""},
        {"[\"[[[[[\", \"\\\"[[[[\"]", true, ""},         // brackets and escaped quotes inside strings
        {"[ // [[[[\n /* [[[[ */ 1]", true, ""},        // and inside comments
        {"[[]] [[]] [[[]]]", true, ""},                   // depth goes back down
        {"[\n [\n  [\n   [", false, "line 4, column 4: nested deeper than 3 levels"},
        {"[\"\xff\"]", false, "line 1, column 3: not valid UTF-8 (byte 0xff)"},
        {std::string(300000, '['), false, "line 1, column 4: nested deeper than 3 levels"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(CheckJsonText(c.text, 3, error), c.ok) << c.text.substr(0, 40);
        EXPECT_EQ(error, c.error) << c.text.substr(0, 40);
    }
}
