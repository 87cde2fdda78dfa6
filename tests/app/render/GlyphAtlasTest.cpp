// Glyph atlas packing: slots stay apart and inside their page, pages open on demand, overflow resets safely.
#include "app/render/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <vector>

using render::AtlasSlot;
using render::GlyphAtlas;

TEST(GlyphAtlas, PackedSlotsNeverOverlapOrTouchAndStayInsideThePage) {
    GlyphAtlas atlas(128, 1, 8, 1);
    std::vector<AtlasSlot> slots;
    for (int i = 0; i < 300; ++i) {
        const int w = 3 + (i * 7) % 23, h = 5 + (i * 11) % 19;
        const AtlasSlot slot = atlas.Allocate(w, h);
        ASSERT_TRUE(slot.valid()) << i;
        EXPECT_EQ(slot.width, w);
        EXPECT_EQ(slot.height, h);
        slots.push_back(slot);
    }
    // Every slot with its one-pixel padding claims cells of a grid per page; no cell may be claimed twice.
    std::vector<std::vector<int>> owner(atlas.pageCount(), std::vector<int>(128 * 128, -1));
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        const AtlasSlot& s = slots[i];
        ASSERT_GE(s.x - 1, 0);
        ASSERT_GE(s.y - 1, 0);
        ASSERT_LE(s.x + s.width + 1, 128);
        ASSERT_LE(s.y + s.height + 1, 128);
        for (int y = s.y - 1; y < s.y + s.height + 1; ++y)
            for (int x = s.x - 1; x < s.x + s.width + 1; ++x) {
                int& cell = owner[s.page][y * 128 + x];
                ASSERT_EQ(cell, -1) << "slot " << i << " overlaps slot " << cell;
                cell = i;
            }
    }
    EXPECT_GT(atlas.pageCount(), 1);
}

TEST(GlyphAtlas, SameSizedGlyphsShareShelves) {
    GlyphAtlas atlas(256, 1, 4, 1);
    // 22 px padded cells: 11 per shelf, 11 shelves, so 121 fit one page.
    for (int i = 0; i < 121; ++i) ASSERT_EQ(atlas.Allocate(20, 20).page, 0) << i;
    EXPECT_EQ(atlas.Allocate(20, 20).page, 1);
}

TEST(GlyphAtlas, RefusesImpossibleSizes) {
    GlyphAtlas atlas(64, 1, 2, 1);
    EXPECT_FALSE(atlas.Allocate(63, 10).valid());  // 63 + 2 padding exceeds the page
    EXPECT_FALSE(atlas.Allocate(10, -1).valid());
    EXPECT_TRUE(atlas.Allocate(62, 62).valid());
}

TEST(GlyphAtlas, WritesPixelsAndReportsTheRowsToUpload) {
    GlyphAtlas atlas(32, 4, 1, 1);
    const AtlasSlot first = atlas.Allocate(2, 2);
    ASSERT_TRUE(first.valid());
    GlyphAtlas::DirtyRows fresh = atlas.TakeDirtyRows(0);
    EXPECT_EQ(fresh.first, 0);  // a new page uploads whole
    EXPECT_EQ(fresh.end, 32);
    EXPECT_TRUE(atlas.TakeDirtyRows(0).empty());

    const AtlasSlot second = atlas.Allocate(3, 5);
    std::vector<std::uint8_t> pixels(3 * 5 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i + 1);
    atlas.Write(second, pixels.data(), 3 * 4);
    const GlyphAtlas::DirtyRows rows = atlas.TakeDirtyRows(0);
    EXPECT_EQ(rows.first, second.y);
    EXPECT_EQ(rows.end, second.y + 5);
    const std::uint8_t* page = atlas.pagePixels(0);
    const auto at = [&](int x, int y, int c) { return page[(y * 32 + x) * 4 + c]; };
    EXPECT_EQ(at(second.x, second.y, 0), 1);
    EXPECT_EQ(at(second.x + 2, second.y + 4, 3), 60);
    EXPECT_EQ(at(second.x - 1, second.y, 0), 0);  // padding stays blank
}

TEST(GlyphAtlas, OverflowKeepsTheFrameThenEmptiesAtTheNextOne) {
    GlyphAtlas atlas(16, 1, 2, 0);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(atlas.Allocate(16, 16).valid());
    EXPECT_EQ(atlas.pageCount(), 3);  // past the limit within a frame rather than failing a glyph
    EXPECT_TRUE(atlas.BeginFrame());
    EXPECT_EQ(atlas.pageCount(), 0);
    EXPECT_EQ(atlas.generation(), 1u);
    ASSERT_TRUE(atlas.Allocate(16, 16).valid());
    EXPECT_FALSE(atlas.BeginFrame());
    EXPECT_EQ(atlas.pageCount(), 1);
}
