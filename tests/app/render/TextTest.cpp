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

// Exercises FontSystem and the layout functions with installed fonts, and stops a test in SetUp
// when either font is missing. The font files are located once for the suite, while each test
// builds its own FontSystem and so begins with an empty glyph cache. Measuring needs glyph
// advances alone; layout also rasterises glyphs into an atlas and returns placed rectangles. The
// tests follow that path from single glyphs through size buckets to alignment and wrapping.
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
        // Atlas rows are pageSize pixels apart, so the glyph's row y starts at (slot.y + y) *
        // pageSize + slot.x. The copy is packed, width times height values with no gaps, which
        // lets two bitmaps be compared directly.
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
    // Metrics are in ems, with the descender negative because it lies below the baseline. Here
    // 0.88 + 0.12 makes a line exactly one em tall.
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
        // Requiring more than 40 pixels above half coverage rules out a blank or barely drawn
        // bitmap.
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
    // In integer arithmetic this is 68; the tolerance of one pixel allows for rounding when the
    // strike is scaled down.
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

    // Four characters but two distinct glyphs, so the repeats must come from the cache.
    LayoutText(*fonts_, "广告广告", {0, 0, 100, 40}, {24});
    EXPECT_EQ(fonts_->cachedGlyphCount(), 2);
    LayoutText(*fonts_, "告广", {0, 0, 100, 40}, {23.5f});  // same 24 px bucket
    EXPECT_EQ(fonts_->cachedGlyphCount(), 2);
    // The size bucket is part of a glyph's identity: the same two characters at 48 px add two
    // entries, making four.
    LayoutText(*fonts_, "广告", {0, 0, 100, 40}, {48});
    EXPECT_EQ(fonts_->cachedGlyphCount(), 4);
    EXPECT_EQ(fonts_->textAtlas().pageCount(), 1);
}

TEST(TextRaster, SizesRoundUpToBuckets) {
    // Sizes of zero or less give 0, and sizes between buckets go up to the next one, as 33 does to
    // 36 and 65 to 72. The top bucket is 128, so 300 also gives 128.
    const std::pair<float, float> cases[] = {{0, 0},   {-3, 0},  {5, 8},    {17, 18},  {17.2f, 18}, {32, 32},
                                             {33, 36}, {61, 64}, {65, 72},  {128, 128}, {300, 128}};
    for (auto [size, bucket] : cases) EXPECT_EQ(FontSystem::RasterSize(size), bucket) << size;
}

TEST_F(Text, MeasuringIsLinearInSizeAndTakesTheWidestLine) {
    const float one = fonts_->Advance('1');
    // Two ideographs of one em each plus the digit's own advance, all multiplied by the size.
    EXPECT_NEAR(MeasureText(*fonts_, "第1关", 20), 20 * (2 + one), 1e-3f);
    EXPECT_NEAR(MeasureText(*fonts_, "第1关", 40), 2 * MeasureText(*fonts_, "第1关", 20), 1e-3f);
    EXPECT_FLOAT_EQ(MeasureText(*fonts_, "", 20), 0.0f);
    // The second line is the widest and counts without its trailing space; the final newline adds
    // nothing to the width.
    EXPECT_FLOAT_EQ(MeasureText(*fonts_, "ab\nabcd \n", 20), MeasureText(*fonts_, "abcd", 20));
    // 0xFF can't occur in UTF-8, so it measures as the replacement character, whose encoding is EF
    // BF BD.
    EXPECT_FLOAT_EQ(MeasureText(*fonts_, "a\xFF", 20), MeasureText(*fonts_, "a\xEF\xBF\xBD", 20));
    EXPECT_FLOAT_EQ(MeasureText(*fonts_, "a\xEF\xB8\x8F", 20), MeasureText(*fonts_, "a", 20));  // VS16 is invisible

    const engine::Vector2 block = MeasureTextBlock(*fonts_, "ab\ncd", 20, 0);
    // Two lines are one ascender-to-descender height plus a single line step, not two full steps.
    EXPECT_NEAR(block.y, 20 * (fonts_->ascender() - fonts_->descender() + fonts_->lineSpacing()), 1e-3f);
}

TEST_F(Text, AlignmentPlacesTheInkInsideTheBox) {
    const engine::Rect box{100, 50, 300, 80};
    // Takes the union of the glyph rectangles. It starts from the first glyph, so the block must
    // hold at least one.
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
    // The box centre is (250, 90). The slack is there because a glyph's ink need not sit exactly
    // in the middle of its advance or line height.
    EXPECT_NEAR(ink.center().x, box.center().x, 2.0f);
    EXPECT_NEAR(ink.center().y, box.center().y, 3.0f);

    const TextBlock right = LayoutText(*fonts_, "广告", box, {32, HorizontalAlign::Right, VerticalAlign::Bottom});
    const engine::Rect rightInk = inkBounds(right);
    EXPECT_LE(rightInk.xMax(), box.xMax() + 0.5f);
    // Together with the check above, this pins the ink's right edge between 396 and 400.5, so text
    // that merely stays inside the box does not pass.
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
    // In the comma case the box is 61 wide at size 20, room for three ideographs of 20 each. The
    // comma would be pushed to the next line, so the third ideograph moves down with it and the
    // first line keeps two.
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
        // The extra pixel keeps a line that exactly fills the box from wrapping over a rounding
        // error.
        const float width = MeasureText(*fonts_, c.fits, size) + 1;
        const TextBlock block = LayoutText(*fonts_, c.text, {0, 0, width, 100}, {size, HorizontalAlign::Left,
                                                                                VerticalAlign::Top, true});
        // This has to be an assert, since the loop below indexes lineWidths by the expected line
        // count.
        ASSERT_EQ(block.lineWidths.size(), c.lines.size()) << c.text;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            // Lines are compared by width, so a space kept at a break would show up as a line that
            // is too wide.
            EXPECT_NEAR(block.lineWidths[i], MeasureText(*fonts_, c.lines[i], size), 1e-3f) << c.text << " line " << i;
            EXPECT_LE(block.lineWidths[i], width) << c.text;
        }
        // Measuring and layout must break lines alike, or a box sized from the measurement would
        // not fit the text laid out in it.
        EXPECT_EQ(MeasureTextBlock(*fonts_, c.text, size, width).x, block.width) << c.text;
    }
}
