// Layout groups: rows, columns and grids with padding, spacing, alignment, controlled sizes and skipped children.
#include <functional>

#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace uitest;

namespace {

// A 500 x 300 container whose top-left corner is at screen (290, 1110).
struct Container : UiWorld {
    RectTransform* box = nullptr;
    // On the 1080 x 1920 reference screen the box is centred at (540, 960), so its left edge is
    // 540 - 250 = 290 and its top edge 960 + 150 = 1110. Placed relies on these two numbers.
    Container() {
        Canvas* c = CreateCanvas(world, "Canvas");
        box = MakeRect(c->transform(), "Box", {0, 0}, {500, 300});
    }
    RectTransform* Child(const char* name, Vector2 size) { return MakeRect(box->transform(), name, {0, 0}, size); }
    // A child's rect relative to the container's top-left corner, y growing downward: {left, top, width, height}.
    engine::Rect Placed(RectTransform* rt) {
        // Screen y grows upward, so the top edge is yMax and its distance from the container's top
        // is 1110 - yMax. A child at x 310 with yMax 1105 comes out as left 20, top 5.
        engine::Rect s = rt->screenRect();
        return {s.x - 290, 1110 - s.yMax(), s.width, s.height};
    }
};

// The fixture is itself a Container. Tests that loop over a table build further ones and leave
// this one unused.
struct ContainerTest : ::testing::Test, Container {};

void ExpectRect(engine::Rect got, engine::Rect want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

}  // namespace

// The 450 - 370 = 80 of spare width goes to alignment: none before the first child at the left, 40
// when centred, 80 at the right. Vertically the first child is aligned by its own height: centred,
// (280 - 40) / 2 = 120 below the top padding of 5.
TEST_F(ContainerTest, HorizontalRowsFollowPaddingSpacingAndAlignment) {
    // Children 100, 200 and 50 wide (350 + 2 × 10 spacing = 370 of 500 - 20 - 30 = 450 inner), 40..80 high.
    struct Case {
        TextAnchor align;
        float firstX, firstY;  // the first child's corner
    } cases[] = {
        {TextAnchor::UpperLeft, 20, 5},
        {TextAnchor::MiddleCenter, 20 + 40, 5 + (300 - 5 - 15 - 40) * 0.5f},
        {TextAnchor::LowerRight, 20 + 80, 300 - 15 - 40},
    };
    for (const auto& c : cases) {
        // A fresh container keeps the children of earlier cases out of the row. It also resets the
        // global Screen and Input when built and again when destroyed, so nothing after the loop
        // may count on the fixture's input source.
        Container t;
        auto* row = t.box->sceneObject().AddComponent<HorizontalLayoutGroup>();
        // The order is left, right, top, bottom.
        row->padding = {20, 30, 5, 15};
        row->spacing = 10;
        row->childAlignment = c.align;
        RectTransform* a = t.Child("A", {100, 40});
        RectTransform* b = t.Child("B", {200, 80});
        RectTransform* d = t.Child("C", {50, 60});
        const std::string what = "alignment " + std::to_string(static_cast<int>(c.align));
        ExpectRect(t.Placed(a), {c.firstX, c.firstY, 100, 40}, what);
        // A's width and one gap: 100 + 10.
        EXPECT_NEAR(t.Placed(b).x, c.firstX + 110, 1e-3f) << what;
        // Two widths and two gaps: 100 + 10 + 200 + 10.
        EXPECT_NEAR(t.Placed(d).x, c.firstX + 320, 1e-3f) << what;
    }
}

TEST_F(ContainerTest, VerticalColumnsShareFreeSpaceWhenTheyControlSizes) {
    auto* col = box->sceneObject().AddComponent<VerticalLayoutGroup>();
    col->spacing = 20;
    // With both sizes controlled, the 10 x 10 given to the children below has no effect on the
    // result.
    col->childControlWidth = col->childControlHeight = true;
    // Force expand gives A a share of 1 although it has no LayoutElement, while B keeps its larger
    // weight of 2.
    col->childForceExpandWidth = col->childForceExpandHeight = true;
    RectTransform* a = Child("A", {10, 10});
    RectTransform* b = Child("B", {10, 10});
    auto* le = b->sceneObject().AddComponent<LayoutElement>();
    le->preferredHeight = 60;
    le->flexibleHeight = 2;
    // Free height 300 - 20 - 60 = 220, shared 1 : 2.
    ExpectRect(Placed(a), {0, 0, 500, 220.0f / 3}, "A");
    // B gets its preferred 60 plus two thirds of 220, about 206.67. With A's 73.33 and the gap of
    // 20 the column fills exactly 300.
    ExpectRect(Placed(b), {0, 220.0f / 3 + 20, 500, 60 + 440.0f / 3}, "B");

}

TEST_F(ContainerTest, UncontrolledChildrenKeepTheirSizesInWidenedSlots) {
    auto* col = box->sceneObject().AddComponent<VerticalLayoutGroup>();
    col->spacing = 20;
    // Heights are not controlled here, so expanding widens the slots and leaves the children's own
    // sizes alone.
    col->childForceExpandHeight = true;
    col->childAlignment = TextAnchor::UpperCenter;
    RectTransform* a = Child("A", {100, 40});
    RectTransform* b = Child("B", {200, 60});
    RectTransform* c = Child("C", {40, 30});
    // 300 - 130 - 40 = 130 of free height, a third added to each slot; each child sits at its slot's top.
    const float slotGrowth = 130.0f / 3;
    // Each child is centred by its own width: (500 - 100) / 2 = 200 here, then 150 for B and 230
    // for C.
    ExpectRect(Placed(a), {200, 0, 100, 40}, "A");
    ExpectRect(Placed(b), {150, 40 + slotGrowth + 20, 200, 60}, "B");
    // Above C lie the heights of A and B, two slot growths and two gaps of 20, about 226.67 in
    // all.
    ExpectRect(Placed(c), {230, 40 + 60 + 2 * slotGrowth + 40, 40, 30}, "C");
}

TEST_F(ContainerTest, GridsFillFromTheirStartCornerAlongTheirStartAxis) {
    struct Case {
        const char* name;
        // May be empty, in which case the grid keeps its default constraint, corner, axis and
        // alignment.
        std::function<void(GridLayoutGroup&)> setup;
        // Measured from the grid's top-left corner. Neighbouring cells are 100 + 10 = 110 apart
        // across and 50 + 10 = 60 apart down. The centred block is 320 x 110 in 340 x 300, which
        // puts its first cell at (10, 95).
        std::vector<std::pair<float, float>> corners;  // of the five cells, in child order
    } cases[] = {
        {"flexible: as many columns as fit (3 of 100 + 10)", {}, {{0, 0}, {110, 0}, {220, 0}, {0, 60}, {110, 60}}},
        {"two fixed columns",
         [](GridLayoutGroup& g) {
             g.constraint = GridConstraint::FixedColumnCount;
             g.constraintCount = 2;
         },
         {{0, 0}, {110, 0}, {0, 60}, {110, 60}, {0, 120}}},
        {"from the upper right",
         [](GridLayoutGroup& g) { g.startCorner = GridCorner::UpperRight; },
         {{220, 0}, {110, 0}, {0, 0}, {220, 60}, {110, 60}}},
        {"down the columns first, two rows",
         [](GridLayoutGroup& g) {
             g.startAxis = Axis::Vertical;
             g.constraint = GridConstraint::FixedRowCount;
             g.constraintCount = 2;
         },
         {{0, 0}, {0, 60}, {110, 0}, {110, 60}, {220, 0}}},
        {"centred block",
         [](GridLayoutGroup& g) { g.childAlignment = TextAnchor::MiddleCenter; },
         {{10, 95}, {120, 95}, {230, 95}, {10, 155}, {120, 155}}},
    };
    for (const auto& c : cases) {
        Container t;
        // Three columns need 320 and a fourth would need 430, so 340 fits exactly three. The
        // height stays 300, so the top edge does not move.
        t.box->sizeDelta = {340, 300};  // the top-left corner moves to x 370
        auto* grid = t.box->sceneObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 10};
        // Calling an empty std::function throws, so the first case has to be skipped here.
        if (c.setup) c.setup(*grid);
        std::vector<RectTransform*> cells;
        // The 1 x 1 size differs from the cell size on purpose: the width check below passes only
        // if the grid sets it.
        for (int i = 0; i < 5; ++i) cells.push_back(t.Child(("Cell" + std::to_string(i)).c_str(), {1, 1}));
        for (int i = 0; i < 5; ++i) {
            engine::Rect r = t.Placed(cells[static_cast<size_t>(i)]);
            // Placed measures from x 290 while this grid starts at 370, hence the 80.
            EXPECT_NEAR(r.x - 80, c.corners[static_cast<size_t>(i)].first, 1e-3f) << c.name << " cell " << i;
            EXPECT_NEAR(r.y, c.corners[static_cast<size_t>(i)].second, 1e-3f) << c.name << " cell " << i;
            EXPECT_NEAR(r.width, 100, 1e-3f) << c.name;
        }
    }
}

