// Font lookup, on-demand glyphs and text layout against the real Noto fonts the game ships with.
#include "app/render/FontSystem.h"
#include "app/render/TextLayout.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace render;

namespace {

// The static font files are found once, and SetUp builds a new FontSystem from them, so cached
// glyph counts start at zero in each test. A fatal assertion in SetUp makes googletest skip the
// test body, so with a font absent the tests stop there with the package name and never use a null
// fonts_.
class Text : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Log::Capture quiet;
        files_ = LocateFonts();
    }
    void SetUp() override {
        ASSERT_TRUE(files_.text.found()) << "fonts-noto-cjk is needed";
        ASSERT_TRUE(files_.emoji.found()) << "fonts-noto-color-emoji is needed";
        fonts_ = std::make_unique<FontSystem>(files_);
    }
    // Pixels of a glyph's coverage bitmap, read back from its atlas page.
    std::vector<std::uint8_t> Bitmap(const GlyphInfo& g) {
        std::vector<std::uint8_t> out;
        const GlyphAtlas& atlas = fonts_->textAtlas();
        // The slot is a window into a larger page, so rows step by the page size and not by the
        // glyph's width. There is one byte per pixel, which suits the text atlas only; do not pass
        // a colour glyph here.
        for (int y = 0; y < g.slot.height; ++y)
            for (int x = 0; x < g.slot.width; ++x)
                out.push_back(atlas.pagePixels(g.slot.page)[(g.slot.y + y) * atlas.pageSize() + g.slot.x + x]);
        return out;
    }
    static FontFiles files_;
    std::unique_ptr<FontSystem> fonts_;
};
FontFiles Text::files_;

}  // namespace

TEST_F(Text, FindsTheSimplifiedChineseFaceAndTheEmojiFont) {
    EXPECT_TRUE(fonts_->hasTextFont());
    EXPECT_TRUE(fonts_->hasEmojiFont());
    // Both values are in ems, and the descender is negative because it lies below the baseline.
    // Together they span exactly one em, 0.88 + 0.12.
    EXPECT_NEAR(fonts_->ascender(), 0.88f, 1e-3f);
    EXPECT_NEAR(fonts_->descender(), -0.12f, 1e-3f);
}

TEST_F(Text, ChineseGlyphsAreRealAndDistinct) {
    // A missing character would come back as the same "missing glyph" box for all four.
    std::vector<std::vector<std::uint8_t>> bitmaps;
    for (char32_t cp : {U'第', U'关', U'广', U'告'}) {
        const GlyphInfo* g = fonts_->Glyph(cp, 32);
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->slot.valid());
        EXPECT_FALSE(g->color);
        const auto bitmap = Bitmap(*g);
        // Over 40 pixels above half coverage rules out a blank or nearly blank bitmap. The loop
        // after it compares against each earlier character, so a shared fallback box would fail on
        // the second one.
        EXPECT_GT(std::count_if(bitmap.begin(), bitmap.end(), [](std::uint8_t v) { return v > 128; }), 40);
        for (const auto& other : bitmaps) EXPECT_NE(bitmap, other);
        bitmaps.push_back(bitmap);
        EXPECT_FLOAT_EQ(fonts_->Advance(cp), 1.0f);  // ideographs are one em wide
    }
}

TEST_F(Text, EmojiComeFromTheColourFontOneEmTall) {
    const GlyphInfo* g = fonts_->Glyph(U'🍔', 64);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->slot.valid());
    EXPECT_TRUE(g->color);
    EXPECT_EQ(g->slot.height, 64);
    // The integer arithmetic gives 64 * 136 / 128 = 68 pixels, with one pixel allowed for
    // rounding. The advance below is the same ratio in ems, 1.0625.
    EXPECT_NEAR(g->slot.width, 64 * 136 / 128, 1);
    EXPECT_NEAR(fonts_->Advance(U'🍔'), 136.0f / 128.0f, 1e-4f);
    // Past the native 128 px strike the bitmap is stored once and scaled up when drawn.
    EXPECT_EQ(fonts_->Glyph(U'🍔', 300)->slot.height, 128);
}

