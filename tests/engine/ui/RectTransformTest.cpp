// Rect transforms: anchored layout across screen sizes and scale modes, Transform writes, sizes, image fill.
#include <cmath>

#include "tests/engine/ui/UiTestSupport.h"

using namespace uitest;

namespace {

// Two-dimensional points are passed as well. They convert to Vector3 on both sides, so their z
// values agree.
void ExpectAt(Vector3 got, Vector3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

// Above 2048 neighbouring floats are about 0.0002 apart, and scaled edges reach that range, so a
// hundredth of a pixel leaves room for rounding.
void ExpectRect(engine::Rect got, engine::Rect want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-2f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-2f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-2f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-2f) << what;
}

}  // namespace

TEST_F(UiFixture, AnchoredElementsKeepTheirCornersOnEveryScreen) {
    Canvas* canvas = CreateCanvas(world, "Hud");
    // A badge 20 and 30 units in from the top-right corner, and a bar along the bottom, 20 in from each side.
    RectTransform* badge = MakeRect(canvas->transform(), "Badge", {0, 0}, {100, 50});
    // With anchors and pivot all in the top-right corner, the anchored position is the offset
    // between the two corners. On the reference screen the badge's corner is at (1060, 1890) and
    // its rect starts at (960, 1840).
    badge->anchorMin = badge->anchorMax = badge->pivot = {1, 1};
    badge->SetAnchoredPosition({-20, -30});
    // The anchors set below span the parent's width, so the -40 is added to that width: 1080 - 40
    // = 1040. Vertically they coincide, so 80 is the plain height.
    RectTransform* bar = MakeRect(canvas->transform(), "Bar", {0, 0}, {-40, 80});
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};
    bar->SetAnchoredPosition({0, 10});

    const float tall = 2340.0f / 1920.0f;
    struct Case {
        const char* name;
        int w, h;
        ScaleMode mode;
        float match;
        // Screen pixels per canvas unit. Expand takes the smaller of width / 1080 and height /
        // 1920: for 1920 x 1080 that is 0.5625 rather than 1.78, and for the taller phone 1 rather
        // than 1.21875. Matching the height alone gives the 1.21875.
        float scale;
        engine::Rect badge, bar;
    } cases[] = {
        {"reference", 1080, 1920, ScaleMode::Expand, 0, 1, {960, 1840, 100, 50}, {20, 10, 1040, 80}},
        {"half size", 540, 960, ScaleMode::Expand, 0, 0.5f, {480, 920, 50, 25}, {10, 5, 520, 40}},
        {"taller phone, expand", 1080, 2340, ScaleMode::Expand, 0, 1, {960, 2260, 100, 50}, {20, 10, 1040, 80}},
        {"taller phone, match height", 1080, 2340, ScaleMode::MatchWidthOrHeight, 1, tall,
         {1080 - 120 * tall, 2340 - 80 * tall, 100 * tall, 50 * tall}, {20 * tall, 10 * tall, 1080 - 40 * tall, 80 * tall}},
        {"landscape window, expand", 1920, 1080, ScaleMode::Expand, 0, 0.5625f,
         {1920 - 120 * 0.5625f, 1080 - 80 * 0.5625f, 100 * 0.5625f, 50 * 0.5625f},
         {20 * 0.5625f, 10 * 0.5625f, 1920 - 40 * 0.5625f, 80 * 0.5625f}},
        {"constant pixels", 1920, 1080, ScaleMode::ConstantPixelSize, 0, 1, {1800, 1000, 100, 50}, {20, 10, 1880, 80}},
    };
    for (const auto& c : cases) {
        // The same elements go through all the cases and no frame is stepped in between, so the
        // rects read below must already reflect the new screen and scale mode.
        Screen::SetSize(c.w, c.h);
        canvas->scaleMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.name;
        ExpectRect(badge->screenRect(), c.badge, c.name);
        ExpectRect(bar->screenRect(), c.bar, c.name);
        // Compared exactly, since a change of screen must not write to the anchored position at
        // all.
        EXPECT_EQ(badge->anchoredPosition(), (Vector2{-20, -30})) << c.name;
    }
}

