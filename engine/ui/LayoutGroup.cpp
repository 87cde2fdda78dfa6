// Row, column and grid placement of a layout group's children.
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Works out where a layout group's children go. Both Arrange and the grid's Apply read the group's
// already resolved rect, collect the children that Drives accepts, and compute positions from the
// top-left corner with y downward, which they pass to Place. Place changes only the child's layout
// fields, so the child must still be resolved afterwards before its Transform moves.
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

LayoutElement* ElementOf(const RectTransform& rt) {
    LayoutElement* le = rt.GetComponent<LayoutElement>();
    return le && le->enabled() ? le : nullptr;
}

float Preferred(const LayoutElement* le, int axis) {
    if (!le) return 0;
    const float pref = axis == 0 ? le->preferredWidth : le->preferredHeight;
    const float mn = axis == 0 ? le->minWidth : le->minHeight;
    // The minimum acts as a floor under the preferred size: preferred 50 with minimum 80 gives 80.
    // Negative values mean unset and count as 0.
    return std::max(pref >= 0 ? pref : 0.0f, mn >= 0 ? mn : 0.0f);
}

float Flexible(const LayoutElement* le, int axis) {
    if (!le) return -1;
    return axis == 0 ? le->flexibleWidth : le->flexibleHeight;
}
}  // namespace

LayoutGroup* LayoutGroup::ActiveOn(const SceneObject& obj) {
    if (!obj.activeInHierarchy()) return nullptr;
    LayoutGroup* g = obj.GetComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

// Only a direct child can be driven. RectTransform::Refresh asks this too, so it and
// LayoutChildren agree on who is placed.
bool LayoutGroup::Drives(const RectTransform& child) const {
    const Transform* p = child.transform().parent();
    if (!p || &p->sceneObject() != &sceneObject()) return false;
    if (!child.sceneObject().activeSelf()) return false;
    // A disabled element counts as absent, so its ignoreLayout flag has no effect.
    const LayoutElement* le = ElementOf(child);
    return !(le && le->ignoreLayout);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* c : transform().children())
        if (auto* rt = c->sceneObject().GetComponent<RectTransform>(); rt && Drives(*rt)) out.push_back(rt);
    return out;
}

