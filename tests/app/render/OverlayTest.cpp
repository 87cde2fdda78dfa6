// UI and label geometry: batches split only where textures or clips change, fills cut the right share.
#include "app/render/OverlayBuilder.h"
#include "app/render/TextLayout.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace render;
using engine::Color;
using engine::Rect;
using engine::Vector2;

namespace {

// Turns UI commands and labels into quads and inspects the vertices and batches directly, without
// drawing them. The font files are located once for the suite, but each test gets a new
// FontSystem, so glyphs loaded by one test can't affect the atlas pages seen by the next. Build
// sends a command list through BuildUiQuads and hands back the filled batcher. The radial fill
// tests need no fonts: they call RadialFillPolygon and judge its outline by area and position.
class Overlay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Log::Capture quiet;
        files_ = LocateFonts();
    }
    void SetUp() override { fonts_ = std::make_unique<FontSystem>(files_); }
    // The scale converts command units to target pixels. A plain quad adds four vertices and six
    // indices, and the counts in the tests rest on that.
    QuadBatcher Build(const std::vector<UiCommand>& commands, float scale = 1) {
        QuadBatcher out;
        BuildUiQuads(commands, *fonts_, scale, out);
        return out;
    }
    static FontFiles files_;
    std::unique_ptr<FontSystem> fonts_;
};
FontFiles Overlay::files_;

// Shoelace formula: sums the cross products of neighbouring corners, wrapping from the last to the
// first. The absolute value makes winding irrelevant, and fewer than three points give 0.
float PolygonArea(const std::vector<Vector2>& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5f;
}

}  // namespace

TEST_F(Overlay, SolidRectsAndTextShareOneBatch) {
    const QuadBatcher quads = Build({UiRect{{0, 0, 100, 50}, Color::red()},
                                     UiText{"广告", {0, 0, 100, 50}, 24, Color::white()},
                                     UiRect{{0, 60, 100, 50}, Color::blue()},
                                     UiText{"第1关", {0, 60, 100, 50}, 24, Color::white()}});
    // Rects and texts alternate, so a single batch shows that solid fills don't force a switch
    // away from the glyph page.
    ASSERT_EQ(quads.batches().size(), 1u);
    EXPECT_EQ(quads.batches()[0].glyphPage, 0);
    EXPECT_EQ(quads.batches()[0].indexCount, 7 * 6);  // two rects and five glyphs
}

TEST_F(Overlay, BatchesSplitOnlyWhereTheSampledTextureChanges) {
    struct Case {
        const char* name;
        std::vector<UiCommand> commands;
        int batches;
    };
    // The counts fit a batch that can hold one image texture and one glyph page at once. Sprite 7
    // and text therefore share a batch, while two different sprites do not; an emoji conflicts
    // with a sprite but not with text. Turning a clip on and off again cuts three otherwise
    // identical rects into three batches.
    const Case cases[] = {
        {"sprite, text, same sprite",
         {UiImage{{0, 0, 10, 10}, Color::white(), 7}, UiText{"广告", {0, 0, 50, 20}, 20},
          UiImage{{0, 0, 10, 10}, Color::white(), 7}},
         1},
        {"two sprites", {UiImage{{0, 0, 10, 10}, Color::white(), 7}, UiImage{{0, 0, 10, 10}, Color::white(), 8}}, 2},
        {"sprite then emoji", {UiImage{{0, 0, 10, 10}, Color::white(), 7}, UiIcon{"🍔", {0, 0, 40, 40}}}, 2},
        {"emoji inside text", {UiText{"🍔 x3", {0, 0, 200, 40}, 24}, UiIcon{"🍔", {0, 0, 40, 40}}}, 1},
        {"invisible rect adds nothing", {UiRect{{0, 0, 10, 10}, Color::clear()}}, 0},
        {"clip on and off",
         {UiRect{{0, 0, 10, 10}}, UiClip{{0, 0, 50, 50}}, UiRect{{0, 0, 10, 10}}, UiClip{}, UiRect{{0, 0, 10, 10}}},
         3},
    };
    for (const Case& c : cases) EXPECT_EQ(static_cast<int>(Build(c.commands).batches().size()), c.batches) << c.name;
}

TEST_F(Overlay, ClipRectsAreScaledToTargetPixels) {
    const QuadBatcher quads = Build({UiClip{{10.2f, 20, 30, 40}}, UiRect{{0, 0, 10, 10}}}, 2);
    ASSERT_EQ(quads.batches().size(), 1u);
    const ClipRect& clip = quads.batches()[0].clip;
    // Edges round outwards so partly covered pixels are kept: at scale 2 the left edge 20.4
    // becomes 20 and the right edge 80.4 becomes 81, hence a width of 61.
    EXPECT_EQ(clip.x, 20);
    EXPECT_EQ(clip.y, 40);
    EXPECT_EQ(clip.width, 61);
    EXPECT_EQ(clip.height, 80);
    EXPECT_FLOAT_EQ(quads.vertices()[2].x, 20);  // geometry scales too
}