TEST_F(UiFixture, TransformWritesBecomeTheAnchoredPosition) {
    Canvas* canvas = CreateCanvas(world, "Hud");
    RectTransform* left = MakeRect(canvas->transform(), "Left", {-300, 0}, {200, 200});
    RectTransform* right = MakeRect(canvas->transform(), "Right", {300, 0}, {200, 200});
    RectTransform* knob = MakeRect(left->transform(), "Knob", {0, 0}, {50, 50});
    ExpectAt(knob->transform().position(), {240, 960, 0}, "world units are pixels");

    knob->transform().SetLocalPosition({25, -10, 3});
    // Anchors and pivot are centred, so the local x and y carry over unchanged.
    ExpectAt(knob->anchoredPosition(), Vector2{25, -10}, "local write");
    // The anchored position has no z, so the depth has to survive in the transform.
    EXPECT_EQ(knob->transform().localPosition().z, 3.0f);
    knob->transform().SetPosition({100, 200, 0});  // as a joystick placing itself under the finger
    ExpectAt(knob->screenPosition(), {100, 200, 0}, "world write");

    // Re-parenting keeps the screen position; the anchored position is then relative to the new parent.
    knob->transform().SetParent(&right->transform(), true);
    ExpectAt(knob->screenPosition(), {100, 200, 0}, "re-parented");
    // The centre of Right is at 540 + 300 = 840 across and 960 up.
    ExpectAt(knob->anchoredPosition(), Vector2{100 - 840, 200 - 960}, "re-parented");

    // The anchored position is what survives a new screen size.
    Screen::SetSize(540, 960);
    ExpectAt(knob->anchoredPosition(), Vector2{-740, -760}, "resized");
    // The scale is now 0.5: the centre of Right moves to (420, 480), and the offset (-740, -760)
    // shrinks to (-370, -380), which gives (50, 100).
    ExpectAt(knob->screenPosition(), {420 - 370, 480 - 380, 0}, "resized");

    // A copy spawned at a position lands there.
    SceneObject* copy = world.Spawn(knob->sceneObject(), {30, 40, 0}, Quaternion::identity(), &left->transform());
    ExpectAt(copy->GetComponent<RectTransform>()->screenPosition(), {30, 40, 0}, "spawned");
}

TEST_F(UiFixture, SizesFollowAnchorsAndScaleChangesTheHitArea) {
    Canvas* canvas = CreateCanvas(world, "Hud");
    RectTransform* parent = MakeRect(canvas->transform(), "Parent", {0, 0}, {400, 200});
    RectTransform* fill = MakeRect(parent->transform(), "Fill", {0, 0}, {0, 0});
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    EXPECT_EQ(fill->rect().size(), (Vector2{400, 200}));
    // Solves for the size delta under the current anchors: 300 wanted minus the 400 they span
    // gives -100.
    fill->SetSizeWithCurrentAnchors(Axis::Horizontal, 300);
    EXPECT_EQ(fill->sizeDelta.x, -100.0f);
    parent->sizeDelta = {600, 200};
    // The delta of -100 stays in force, so the width follows the parent: 600 - 100.
    EXPECT_EQ(fill->rect().width, 500.0f);

    Image* button = Panel(canvas->transform(), "Button", {0, -500}, {100, 100});  // x 490..590, y 410..510
    EXPECT_EQ(TopAt({595, 460}), "");
    // Half the width grows from 50 to 60, so the right edge moves from 590 to 600 and takes in the
    // point at 595.
    button->transform().SetLocalScale({1.2f, 1.2f, 1});  // a press squash grows it about its pivot
    EXPECT_EQ(TopAt({595, 460}), "Button");
    EXPECT_EQ(button->rectTransform()->rect().width, 100.0f);  // the rect itself is unscaled

    Image* bare = world.CreateObject("Bare", &canvas->transform())->AddComponent<Image>();
    ASSERT_NE(bare->rectTransform(), nullptr);  // a graphic brings its rect transform along
    EXPECT_EQ(bare->rectTransform()->rect().size(), (Vector2{100, 100}));
}

TEST(ImageFill, FillAmountIsClampedToZeroToOne) {
    // NaN fails every ordered comparison, so a plain pair of range checks could let it through. It
    // follows the case that ends at 1, so a result of 0 also shows that the old value was not
    // simply kept.
    struct Case {
        float in, out;
    } cases[] = {{-1, 0}, {0.25f, 0.25f}, {2, 1}, {NAN, 0}, {INFINITY, 1}};
    Image img;
    for (const auto& c : cases) {
        img.SetFillAmount(c.in);
        EXPECT_EQ(img.fillAmount(), c.out) << c.in;
    }
}