TEST_F(ContainerTest, InactiveAndIgnoredChildrenAreLeftOut) {
    auto* row = box->sceneObject().AddComponent<HorizontalLayoutGroup>();
    RectTransform* a = Child("A", {100, 50});
    RectTransform* hidden = Child("Hidden", {100, 50});
    RectTransform* free = Child("Free", {100, 50});
    RectTransform* b = Child("B", {100, 50});
    hidden->sceneObject().SetActive(false);
    free->sceneObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    // The ignored child is positioned by hand, and the group must leave that position alone.
    free->SetAnchoredPosition({200, -100});
    // Only A comes before B in the row, with no spacing set, so B starts at A's width of 100.
    EXPECT_NEAR(Placed(b).x, 100, 1e-3f);
    EXPECT_NEAR(free->anchoredPosition().x, 200, 1e-3f);
    // Moving a driven child by hand does not stick: the group places it again.
    a->transform().SetLocalPosition({999, 0, 0});
    // Runs the layout at once, without stepping the world.
    ui().LayoutAll();
    EXPECT_NEAR(Placed(a).x, 0, 1e-3f);
    hidden->sceneObject().SetActive(true);
    // Hidden takes its place between A and B again and pushes B on by 100. Free still takes no
    // room.
    EXPECT_NEAR(Placed(b).x, 200, 1e-3f);
    row->SetEnabled(false);  // children stay where the group left them
    EXPECT_NEAR(Placed(b).x, 200, 1e-3f);
}