TEST_F(Overlay, LinearFillsCutTheRectAndItsUvs) {
    struct Case {
        FillMethod fill;
        bool reverse;
        Rect expectedRect;
        Rect expectedUv;
    };
    // Position and UV are cut by the same share, so the picture is cropped, not squeezed. A
    // quarter of the 100-wide rect is 25, and reversed it starts at 10 + 75 = 85. A quarter of the
    // height is 12.5, and from the bottom it starts at 20 + 37.5 = 57.5 with v at 0.75.
    const Case cases[] = {
        {FillMethod::Horizontal, false, {10, 20, 25, 50}, {0, 0, 0.25f, 1}},
        {FillMethod::Horizontal, true, {85, 20, 25, 50}, {0.75f, 0, 0.25f, 1}},
        {FillMethod::Vertical, false, {10, 57.5f, 100, 12.5f}, {0, 0.75f, 1, 0.25f}},  // from the bottom
        {FillMethod::Vertical, true, {10, 20, 100, 12.5f}, {0, 0, 1, 0.25f}},
    };
    for (const Case& c : cases) {
        const QuadBatcher quads =
            Build({UiImage{{10, 20, 100, 50}, Color::white(), 3, {0, 0, 1, 1}, c.fill, 0.25f, c.reverse}});
        ASSERT_EQ(quads.vertices().size(), 4u);
        // Vertices 0 and 2 are opposite corners, so these two are enough to rebuild both rects.
        const QuadVertex& a = quads.vertices()[0];
        const QuadVertex& b = quads.vertices()[2];
        const Rect got{a.x, a.y, b.x - a.x, b.y - a.y};
        const Rect uv{a.u, a.v, b.u - a.u, b.v - a.v};
        EXPECT_EQ(got, c.expectedRect) << static_cast<int>(c.fill) << c.reverse;
        EXPECT_EQ(uv, c.expectedUv) << static_cast<int>(c.fill) << c.reverse;
    }
    // A fill amount of 0 must add no quad at all, not one of zero width.
    EXPECT_TRUE(Build({UiImage{{0, 0, 10, 10}, Color::white(), 0, {0, 0, 1, 1}, FillMethod::Horizontal, 0}})
                    .vertices()
                    .empty());
}

TEST(RadialFill, CoversTheSweptShareOfASquare) {
    const Rect square{0, 0, 100, 100};
    // Whole eighths end at corners or edge midpoints, where the swept area is exactly that share.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.875f, 1.0f, 1.5f}) {
        // An eighth is the triangle from the centre to the top midpoint and the top-right corner:
        // 50 x 50 / 2 = 1250. The amount 1.5 must count as a full square.
        EXPECT_NEAR(PolygonArea(RadialFillPolygon(square, amount, false)), std::min(amount, 1.0f) * 10000, 1.0f)
            << amount;
    }
    EXPECT_TRUE(RadialFillPolygon(square, 0, false).empty());
    EXPECT_TRUE(RadialFillPolygon(square, -1, false).empty());
}

TEST(RadialFill, SweepsClockwiseFromTwelveAndMirrorsWhenReversed) {
    const Rect rect{0, 0, 200, 100};
    // The rect is not square, its centre is at (100, 50), and a quarter sweep ends at three
    // o'clock.
    for (Vector2 p : RadialFillPolygon(rect, 0.25f, false)) {
        EXPECT_GE(p.x, 100 - 1e-3f);  // clockwise on a y-down screen: the top-right quarter
        EXPECT_LE(p.y, 50 + 1e-3f);
    }
    // Reversed, the same quarter has to lie left of the centre and still in the upper half.
    for (Vector2 p : RadialFillPolygon(rect, 0.25f, true)) {
        EXPECT_LE(p.x, 100 + 1e-3f);
        EXPECT_LE(p.y, 50 + 1e-3f);
    }
    EXPECT_NEAR(PolygonArea(RadialFillPolygon(rect, 0.5f, true)), 10000, 1.0f);
}

TEST_F(Overlay, IconsFillTheirRectCentred) {
    const Rect rect{100, 100, 120, 60};
    const QuadBatcher quads = Build({UiIcon{"🍔", rect}});
    ASSERT_EQ(quads.vertices().size(), 4u);
    const QuadVertex& a = quads.vertices()[0];
    const QuadVertex& b = quads.vertices()[2];
    // The glyph keeps its proportions, so the 60 px height is the limit and the spare width is
    // split evenly on both sides.
    EXPECT_NEAR(b.y - a.y, 60, 0.5f);  // height-limited
    EXPECT_NEAR((a.x + b.x) * 0.5f, rect.center().x, 0.5f);
    EXPECT_EQ(quads.vertices()[0].mode, static_cast<std::uint8_t>(QuadMode::Rgba));
    EXPECT_TRUE(Build({UiIcon{"", rect}}).vertices().empty());
}

TEST_F(Overlay, LabelsAppearOnlyInFrontOfTheCameraAndLargeEnough) {
    Camera camera;  // identity view: looking along +z from the origin
    camera.projection = engine::Matrix4x4::Perspective(60, 1, 0.1f, 100);
    // The 600 is the target height in pixels; together with the projection it decides how large a
    // label appears on screen.
    const auto quadsFor = [&](engine::Vector3 position, float size) {
        QuadBatcher out;
        BuildLabelQuads({Label{"第1关", position, size}}, camera, 600, *fonts_, out);
        return out;
    };
    const QuadBatcher front = quadsFor({0, 0, 5}, 1);
    // Three glyphs with four vertices each.
    ASSERT_EQ(front.vertices().size(), 3u * 4);
    float minX = 1e9f, maxX = -1e9f;
    for (const QuadVertex& v : front.vertices()) {
        EXPECT_FLOAT_EQ(v.z, 5);  // facing the camera, in the label's plane
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    }
    EXPECT_NEAR((minX + maxX) * 0.5f, 0, 0.1f);
    EXPECT_NEAR(maxX - minX, MeasureText(*fonts_, "第1关", 1), 0.15f);  // one world unit per em
    EXPECT_TRUE(quadsFor({0, 0, -5}, 1).vertices().empty());    // behind
    // At depth 90 the 60 degree view is about 104 units high, so a label of size 0.05 covers
    // roughly 0.3 px of the 600. The depth is within the far plane at 100, so size alone is what
    // drops it.
    EXPECT_TRUE(quadsFor({0, 0, 90}, 0.05f).vertices().empty());  // under two pixels
}