TEST_F(Text, GlyphsAreRasterisedOnDemandOncePerSizeBucket) {
    EXPECT_EQ(fonts_->cachedGlyphCount(), 0);
    EXPECT_EQ(fonts_->textAtlas().pageCount(), 0);
    EXPECT_GT(MeasureText(*fonts_, "广告 第1关", 24), 0.0f);
    EXPECT_EQ(fonts_->cachedGlyphCount(), 0);  // measuring rasterises nothing

    // The counts below are cumulative, so the order of these calls matters. Four characters with
    // two distinct ones add two entries, the 23.5 pixel text finds those same two, and 48 pixels
    // is a new bucket that adds two more.
    LayoutText(*fonts_, "广告广告", {0, 0, 100, 40}, {24});
    EXPECT_EQ(fonts_->cachedGlyphCount(), 2);
    LayoutText(*fonts_, "告广", {0, 0, 100, 40}, {23.5f});  // same 24 px bucket
    EXPECT_EQ(fonts_->cachedGlyphCount(), 2);
    LayoutText(*fonts_, "广告", {0, 0, 100, 40}, {48});
    EXPECT_EQ(fonts_->cachedGlyphCount(), 4);
    EXPECT_EQ(fonts_->textAtlas().pageCount(), 1);
}

// Rounding goes up, so a bitmap is shrunk when drawn and not enlarged, until the cap of 128 is
// reached. Zero and negative sizes give 0, 5 rises to 8, and the steps widen with size: 17 goes to
// 18, 33 to 36 and 65 to 72. It needs no fixture because RasterSize is called without a
// FontSystem.
TEST(TextRaster, SizesRoundUpToBuckets) {
    const std::pair<float, float> cases[] = {{0, 0},   {-3, 0},  {5, 8},    {17, 18},  {17.2f, 18}, {32, 32},
                                             {33, 36}, {61, 64}, {65, 72},  {128, 128}, {300, 128}};
    for (auto [size, bucket] : cases) EXPECT_EQ(FontSystem::RasterSize(size), bucket) << size;
}

TEST_F(Text, MeasuringIsLinearInSizeAndTakesTheWidestLine) {
    const float one = fonts_->Advance('1');
    // The two ideographs are one em each and the digit has its own advance, so the width is 20
    // times their sum.
    EXPECT_NEAR(MeasureText(*fonts_, "第1关", 20), 20 * (2 + one), 1e-3f);
    EXPECT_NEAR(MeasureText(*fonts_, "第1关", 40), 2 * MeasureText(*fonts_, "第1关", 20), 1e-3f);
    EXPECT_FLOAT_EQ(MeasureText(*fonts_, "", 20), 0.0f);
    // The trailing space on the second line and the empty line after it add no width.
    EXPECT_FLOAT_EQ(MeasureText(*fonts_, "ab\nabcd \n", 20), MeasureText(*fonts_, "abcd", 20));
    // A byte that is not valid UTF-8 is measured as the replacement character U+FFFD, whose
    // encoding is EF BF BD, so bad input still has a defined width.
    EXPECT_FLOAT_EQ(MeasureText(*fonts_, "a\xFF", 20), MeasureText(*fonts_, "a\xEF\xBF\xBD", 20));
    EXPECT_FLOAT_EQ(MeasureText(*fonts_, "a\xEF\xB8\x8F", 20), MeasureText(*fonts_, "a", 20));  // VS16 is invisible

    const engine::Vector2 block = MeasureTextBlock(*fonts_, "ab\ncd", 20, 0);
    // The height of two lines is the ascent of the first, one line spacing between the baselines,
    // and the depth of the last. Subtracting the negative descender adds that depth. The width of
    // 0 causes no wrapping here, as only the typed newline makes a second line.
    EXPECT_NEAR(block.y, 20 * (fonts_->ascender() - fonts_->descender() + fonts_->lineSpacing()), 1e-3f);
}

TEST_F(Text, AlignmentPlacesTheInkInsideTheBox) {
    const engine::Rect box{100, 50, 300, 80};
    // Joins the glyph rects into one box around the ink. It starts from the first glyph, so the
    // block must not be empty.
    const auto inkBounds = [&](const TextBlock& block) {
        engine::Rect r = block.glyphs.front().rect;
        float x0 = r.x, y0 = r.y, x1 = r.xMax(), y1 = r.yMax();
        for (const PlacedGlyph& g : block.glyphs) {
            x0 = std::min(x0, g.rect.x), y0 = std::min(y0, g.rect.y);
            x1 = std::max(x1, g.rect.xMax()), y1 = std::max(y1, g.rect.yMax());
        }
        return engine::Rect{x0, y0, x1 - x0, y1 - y0};
    };
    const TextBlock centred =
        LayoutText(*fonts_, "广告", box, {32, HorizontalAlign::Center, VerticalAlign::Middle});
    ASSERT_EQ(centred.glyphs.size(), 2u);
    const engine::Rect ink = inkBounds(centred);
    // Layout centres advances and line metrics, not ink, so the blank margins of the characters
    // can shift the visible centre by a few pixels.
    EXPECT_NEAR(ink.center().x, box.center().x, 2.0f);
    EXPECT_NEAR(ink.center().y, box.center().y, 3.0f);

    const TextBlock right = LayoutText(*fonts_, "广告", box, {32, HorizontalAlign::Right, VerticalAlign::Bottom});
    const engine::Rect rightInk = inkBounds(right);
    EXPECT_LE(rightInk.xMax(), box.xMax() + 0.5f);
    // The upper and lower bounds work together: ink may pass the right edge by at most half a
    // pixel, but must also come within 4 pixels of it, which left or centred text would not.
    EXPECT_GT(rightInk.xMax(), box.xMax() - 4);
    EXPECT_LE(rightInk.yMax(), box.yMax() + 0.5f);

    const TextBlock left = LayoutText(*fonts_, "广告", box, {32, HorizontalAlign::Left, VerticalAlign::Top});
    EXPECT_GE(inkBounds(left).x, box.x - 0.5f);
    EXPECT_GE(inkBounds(left).y, box.y - 0.5f);
}

