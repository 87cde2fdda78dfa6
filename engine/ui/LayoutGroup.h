// Layout groups place their active children in a row, a column or a grid; LayoutElement adjusts one child.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class SceneObject;
template <class T>
class FieldList;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static void Fields(FieldList<Padding>& f);
};

// Sizes a layout group reads from a child. Negative means "not set".
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

// A group drives its children: it sets their anchors to its top-left corner and their anchored positions (and
// sizes where it controls them), every layout pass. Children that are inactive, lack a RectTransform or carry an
// enabled LayoutElement with ignoreLayout are left alone.
class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The enabled group on an active object, or null.
    static LayoutGroup* ActiveOn(const SceneObject& obj);
    bool Drives(const RectTransform& child) const;
    std::vector<RectTransform*> LayoutChildren() const;
    // Places the children inside `self`, whose rect must be resolved.
    virtual void Apply(RectTransform& self) = 0;

protected:
    static Rect ResolvedRect(const RectTransform& rt) { return rt.rect_; }
    // Puts a child's top-left corner at `topLeft` (x from the group's left edge, y downward from its top edge).
    static void Place(RectTransform& child, Vector2 topLeft, Vector2 size);
    float AlignX() const;  // share of the free width left of the content: 0, 0.5 or 1
    float AlignY() const;  // share of the free height above the content
};

// A child's size along the axis: with childControl, its LayoutElement's preferred (else min, else 0) size plus its
// share of the free space by flexible weight (a forced expand counts as weight 1); without it, its own sizeDelta,
// while forced expand still widens the slot it is centred in by childAlignment. Across, a controlled child fills
// the inner height when forced to expand (else takes its preferred size); an uncontrolled one keeps its own.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    bool reverseArrangement = false;

protected:
    void Arrange(RectTransform& self, bool vertical);
};

// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void Apply(RectTransform& self) override { Arrange(self, false); }
};

// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void Apply(RectTransform& self) override { Arrange(self, true); }
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of cellSize, filled from startCorner along startAxis. Flexible fits as many cells along the start axis as
// the inner rect holds (at least one); the block of used cells is placed by childAlignment.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    GridCorner startCorner = GridCorner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Apply(RectTransform& self) override;
};

}  // namespace engine
