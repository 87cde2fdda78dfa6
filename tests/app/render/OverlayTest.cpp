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

// The font files are located once for the suite and shared through a static, while each test gets
// a new FontSystem. A test therefore starts with no glyphs rasterised and can expect its first
// text glyph on page 0.
class Overlay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Log::Capture quiet;
        files_ = LocateFonts();
    }
    void SetUp() override { fonts_ = std::make_unique<FontSystem>(files_); }
    // Runs the commands through the real builder into an empty batcher, so the vertices and
    // batches a test inspects come from that one call. The default scale of 1 keeps command units
    // equal to target pixels.
    QuadBatcher Build(const std::vector<UiCommand>& commands, float scale = 1) {
        QuadBatcher out;
        BuildUiQuads(commands, *fonts_, scale, out);
        return out;
    }
    static FontFiles files_;
    std::unique_ptr<FontSystem> fonts_;
};
FontFiles Overlay::files_;

// Shoelace formula: the cross products of neighbouring corners add up to twice the signed area,
// and the modulo joins the last corner back to the first. Taking the absolute value makes the
// winding irrelevant. The square (0,0), (100,0), (100,100), (0,100) sums 0 + 10000 + 10000 + 0,
// which halves to 10000. An empty polygon gives 0.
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
    ASSERT_EQ(quads.batches().size(), 1u);
    EXPECT_EQ(quads.batches()[0].glyphPage, 0);
    // Each quad is two triangles, so six indices, and the total is 42. The whole list sits in one
    // batch although rects and text alternate.
    EXPECT_EQ(quads.batches()[0].indexCount, 7 * 6);  // two rects and five glyphs
}

TEST_F(Overlay, BatchesSplitOnlyWhereTheSampledTextureChanges) {
    struct Case {
        const char* name;
        std::vector<UiCommand> commands;
        int batches;
    };
    // The first case shows that a sprite texture and a glyph page can live in one batch, so text
    // between two uses of sprite 7 costs nothing. A second sprite, or an emoji after a sprite,
    // does need a new batch. In the clip case the first and last rects are both unclipped, yet
    // they stay in separate batches because merging them would change the drawing order.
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
    // The clip rounds outward to whole pixels, so a partly covered column is kept. At scale 2 the
    // left edge 10.2 becomes 20.4 and drops to 20, the right edge 40.2 becomes 80.4 and rises to
    // 81, which leaves a width of 61. The vertical edges land on 40 and 120 exactly.
    const ClipRect& clip = quads.batches()[0].clip;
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
    // All cases keep a quarter of a 100 by 50 rect at (10, 20). Horizontally that is 25 units,
    // starting at 10, or at 10 + 75 = 85 when reversed. Vertically it is 12.5 units, and the
    // bottom quarter starts at 20 + 37.5 = 57.5. The UVs are cut by the same share, so the picture
    // is cropped and not squeezed.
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
        // Vertices 0 and 2 are opposite corners of a quad, the top-left and bottom-right, so these
        // two are enough to rebuild both the rect and its UVs.
        const QuadVertex& a = quads.vertices()[0];
        const QuadVertex& b = quads.vertices()[2];
        const Rect got{a.x, a.y, b.x - a.x, b.y - a.y};
        const Rect uv{a.u, a.v, b.u - a.u, b.v - a.v};
        EXPECT_EQ(got, c.expectedRect) << static_cast<int>(c.fill) << c.reverse;
        EXPECT_EQ(uv, c.expectedUv) << static_cast<int>(c.fill) << c.reverse;
    }
    // A fill amount of zero must add no quad at all, not one of zero width.
    EXPECT_TRUE(Build({UiImage{{0, 0, 10, 10}, Color::white(), 0, {0, 0, 1, 1}, FillMethod::Horizontal, 0}})
                    .vertices()
                    .empty());
}