TEST_F(Text, WrappingKeepsLinesInsideTheWidth) {
    struct Case {
        const char* text;
        const char* fits;  // the box is as wide as this text, plus a little
        std::vector<const char*> lines;
    };
    // In the comma case three characters fit, but the comma would then open the second line, so
    // the third character moves down with it. That gives two characters and then three, and the
    // second line still fits in three ems.
    const Case cases[] = {
        {"广告广告广告", "广告广", {"广告广", "告广告"}},
        {"hello world", "hello w", {"hello", "world"}},
        {"一二三，四", "一二三", {"一二", "三，四"}},  // a comma never starts a line
        {"aaaaaaaaaa", "aaaa", {"aaaa", "aaaa", "aa"}},  // a word wider than the box breaks inside
        {"第1关\n广告", "第1关广告", {"第1关", "广告"}},
        {"a  b", "ab", {"a", "b"}},  // spaces at the break vanish
    };
    const float size = 20;
    for (const Case& c : cases) {
        // The extra pixel keeps float rounding from rejecting a line that fits exactly. It is far
        // narrower than any character used here, so it lets nothing more onto a line.
        const float width = MeasureText(*fonts_, c.fits, size) + 1;
        const TextBlock block = LayoutText(*fonts_, c.text, {0, 0, width, 100}, {size, HorizontalAlign::Left,
                                                                                VerticalAlign::Top, true});
        // This must be fatal, because the loop below indexes lineWidths by the expected lines.
        ASSERT_EQ(block.lineWidths.size(), c.lines.size()) << c.text;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_NEAR(block.lineWidths[i], MeasureText(*fonts_, c.lines[i], size), 1e-3f) << c.text << " line " << i;
            EXPECT_LE(block.lineWidths[i], width) << c.text;
        }
        // Measuring and laying out must break lines alike, so the widths are compared exactly. A
        // difference would mean a box sized by one does not suit the other.
        EXPECT_EQ(MeasureTextBlock(*fonts_, c.text, size, width).x, block.width) << c.text;
    }
}

TEST_F(Text, BoldComesFromTheBoldFaceAndItalicLeansRight) {
    ASSERT_TRUE(files_.bold.found()) << "fonts-noto-cjk's Bold weight is needed";
    EXPECT_TRUE(fonts_->hasBoldFont());
    // Sums the coverage as a measure of how much ink a glyph has. Bold must raise it by more than
    // a fifth, while slanting only shifts rows sideways and should leave it within a tenth.
    const auto ink = [&](const GlyphInfo& g) {
        int sum = 0;
        for (std::uint8_t v : Bitmap(g)) sum += v;
        return sum;
    };
    // Column-weighted centre of the ink in the top and bottom thirds of the glyph box.
    const auto lean = [&](const GlyphInfo& g) {
        const auto bitmap = Bitmap(g);
        double top = 0, topW = 0, bottom = 0, bottomW = 0;
        for (int y = 0; y < g.slot.height; ++y)
            for (int x = 0; x < g.slot.width; ++x) {
                const double v = bitmap[static_cast<std::size_t>(y * g.slot.width + x)];
                const double px = g.bearingX + x;
                if (y < g.slot.height / 3) top += v * px, topW += v;
                if (y >= g.slot.height * 2 / 3) bottom += v * px, bottomW += v;
            }
        return top / topW - bottom / bottomW;
    };
    for (char32_t cp : {U'升', U'速', U'A'}) {
        // The glyphs are copied, not held by pointer, so the later calls that add to the cache
        // cannot affect the ones already fetched.
        const GlyphInfo regular = *fonts_->Glyph(cp, 48);
        const GlyphInfo bold = *fonts_->Glyph(cp, 48, {true, false});
        const GlyphInfo italic = *fonts_->Glyph(cp, 48, {false, true});
        ASSERT_TRUE(regular.slot.valid() && bold.slot.valid() && italic.slot.valid());
        EXPECT_GT(ink(bold), ink(regular) * 1.2) << static_cast<unsigned>(cp);
        EXPECT_NEAR(ink(italic), ink(regular), ink(regular) * 0.1) << static_cast<unsigned>(cp);
        // Subtracting the regular glyph's lean removes the character's own asymmetry, leaving only
        // the slant. The threshold comes to 2.88 pixels.
        EXPECT_GT(lean(italic) - lean(regular), 48 * 0.6 * 0.1) << static_cast<unsigned>(cp);
    }
    // The bold face's own advances, which for Latin letters are wider; ideographs stay one em.
    EXPECT_FLOAT_EQ(fonts_->Advance(U'升', true), 1.0f);
    EXPECT_GT(fonts_->Advance('A', true), fonts_->Advance('A'));
}

