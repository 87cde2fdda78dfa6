// Resolving rect transforms: anchors against the parent rect, screen-space canvas roots, screen conversions.
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/view/Camera.h"
#include "engine/view/Screen.h"

namespace engine {

// Turns anchors, pivot, size and anchored position into a rect and a Transform position, and
// converts between that rect and the screen. Refresh climbs to a root canvas or the topmost rect,
// then resolves on the way back down, since a rect depends on its parent's. The results stay in
// rect_, anchoredPosition_ and writtenLocal_. Public geometry queries refresh first; the
// AsResolved variants read what the last resolve left and need one to have run.
RectTransform* CreateUiObject(World& world, std::string name, Transform* parent) {
    SceneObject* o = world.CreateObject(std::move(name), parent);
    return o->AddComponent<RectTransform>();
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // Keeps walking after a hit so that the last one found, the outermost, wins.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->sceneObject().GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->sceneObject().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::ReferencePoint(const Rect& pr) const {
    const Vector2 amin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    const Vector2 amax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
    // The pivot picks the point between the anchors: in a parent spanning -200 to 200, anchors
    // 0.25 and 0.75 lie at -100 and 100, so pivot 0 gives -100 and pivot 0.5 gives 0.
    return {amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
}

void RectTransform::WriteLocal(Vector2 xy) {
    Vector3 lp = transform().localPosition();
    lp.x = xy.x;
    lp.y = xy.y;
    transform().SetLocalPosition(lp);
    // Remembered so that the next resolve can tell a move made by others from this write.
    writtenLocal_ = lp;
}

void RectTransform::ResolveUnder(const Rect& pr, bool driven) {
    const Vector3 lp = transform().localPosition();
    // A Transform moved by others in x or y becomes the anchored position: local x 30 with the
    // reference point at 10 gives 20. A driven child skips this, or a stray write would replace
    // what its group just set.
    if (!driven && (lp.x != writtenLocal_.x || lp.y != writtenLocal_.y))
        anchoredPosition_ = Vector2{lp.x, lp.y} - ReferencePoint(pr);
    const Vector2 span{(anchorMax.x - anchorMin.x) * pr.width, (anchorMax.y - anchorMin.y) * pr.height};
    const Vector2 size = span + sizeDelta;
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    WriteLocal(ReferencePoint(pr) + anchoredPosition_);
}

void RectTransform::ResolveAlone() {
    Canvas* c = GetComponent<Canvas>();
    if (c && c->enabled() && c->isScreenSpace() && c->isRootCanvas()) {
        // The root of a screen-space canvas covers the screen: world units below it are pixels.
        const float s = c->scaleFactor();
        const Vector2 px = Screen::size();
        const Vector2 size = px / s;
        // The canvas overwrites its own size and pivot at each resolve. A screen 1920 pixels wide
        // at scale factor 2 gives 960 units, which the local scale below turns back into 1920.
        sizeDelta = size;
        pivot = {0.5f, 0.5f};
        rect_ = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        transform().SetRotation(Quaternion::identity());
        Vector3 parentScale = transform().parent() ? transform().parent()->lossyScale() : Vector3::one();
        // Cancels the parent's scale so that one canvas unit comes out as s pixels; a parent scale
        // near 0 is treated as 1 to avoid dividing by it.
        auto inv = [](float v) { return std::fabs(v) > 1e-12f ? 1.0f / v : 1.0f; };
        transform().SetLocalScale({s * inv(parentScale.x), s * inv(parentScale.y), inv(parentScale.z)});
        transform().SetPosition({px.x * 0.5f, px.y * 0.5f, 0});
        // Read back rather than computed, because SetPosition takes a world position and the local
        // one depends on the parent.
        writtenLocal_ = transform().localPosition();
        anchoredPosition_ = {writtenLocal_.x, writtenLocal_.y};
        return;
    }
    const Vector3 lp = transform().localPosition();
    if (lp.x != writtenLocal_.x || lp.y != writtenLocal_.y) anchoredPosition_ = {lp.x, lp.y};
    rect_ = {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
    WriteLocal(anchoredPosition_);
}

void RectTransform::Refresh() {
    if (Canvas* c = GetComponent<Canvas>(); c && c->enabled() && c->isRootCanvas()) {
        ResolveAlone();
        return;
    }
    RectTransform* p = parentRect();
    if (!p) {
        ResolveAlone();
        return;
    }
    // The parent must be resolved before the group runs, because Apply reads its rect_.
    p->Refresh();
    LayoutGroup* g = LayoutGroup::ActiveOn(p->sceneObject());
    const bool driven = g && g->Drives(*this);
    if (driven) g->Apply(*p);
    ResolveUnder(p->rect_, driven);
}

Vector2 RectTransform::anchoredPosition() {
    Refresh();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Refresh();  // takes in any pending Transform write first, so this call is the latest word
    anchoredPosition_ = p;
    // Writes the new position to the Transform. If a layout group drives this child, the group
    // places it again here and p is lost.
    Refresh();
}

Rect RectTransform::rect() {
    Refresh();
    return rect_;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectTransform* p = parentRect();
    Rect pr = p ? p->rect() : Rect{};
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const float parentSize = i == 0 ? pr.width : pr.height;
    // The part of the size that the anchors already supply: a parent of 400 with anchors 0 to 0.5
    // spans 200, so asking for 150 stores -50.
    const float span = p ? ((i == 0 ? anchorMax.x - anchorMin.x : anchorMax.y - anchorMin.y) * parentSize) : 0.0f;
    (i == 0 ? sizeDelta.x : sizeDelta.y) = size - span;
    Refresh();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) {
    Refresh();
    CornersAsResolved(out);
}

void RectTransform::CornersAsResolved(Vector3 out[4]) const {
    const Matrix4x4 m = transform().localToWorldMatrix();
    out[0] = m.MultiplyPoint3x4({rect_.xMin(), rect_.yMin(), 0});
    out[1] = m.MultiplyPoint3x4({rect_.xMin(), rect_.yMax(), 0});
    out[2] = m.MultiplyPoint3x4({rect_.xMax(), rect_.yMax(), 0});
    out[3] = m.MultiplyPoint3x4({rect_.xMax(), rect_.yMin(), 0});
}

Rect RectTransform::screenRect() {
    Vector3 c[4];
    GetWorldCorners(c);
    Canvas* cv = canvas();
    if (cv && !cv->isScreenSpace()) {
        Camera* cam = cv->eventCamera();
        if (!cam) return {};
        for (auto& p : c) p = cam->WorldToScreenPoint(p);
    }
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Rotation or perspective can make any corner the extreme one, so all four are compared.
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector3 RectTransform::screenPosition() {
    Refresh();
    const Vector3 p = transform().position();
    Canvas* cv = canvas();
    if (cv && !cv->isScreenSpace()) {
        Camera* cam = cv->eventCamera();
        return cam ? cam->WorldToScreenPoint(p) : Vector3{};
    }
    return {p.x, p.y, 0};
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) {
    Refresh();
    return LocalPointAsResolved(screen, local);
}

bool RectTransform::LocalPointAsResolved(Vector2 screen, Vector2& local) const {
    Canvas* cv = canvas();
    // Screen-space world units are pixels, so a ray straight along z through the point serves;
    // without a canvas the same is assumed.
    Ray ray({screen.x, screen.y, -1e4f}, Vector3::forward());
    const bool world = cv && !cv->isScreenSpace();
    if (world) {
        Camera* cam = cv->eventCamera();
        if (!cam) return false;
        ray = cam->ScreenPointToRay(screen);
    }
    const Vector3 scale = transform().lossyScale();
    if (std::fabs(scale.x) < 1e-9f || std::fabs(scale.y) < 1e-9f) return false;  // collapsed: nothing to hit
    const Vector3 n = transform().forward();
    const float denom = Vector3::Dot(n, ray.direction);
    if (std::fabs(denom) < 1e-8f) return false;
    const float t = Vector3::Dot(n, transform().position() - ray.origin) / denom;
    // A plane behind the camera is a miss. The screen-space ray starts at an arbitrary depth, so
    // there a negative t still counts.
    if (world && t < 0) return false;
    const Vector3 p = transform().InverseTransformPoint(ray.GetPoint(t));
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) {
    Refresh();
    return ContainsAsResolved(screen);
}

}  // namespace engine