TEST_F(Overlay, ShapesCarryTheirSizeAndEachPixelsOffsetFromTheCentre) {
    struct Case {
        ImageShape shape;
        QuadMode mode;
        float radius, ring;           // as given, window pixels
        float wantRadius, wantRing;   // at uiScale 2, clamped to the shape
    };
    // The rect is 100 by 50, so at scale 2 the shape is 200 by 100 with half sizes 100 and 50. A
    // radius of 500 would become 1000 and is held to 50. A ring width of 0 is raised to 1.
    const Case cases[] = {
        {ImageShape::Circle, QuadMode::Ellipse, 0, 0, 0, 0},
        {ImageShape::RoundedRect, QuadMode::RoundedRect, 10, 0, 20, 0},
        {ImageShape::RoundedRect, QuadMode::RoundedRect, 500, 0, 50, 0},  // at most half the shorter side
        {ImageShape::Ring, QuadMode::Ring, 0, 8, 0, 16},
        {ImageShape::Ring, QuadMode::Ring, 0, 0, 0, 1},  // a ring is never invisible
    };
    for (const Case& c : cases) {
        UiImage img{{10, 20, 100, 50}, Color::white()};
        img.shape = c.shape;
        img.cornerRadius = c.radius;
        img.ringWidth = c.ring;
        const QuadBatcher quads = Build({img}, 2);
        ASSERT_EQ(quads.vertices().size(), 4u);
        const QuadVertex& first = quads.vertices()[0];
        const QuadVertex& third = quads.vertices()[2];
        EXPECT_EQ(first.mode, static_cast<std::uint8_t>(c.mode));
        EXPECT_FLOAT_EQ(first.shape.halfWidth, 100);
        EXPECT_FLOAT_EQ(first.shape.halfHeight, 50);
        EXPECT_FLOAT_EQ(first.shape.radius, c.wantRadius);
        EXPECT_FLOAT_EQ(first.shape.ringWidth, c.wantRing);
        // For shapes, u and v carry the offset in pixels from the centre instead of a texture
        // position. The top-left corner is therefore (-100, -50) and the opposite one (100, 50).
        EXPECT_FLOAT_EQ(first.u, -100);
        EXPECT_FLOAT_EQ(first.v, -50);
        EXPECT_FLOAT_EQ(third.u, 100);
        EXPECT_FLOAT_EQ(third.v, 50);
    }
    // A fill cuts the circle: the kept part's offsets are still from the whole circle's centre.
    UiImage bar{{0, 0, 100, 100}, Color::white(), 0, {0, 0, 1, 1}, FillMethod::Horizontal, 0.25f};
    bar.shape = ImageShape::Circle;
    QuadBatcher quads = Build({bar});
    ASSERT_EQ(quads.vertices().size(), 4u);
    // The circle spans -50 to 50 around its centre. Keeping the left quarter leaves x from 0 to
    // 25, which is -50 to -25. Offsets measured from the strip's own centre would draw a small
    // squashed ellipse instead of a slice.
    EXPECT_FLOAT_EQ(quads.vertices()[0].u, -50);
    EXPECT_FLOAT_EQ(quads.vertices()[2].u, -25);
    bar.fill = FillMethod::Radial360;
    quads = Build({bar});
    ASSERT_GE(quads.vertices().size(), 3u);
    EXPECT_FLOAT_EQ(quads.vertices()[0].u, 0);  // the fan starts at the centre
    EXPECT_FLOAT_EQ(quads.vertices()[0].v, 0);
    // Shapes are solid: they join the text's batch.
    EXPECT_EQ(Build({UiText{"广告", {0, 0, 100, 50}, 24}, bar, UiText{"广告", {0, 0, 100, 50}, 24}}).batches().size(),
              1u);
    // A sprite with a picture draws the picture, whatever shape it names.
    UiImage picture{{0, 0, 10, 10}, Color::white(), 7};
    picture.shape = ImageShape::Circle;
    // The only change that matters here is the texture: 7 in this image, 0 in the shapes above.
    EXPECT_EQ(Build({picture}).vertices()[0].mode, static_cast<std::uint8_t>(QuadMode::Rgba));
}

TEST_F(Overlay, TextMarkupIsDrawnAsStylesNeverAsTags) {
    const Color gold{1, 0.8f, 0, 0.5f};
    UiText text{"<color=#FF0000>红</color>字", {0, 0, 200, 50}, 24, gold};
    QuadBatcher quads = Build({text});
    ASSERT_EQ(quads.vertices().size(), 8u);  // two glyphs, no tag characters
    // Each glyph has four vertices, so index 0 belongs to the red run and index 4 to the plain
    // one. The tag's own alpha is full, and multiplied by the text's 0.5 it gives 127.5, stored as
    // 128. The plain glyph's green is 0.8 * 255 = 204.
    EXPECT_EQ(quads.vertices()[0].r, 255);
    EXPECT_EQ(quads.vertices()[0].g, 0);
    EXPECT_EQ(quads.vertices()[0].a, 128);  // the run's colour fades with the text
    EXPECT_EQ(quads.vertices()[4].g, 204);  // the rest keeps the text's colour

    // <size=N> counts in the widget's own units: 20 canvas units on a 24-pixel text authored at 40.
    text.text = "<size=20>小</size>大";
    // One authored unit is 24 / 40 = 0.6 pixels, so the tagged glyph is laid out at 12 pixels
    // beside one at 24.
    text.authoredSize = 40;
    quads = Build({text});
    ASSERT_EQ(quads.vertices().size(), 8u);
    const float small = quads.vertices()[2].y - quads.vertices()[0].y, big = quads.vertices()[6].y - quads.vertices()[4].y;
    // The tolerance is wide because these are the heights of two different characters, whose ink
    // does not fill the em equally.
    EXPECT_NEAR(small / big, 0.5f, 0.08f);

    // Labels read markup too.
    Camera camera;
    // The view matrix is the inverse of the camera's own placement. With the camera at z = -10,
    // the label at the origin is ten units in front of it.
    camera.view = engine::Matrix4x4::TRS({0, 0, -10}, {}, engine::Vector3::one()).inverse();
    camera.projection = engine::Matrix4x4::Perspective(60, 1, 0.3f, 100);
    QuadBatcher labels;
    BuildLabelQuads({Label{"<b>粗</b>体", {0, 0, 0}, 1}}, camera, 960, *fonts_, labels);
    EXPECT_EQ(labels.vertices().size(), 8u);
}