TEST_F(Text, WithoutABoldFaceBoldIsEmboldened) {
    FontFiles noBold = files_;
    // Only the local copy loses its bold face; the static files_ is shared with the other tests
    // and must stay complete.
    noBold.bold = {};
    engine::Log::Capture quiet;
    FontSystem fonts(noBold);
    EXPECT_FALSE(fonts.hasBoldFont());
    const GlyphInfo regular = *fonts.Glyph(U'升', 48);
    const GlyphInfo bold = *fonts.Glyph(U'升', 48, {true, false});
    ASSERT_TRUE(bold.slot.valid());
    // Thickening the outline enlarges the bitmap's box, which shows that bold is not just the
    // regular glyph returned again.
    EXPECT_GT(bold.slot.width * bold.slot.height, regular.slot.width * regular.slot.height);
    // The advance grows by 1/24 em to make room for the thicker strokes, which is 2 pixels at size
    // 48.
    EXPECT_NEAR(fonts.Advance(U'升', true), 1.0f + 1.0f / 24, 1e-4f);
}

TEST_F(Text, RichRunsTakeTheirStyleSizeAndColour) {
    const RichText rich = ParseRichText("<b>升</b><i>级</i><color=#FF0000>人</color><size=40>物</size>");
    TextStyle style{20, HorizontalAlign::Left, VerticalAlign::Top};
    style.sizeUnit = 0.5f;  // <size=40> is 20 pixels, the text's own size
    TextBlock block = LayoutText(*fonts_, rich, {0, 0, 400, 100}, style);
    ASSERT_EQ(block.glyphs.size(), 4u);
    // Comparing pointers proves the layout used the very cache entry for that character, size and
    // style, not merely one that looks similar.
    EXPECT_EQ(block.glyphs[0].glyph, fonts_->Glyph(U'升', 20, {true, false}));
    EXPECT_EQ(block.glyphs[1].glyph, fonts_->Glyph(U'级', 20, {false, true}));
    // An untinted glyph is left to take the text's own colour; only the run with a colour tag
    // carries one.
    EXPECT_FALSE(block.glyphs[0].tint);
    ASSERT_TRUE(block.glyphs[2].tint);
    EXPECT_EQ(*block.glyphs[2].tint, engine::Color(1, 0, 0, 1));
    EXPECT_NEAR(block.glyphs[3].rect.height, block.glyphs[2].rect.height, 2.0f);
    // Four ideographs of one em at 20 pixels make 80, so neither bold nor italic changes the
    // advance here.
    EXPECT_NEAR(block.width, 80, 1e-3f);

    // A bigger run widens and deepens its line; the line below moves down by its larger spacing.
    style.sizeUnit = 1;
    block = LayoutText(*fonts_, ParseRichText("a<size=40>大</size>\n小"), {0, 0, 400, 200}, style);
    ASSERT_EQ(block.glyphs.size(), 3u);
    EXPECT_NEAR(block.lineWidths[0], 20 * fonts_->Advance('a') + 40, 1e-3f);
    // The first baseline lies below the top by the ascent of the 40 pixel run, since the tallest
    // run decides. The spacing and the final depth both use 20, the size of the second line.
    EXPECT_NEAR(block.height, 40 * fonts_->ascender() + 20 * fonts_->lineSpacing() - 20 * fonts_->descender(), 1e-3f);
    // The sizes differ by a factor of two, and 1.6 leaves room for the two characters having
    // different ink heights.
    EXPECT_GT(block.glyphs[1].rect.height, 1.6f * block.glyphs[2].rect.height);

    // Literal text is never parsed.
    EXPECT_EQ(LayoutText(*fonts_, "<b>x</b>", {0, 0, 400, 100}, style).glyphs.size(), 8u);
}
