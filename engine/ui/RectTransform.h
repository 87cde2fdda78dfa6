// Rect transforms: a UI element's anchors, pivot, anchored position and size, resolved against the parent's rect.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Camera;
class LayoutGroup;
class World;

enum class Axis { Horizontal, Vertical };

// Where content sits in a box (text alignment, layout groups' child alignment).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// The rect lives in the object's own Transform space: its origin is the pivot, x right, y up. The layout writes the
// Transform's local x and y (z is left alone), so Transform::position works for UI objects: under a screen-space
// canvas world units are screen pixels (origin bottom-left). A change game code makes to the Transform's local
// position (directly, by SetParent or by Spawn with a position) becomes the new anchored position at the next
// layout; children of a layout group are placed by the group instead. Local scale and rotation apply on top.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // Size minus the anchors' span in the parent (the plain size when both anchors coincide).
    Vector2 sizeDelta{100, 100};

    // The pivot's offset from the anchors' reference point in the parent's rect.
    Vector2 anchoredPosition();
    void SetAnchoredPosition(Vector2 p);
    // Resolved rect in own space: x = −pivot.x × width, y = −pivot.y × height.
    Rect rect();
    Vector2 size() { return rect().size(); }
    // Sets sizeDelta so that the size along the axis becomes `size` with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]);
    // Bounds in screen pixels; world-space canvases are seen through their event camera (an empty rect without one).
    Rect screenRect();
    // The pivot in screen pixels (z: depth for world-space canvases, 0 otherwise).
    Vector3 screenPosition();
    // The screen point in this rect's own space; false for a world-space canvas without a camera, or a point whose
    // ray misses the rect's plane.
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local);
    bool ContainsScreenPoint(Vector2 screen);

    // The outermost enabled canvas above or on this object; null outside any canvas.
    Canvas* canvas() const;
    RectTransform* parentRect() const;

    // Resolves this rect and its ancestors now (queries above call it; the UI system lays everything out in
    // PreUpdate and PostLateUpdate).
    void Refresh();

private:
    friend class LayoutGroup;
    friend void RegisterUiTypes();
    friend class UISystem;
    // Resolves against a resolved parent rect; `driven` skips adopting Transform writes (a layout group placed it).
    void ResolveUnder(const Rect& parent, bool driven);
    // Resolves without a parent rect: a root canvas, or an element whose parent is not a UI element.
    void ResolveAlone();
    Vector2 ReferencePoint(const Rect& parent) const;
    void WriteLocal(Vector2 xy);
    // The queries without resolving first, for the UI system right after a full layout pass.
    void CornersAsResolved(Vector3 out[4]) const;
    bool LocalPointAsResolved(Vector2 screen, Vector2& local) const;
    bool ContainsAsResolved(Vector2 screen) const {
        Vector2 local;
        return LocalPointAsResolved(screen, local) && rect_.Contains(local);
    }

    Vector2 anchoredPosition_;
    Vector3 writtenLocal_{};  // the local position the layout last wrote, to notice writes made by others
    Rect rect_{-50, -50, 100, 100};
};

// A new object with a RectTransform, under `parent` (or at the root).
RectTransform* CreateUiObject(World& world, std::string name, Transform* parent = nullptr);

}  // namespace engine