TEST(RadialFill, CoversTheSweptShareOfASquare) {
    const Rect square{0, 0, 100, 100};
    // Whole eighths end at corners or edge midpoints, where the swept area is exactly that share.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.875f, 1.0f, 1.5f}) {
        // An eighth of the square is the triangle from the centre (50, 50) to (50, 0) and (100,
        // 0), with area 50 * 50 / 2 = 1250. An amount of 1.5 is expected to act like 1, hence the
        // min.
        EXPECT_NEAR(PolygonArea(RadialFillPolygon(square, amount, false)), std::min(amount, 1.0f) * 10000, 1.0f)
            << amount;
    }
    EXPECT_TRUE(RadialFillPolygon(square, 0, false).empty());
    EXPECT_TRUE(RadialFillPolygon(square, -1, false).empty());
}

TEST(RadialFill, SweepsClockwiseFromTwelveAndMirrorsWhenReversed) {
    const Rect rect{0, 0, 200, 100};
    // The centre is (100, 50). The bounds include it because the fan's corner lies exactly there,
    // and the small slack absorbs float rounding.
    for (Vector2 p : RadialFillPolygon(rect, 0.25f, false)) {
        EXPECT_GE(p.x, 100 - 1e-3f);  // clockwise on a y-down screen: the top-right quarter
        EXPECT_LE(p.y, 50 + 1e-3f);
    }
    for (Vector2 p : RadialFillPolygon(rect, 0.25f, true)) {
        EXPECT_LE(p.x, 100 + 1e-3f);
        EXPECT_LE(p.y, 50 + 1e-3f);
    }
    // On a rect that is not square, half is still exact by symmetry: the left half is 100 by 100.
    EXPECT_NEAR(PolygonArea(RadialFillPolygon(rect, 0.5f, true)), 10000, 1.0f);
}

TEST_F(Overlay, IconsFillTheirRectCentred) {
    const Rect rect{100, 100, 120, 60};
    const QuadBatcher quads = Build({UiIcon{"🍔", rect}});
    ASSERT_EQ(quads.vertices().size(), 4u);
    const QuadVertex& a = quads.vertices()[0];
    const QuadVertex& b = quads.vertices()[2];
    // The emoji is only slightly wider than tall, so height runs out first at 60 and the spare
    // width is split evenly on both sides.
    EXPECT_NEAR(b.y - a.y, 60, 0.5f);  // height-limited
    EXPECT_NEAR((a.x + b.x) * 0.5f, rect.center().x, 0.5f);
    EXPECT_EQ(quads.vertices()[0].mode, static_cast<std::uint8_t>(QuadMode::Rgba));
    EXPECT_TRUE(Build({UiIcon{"", rect}}).vertices().empty());
}

TEST_F(Overlay, LabelsAppearOnlyInFrontOfTheCameraAndLargeEnough) {
    Camera camera;  // identity view: looking along +z from the origin
    camera.projection = engine::Matrix4x4::Perspective(60, 1, 0.1f, 100);
    // Builds one label at the given position and world size for a 600 pixel view, so the checks
    // below differ only in those two values.
    const auto quadsFor = [&](engine::Vector3 position, float size) {
        QuadBatcher out;
        BuildLabelQuads({Label{"第1关", position, size}}, camera, 600, *fonts_, out);
        return out;
    };
    const QuadBatcher front = quadsFor({0, 0, 5}, 1);
    ASSERT_EQ(front.vertices().size(), 3u * 4);
    float minX = 1e9f, maxX = -1e9f;
    for (const QuadVertex& v : front.vertices()) {
        // Label vertices are world positions, so with an unrotated camera every corner keeps the
        // label's own depth of 5.
        EXPECT_FLOAT_EQ(v.z, 5);  // facing the camera, in the label's plane
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    }
    EXPECT_NEAR((minX + maxX) * 0.5f, 0, 0.1f);
    // Ink is slightly narrower than the measured advances because glyphs have blank space at their
    // sides, hence the loose tolerance.
    EXPECT_NEAR(maxX - minX, MeasureText(*fonts_, "第1关", 1), 0.15f);  // one world unit per em
    EXPECT_TRUE(quadsFor({0, 0, -5}, 1).vertices().empty());    // behind
    // At depth 90 a 60 degree view is about 104 units high, so 0.05 units cover roughly 0.3 of the
    // 600 pixels.
    EXPECT_TRUE(quadsFor({0, 0, 90}, 0.05f).vertices().empty());  // under two pixels
}
