// The UI side of a world: samples input, lays canvases out, answers hit tests and routes the primary touch to
// buttons and other pointer handlers; the front-end reads the draw list.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/view/ViewSystem.h"

namespace engine {

class Canvas;
class Graphic;
class PointerHandler;
class RectTransform;

struct UiDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the canvas it sorts with
    // Bottom-left, top-left, top-right, bottom-right: screen pixels (origin bottom-left) for screen-space canvases,
    // world units for world-space ones.
    Vector3 corners[4];
    Rect screenRect;  // bounds of the corners, for screen-space canvases
    Color color;      // the graphic's colour with canvas-group alpha applied
    bool worldSpace = false;
};

// Draw order: canvases by sortingOrder, ties by creation order; inside a canvas, depth-first in hierarchy order, so
// later siblings and children draw over earlier ones. The hit test walks the same order from the top, screen-space
// canvases before world-space ones, and takes graphics that are raycast targets, enabled, on active objects, not
// under a canvas group that lets raycasts through, and whose rect contains the point. A transparent graphic still
// blocks; a disabled Canvas component hides its subtree.
class UISystem : public WorldSystem {
public:
    explicit UISystem(World&) {}

    // Before every other system: input first, so everything else sees this frame's touch.
    int SystemOrder() const override { return -100; }
    // Samples input, lays out every canvas, routes the touch.
    void PreUpdate() override;
    // Lays out again, so the front-end draws what the frame's code left.
    void PostLateUpdate() override;

    void LayoutAll();
    // Back to front.
    std::vector<UiDrawItem> CollectDrawItems();
    // The top raycast target at the screen point, or null.
    Graphic* Raycast(Vector2 screen);
    // Every raycast target at the point, top first.
    std::vector<Graphic*> RaycastAll(Vector2 screen);
    bool IsPointerOverUI(Vector2 screen) { return Raycast(screen) != nullptr; }
    // At the touch position of this frame.
    bool IsPointerOverUI();
    // The handler the touch would go to at the point (the top graphic's nearest enabled handler), or null.
    PointerHandler* HandlerAt(Vector2 screen);
    // The handler holding the current touch, if any.
    PointerHandler* pressed() const { return pressed_.Get(); }
    // False: input is still sampled but nothing is routed.
    bool eventsEnabled = true;

    // ---- used by Canvas
    void AddCanvas(Canvas* c) { canvases_.Add(c); }
    void RemoveCanvas(Canvas* c) { canvases_.Remove(c); }
    uint64_t NextCanvasSeq() { return ++canvasSeq_; }
    // Canvases that sort on their own (roots and nested ones that override sorting), bottom first.
    std::vector<Canvas*> SortingCanvases() const;

private:
    void LayoutBelow(Transform& t, RectTransform* parent);
    void CollectGraphics(Canvas& canvas, std::vector<Graphic*>& out) const;
    void Route();

    LiveList<Canvas> canvases_;
    uint64_t canvasSeq_ = 0;
    Handle<PointerHandler> pressed_;
    Vector2 pressPosition_, lastPosition_;
};

}  // namespace engine
