// Rich-text markup: which tags style their runs and which stay in the text as typed.
#include "app/render/RichText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace render;
using engine::Color;

namespace {

// One run as "text" with its style spelled b, i, c(olour), s(ize): e.g. {"速度", "bi"}.
struct Expected {
    std::string text;
    std::string style;
    std::optional<Color> color;
    float size = 0;
};

std::string Describe(const RichRun& r) {
    std::string s = "\"" + r.text + "\" ";
    if (r.bold) s += "b";
    if (r.italic) s += "i";
    if (r.color) s += "c";
    if (r.size > 0) s += "s" + std::to_string(r.size);
    return s;
}

}  // namespace

TEST(RichText, ParsesWellFormedNestedAndMalformedMarkup) {
    const Color red{1, 0, 0, 1}, halfGreen{0, 1, 0, 128 / 255.0f};
    struct Case {
        const char* markup;
        const char* plain;
        std::vector<Expected> runs;
    };
    const Case cases[] = {
        {"", "", {}},
        {"升级人物", "升级人物", {{"升级人物", ""}}},
        // The cook's upgrade pad.
        {"<b>升级人物:</b> \n<i>速度+1</i>", "升级人物: \n速度+1", {{"升级人物:", "b"}, {" \n", ""}, {"速度+1", "i"}}},
        {"<color=#FF0000>红</color>字", "红字", {{"红", "c", red}, {"字", ""}}},
        {"<color=#00ff0080>绿</color>", "绿", {{"绿", "c", halfGreen}}},
        {"<size=60>大</size>小", "大小", {{"大", "s", {}, 60}, {"小", ""}}},
        {"<size=12.5>x</size>", "x", {{"x", "s", {}, 12.5f}}},
        // Nesting: styles add up, the innermost colour and size win.
        {"<b>a<i>b</i>c</b>", "abc", {{"a", "b"}, {"b", "bi"}, {"c", "b"}}},
        {"<color=#FF0000>a<color=#00FF0080>b</color>c</color>", "abc",
         {{"a", "c", red}, {"b", "c", halfGreen}, {"c", "c", red}}},
        {"<size=10><size=20>a</size>b</size>", "ab", {{"a", "s", {}, 20}, {"b", "s", {}, 10}}},
        {"<b></b>", "", {}},
        {"<b>a</b><b>b</b>", "ab", {{"ab", "b"}}},  // neighbours of one style merge
        // Malformed: shown as typed.
        {"<b>没关", "<b>没关", {{"<b>没关", ""}}},
        {"没开</b>", "没开</b>", {{"没开</b>", ""}}},
        {"<u>下划线</u>", "<u>下划线</u>", {{"<u>下划线</u>", ""}}},
        {"<B>大写</B>", "<B>大写</B>", {{"<B>大写</B>", ""}}},
        {"<color=red>x</color>", "<color=red>x</color>", {{"<color=red>x</color>", ""}}},
        {"<color=#FF00>x</color>", "<color=#FF00>x</color>", {{"<color=#FF00>x</color>", ""}}},
        {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", ""}}},
        {"<size=0>x</size>", "<size=0>x</size>", {{"<size=0>x</size>", ""}}},
        {"<size=-3>x</size>", "<size=-3>x</size>", {{"<size=-3>x</size>", ""}}},
        {"<size=1.>x</size>", "<size=1.>x</size>", {{"<size=1.>x</size>", ""}}},
        {"<size=abc>x</size>", "<size=abc>x</size>", {{"<size=abc>x</size>", ""}}},
        {"a < b > c", "a < b > c", {{"a < b > c", ""}}},
        {"<b", "<b", {{"<b", ""}}},
        {"1<2 <b>x</b>", "1<2 x", {{"1<2 ", ""}, {"x", "b"}}},
        // A crossed end tag is text; the tag it crosses then has no end of its own and is text too.
        {"<b><i>x</b></i>", "<b>x</b>", {{"<b>", ""}, {"x</b>", "i"}}},
        // An unclosed inner tag keeps the outer one from closing.
        {"<b>a<i>b</b>", "<b>a<i>b</b>", {{"<b>a<i>b</b>", ""}}},
        // A good tag beside a malformed one still works.
        {"<b>粗</b><color=#12>x</color>", "粗<color=#12>x</color>", {{"粗", "b"}, {"<color=#12>x</color>", ""}}},
    };
    for (const Case& c : cases) {
        const RichText rich = ParseRichText(c.markup);
        EXPECT_EQ(rich.plain, c.plain) << c.markup;
        EXPECT_EQ(PlainText(c.markup), c.plain) << c.markup;
        std::vector<std::string> got, want;
        for (const RichRun& r : rich.runs) got.push_back(Describe(r));
        for (const Expected& e : c.runs) {
            RichRun r{e.text, e.style.find('b') != std::string::npos, e.style.find('i') != std::string::npos, e.color,
                      e.size};
            want.push_back(Describe(r));
        }
        EXPECT_EQ(got, want) << c.markup;
        for (std::size_t i = 0; i < rich.runs.size() && i < c.runs.size(); ++i) {
            if (!c.runs[i].color) continue;
            ASSERT_TRUE(rich.runs[i].color) << c.markup;
            EXPECT_NEAR(rich.runs[i].color->r, c.runs[i].color->r, 1e-6f) << c.markup;
            EXPECT_NEAR(rich.runs[i].color->g, c.runs[i].color->g, 1e-6f) << c.markup;
            EXPECT_NEAR(rich.runs[i].color->a, c.runs[i].color->a, 1e-6f) << c.markup;
        }
    }
}