float LayoutGroup::AlignX() const {
    switch (childAlignment) {
        case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: return 0.5f;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

// Measured from the top because Place takes y downward: the Lower anchors give 1 and put all free
// height above the content.
float LayoutGroup::AlignY() const {
    switch (childAlignment) {
        case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: return 0.5f;
        case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

// The anchor (0, 1) sits at the group's top-left corner, so the anchored position is relative to it.
void LayoutGroup::Place(RectTransform& child, Vector2 topLeft, Vector2 size) {
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    child.sizeDelta = size;
    // The anchored position is the pivot's, not the corner's. With topLeft (10, 20), size (100,
    // 40) and a centred pivot it becomes (60, -40); y is negated because the rect's y axis points
    // up.
    child.anchoredPosition_ = {topLeft.x + child.pivot.x * size.x, -topLeft.y - (1 - child.pivot.y) * size.y};
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& self, bool vertical) {
    const Rect r = ResolvedRect(self);
    std::vector<RectTransform*> kids = LayoutChildren();
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    const int along = vertical ? 1 : 0, across = 1 - along;
    const float innerW = r.width - padding.left - padding.right;
    const float innerH = r.height - padding.top - padding.bottom;
    const float innerAlong = vertical ? innerH : innerW, innerAcross = vertical ? innerW : innerH;
    const bool controlAlong = vertical ? childControlHeight : childControlWidth;
    const bool controlAcross = vertical ? childControlWidth : childControlHeight;
    const bool expandAlong = vertical ? childForceExpandHeight : childForceExpandWidth;
    const bool expandAcross = vertical ? childForceExpandWidth : childForceExpandHeight;
    const float alignAlong = vertical ? AlignY() : AlignX();
    const float alignAcross = vertical ? AlignX() : AlignY();

    const size_t n = kids.size();
    std::vector<float> base(n), flex(n);
    float total = 0, totalFlex = 0;
    for (size_t i = 0; i < n; ++i) {
        const LayoutElement* le = ElementOf(*kids[i]);
        // An uncontrolled child's sizeDelta is read here and written back unchanged by Place, so
        // repeated passes do not make it drift.
        base[i] = controlAlong ? Preferred(le, along) : Get(kids[i]->sizeDelta, along);
        const float f = Flexible(le, along);
        flex[i] = f > 0 ? f : (expandAlong ? 1.0f : 0.0f);
        total += base[i];
        totalFlex += flex[i];
    }
    if (n > 1) total += spacing * static_cast<float>(n - 1);
    const float free = innerAlong - total;
    // Free space goes to the slots by weight only when there is some and a child takes it. With
    // 300 inside, two children of 100 and spacing 10, 90 is free; weights 1 and 2 make slots of
    // 130 and 160.
    const bool share = free > 0 && totalFlex > 0;
    // Shared space fills the axis, so the children start at 0. Otherwise the block is aligned as a
    // whole: 90 free and centred starts at 45, while an overflow of 40 starts at -20.
    float cursor = share ? 0.0f : free * alignAlong;
    for (size_t i = 0; i < n; ++i) {
        RectTransform& c = *kids[i];
        const LayoutElement* le = ElementOf(c);
        const float slot = share ? base[i] + free * flex[i] / totalFlex : base[i];
        const float sizeAlong = controlAlong ? slot : base[i];
        // Nonzero only for an uncontrolled child in a widened slot: size 100 in a slot of 150,
        // centred, is shifted by 25.
        const float inSlot = (slot - sizeAlong) * alignAlong;
        float sizeAcross;
        if (controlAcross)
            sizeAcross = (expandAcross || Flexible(le, across) > 0) ? innerAcross : Preferred(le, across);
        else
            sizeAcross = Get(c.sizeDelta, across);
        const float offAcross = (innerAcross - sizeAcross) * alignAcross;
        const float a = cursor + inSlot;
        if (vertical)
            Place(c, {padding.left + offAcross, padding.top + a}, {sizeAcross, sizeAlong});
        else
            Place(c, {padding.left + a, padding.top + offAcross}, {sizeAlong, sizeAcross});
        cursor += slot + spacing;
    }
}

void GridLayoutGroup::Apply(RectTransform& self) {
    const Rect r = ResolvedRect(self);
    std::vector<RectTransform*> kids = LayoutChildren();
    const int n = static_cast<int>(kids.size());
    if (n == 0) return;
    const float innerW = r.width - padding.left - padding.right;
    const float innerH = r.height - padding.top - padding.bottom;
    auto fit = [](float inner, float cell, float gap) {
        const float step = cell + gap;
        // A run of cells has one gap fewer than cells, so a gap is added before dividing: 320
        // inside with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small addend keeps an
        // exact fit from rounding down, and a step of 0 or less yields one cell instead of a bad
        // division.
        return step > 0 ? std::max(1, static_cast<int>(std::floor((inner + gap + 0.001f) / step))) : 1;
    };
    const bool horizontal = startAxis == Axis::Horizontal;
    int perMain;  // cells along the start axis before wrapping
    switch (constraint) {
        case GridConstraint::FixedColumnCount: {
            const int cols = std::max(1, constraintCount);
            perMain = horizontal ? cols : (n + cols - 1) / cols;
            break;
        }
        case GridConstraint::FixedRowCount: {
            const int rows = std::max(1, constraintCount);
            perMain = horizontal ? (n + rows - 1) / rows : rows;
            break;
        }
        default: perMain = horizontal ? fit(innerW, cellSize.x, spacing.x) : fit(innerH, cellSize.y, spacing.y);
    }
    // Keeps the block to the cells really used: 2 children under 5 fixed columns, filled by rows,
    // align as 2 columns. The clamp needs n to be at least 1, which the early return ensures.
    perMain = std::clamp(perMain, 1, n);
    const int perCross = (n + perMain - 1) / perMain;
    const int cols = horizontal ? perMain : perCross;
    const int rows = horizontal ? perCross : perMain;
    const float blockW = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
    const float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    const float x0 = padding.left + (innerW - blockW) * AlignX();
    const float y0 = padding.top + (innerH - blockH) * AlignY();
    const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int col = horizontal ? i % perMain : i / perMain;
        int row = horizontal ? i / perMain : i % perMain;
        // Mirrored within the used block, so with 3 columns the first child takes column 2.
        if (fromRight) col = cols - 1 - col;
        if (fromBottom) row = rows - 1 - row;
        Place(*kids[static_cast<size_t>(i)],
              {x0 + static_cast<float>(col) * (cellSize.x + spacing.x), y0 + static_cast<float>(row) * (cellSize.y + spacing.y)},
              cellSize);
    }
}

}  // namespace engine
