// Layout passes, draw order, the hit test and touch routing.
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
// Samples the touch each frame, resolves rects downwards from the active root canvases and routes
// the touch to one handler, then lays out again late in the frame. Drawing and hit testing share
// the canvas sort and the graphic walk: one reads them forwards, the other backwards. Both lay out
// first, because they read corners and containment as last resolved. A press stores its handler
// and positions, and the drags and release that follow go to that handler, wherever the touch
// moves.
bool SortsAlone(const Canvas& c) { return c.isActiveAndEnabled() && (c.isRootCanvas() || c.overrideSorting); }

// The root canvas decides, so a nested canvas that sorts on its own still counts as its root's
// kind.
bool InScreenSpace(Canvas& c) { return c.rootCanvas()->isScreenSpace(); }
}  // namespace

void UISystem::PreUpdate() {
    Input::Sample();
    LayoutAll();
    if (eventsEnabled) Route();
}

void UISystem::PostLateUpdate() { LayoutAll(); }

std::vector<Canvas*> UISystem::SortingCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_.items())
        if (SortsAlone(*c)) out.push_back(c);
    // Orders 0, 5, 0 in creation order come out as first, third, second.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationSeq() < b->creationSeq();
    });
    return out;
}

// A null parent means the object above has no RectTransform: its layout group is skipped, and
// child rects resolve alone.
void UISystem::LayoutBelow(Transform& t, RectTransform* parent) {
    LayoutGroup* group = parent ? LayoutGroup::ActiveOn(t.sceneObject()) : nullptr;
    if (group) group->Apply(*parent);
    for (Transform* child : t.children()) {
        SceneObject& o = child->sceneObject();
        if (!o.activeInHierarchy()) continue;
        RectTransform* rt = o.GetComponent<RectTransform>();
        if (rt) {
            if (parent)
                rt->ResolveUnder(parent->rect_, group && group->Drives(*rt));
            else
                rt->ResolveAlone();
        }
        LayoutBelow(*child, rt);
    }
}

void UISystem::LayoutAll() {
    for (Canvas* c : canvases_.items()) {
        // Nested canvases are skipped here because LayoutBelow reaches them from their root.
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        RectTransform* rt = c->GetComponent<RectTransform>();
        if (!rt) continue;
        rt->ResolveAlone();
        LayoutBelow(c->transform(), rt);
    }
}

void UISystem::CollectGraphics(Canvas& canvas, std::vector<Graphic*>& out) const {
    std::vector<Transform*> stack{&canvas.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        SceneObject& o = t->sceneObject();
        if (!o.activeInHierarchy()) continue;
        // An overriding canvas has its own entry in SortingCanvases, so walking into it here would
        // list its graphics twice. The starting canvas is exempt, or an overriding one would
        // collect nothing.
        if (t != &canvas.transform())
            if (Canvas* c = o.GetComponent<Canvas>(); c && (!c->enabled() || c->overrideSorting)) continue;
        for (Graphic* g : o.GetComponents<Graphic>())
            if (g->enabled()) out.push_back(g);
        const auto& ch = t->children();
        // Pushed in reverse so the first child is popped first and its whole subtree comes out
        // before the next sibling.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
}

std::vector<UiDrawItem> UISystem::CollectDrawItems() {
    LayoutAll();
    std::vector<UiDrawItem> items;
    std::vector<Graphic*> graphics;
    for (Canvas* c : SortingCanvases()) {
        graphics.clear();
        CollectGraphics(*c, graphics);
        const bool screen = InScreenSpace(*c);
        for (Graphic* g : graphics) {
            RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            UiDrawItem item;
            item.graphic = g;
            item.canvas = c;
            rt->CornersAsResolved(item.corners);
            item.worldSpace = !screen;
            if (screen) {
                // Takes the extremes of all four corners, since a rotated rect need not have
                // corner 0 lowest. Corners (10,20), (10,60), (110,60), (110,20) give {10, 20, 100,
                // 40}.
                float x0 = item.corners[0].x, x1 = x0, y0 = item.corners[0].y, y1 = y0;
                for (const auto& p : item.corners) {
                    x0 = std::min(x0, p.x);
                    x1 = std::max(x1, p.x);
                    y0 = std::min(y0, p.y);
                    y1 = std::max(y1, p.y);
                }
                item.screenRect = {x0, y0, x1 - x0, y1 - y0};
            }
            item.color = g->drawColor();
            items.push_back(item);
        }
    }
    return items;
}

std::vector<Graphic*> UISystem::RaycastAll(Vector2 screen) {
    LayoutAll();
    std::vector<Canvas*> order = SortingCanvases();
    // Screen-space canvases are hit before world-space ones; inside each kind the top canvas first.
    std::stable_partition(order.begin(), order.end(), [](Canvas* c) { return !InScreenSpace(*c); });
    std::vector<Graphic*> hits, graphics;
    // Walks from the back: world canvases W1, W2 and screen canvases S1, S2 are visited as S2, S1,
    // W2, W1.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        graphics.clear();
        CollectGraphics(**it, graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* gr = *g;
            if (!gr->raycastTarget) continue;
            RectTransform* rt = gr->rectTransform();
            if (!rt || !rt->ContainsAsResolved(screen)) continue;
            if (!CanvasGroup::Effective(gr->sceneObject()).blocksRaycasts) continue;
            hits.push_back(gr);
        }
    }
    return hits;
}

Graphic* UISystem::Raycast(Vector2 screen) {
    std::vector<Graphic*> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

bool UISystem::IsPointerOverUI() { return IsPointerOverUI(Input::touchPosition()); }

// Only the top graphic counts: if neither it nor an ancestor has an enabled handler, the result is
// null, even with a button underneath. AcceptsPointer is not asked here, so a refusing handler
// still keeps the touch from its ancestors.
PointerHandler* UISystem::HandlerAt(Vector2 screen) {
    Graphic* g = Raycast(screen);
    if (!g) return nullptr;
    for (Transform* t = &g->transform(); t; t = t->parent())
        for (PointerHandler* h : t->sceneObject().GetComponents<PointerHandler>())
            if (h->isActiveAndEnabled()) return h;
    return nullptr;
}

void UISystem::Route() {
    const InputFrame& f = Input::frame();
    if (f.down) {
        pressed_ = nullptr;
        pressPosition_ = lastPosition_ = f.position;
        PointerHandler* h = HandlerAt(f.position);
        if (h && h->AcceptsPointer()) {
            pressed_ = h;
            h->OnPointerDown({f.position, f.position, {}});
        }
    } else if (f.held) {
        PointerHandler* h = pressed_.Get();
        if (h && h->isActiveAndEnabled() && !(f.position == lastPosition_)) {
            const Vector2 delta = f.position - lastPosition_;
            lastPosition_ = f.position;
            h->OnDrag({f.position, pressPosition_, delta});
        }
    }
    // Not an else branch, so a press and release within one frame still deliver both events.
    if (f.up) {
        // The copy outlives clearing pressed_, which happens before the callbacks so that
        // pressed() is already null inside them.
        Handle<PointerHandler> held = pressed_;
        pressed_ = nullptr;
        PointerHandler* h = held.Get();
        if (!h || !h->isActiveAndEnabled()) return;
        const PointerEvent e{f.position, pressPosition_, f.position - lastPosition_};
        h->OnPointerUp(e);
        // Fetched again because OnPointerUp may have destroyed the handler. A click also needs the
        // release point to hit the same handler.
        h = held.Get();
        if (h && h->AcceptsPointer() && HandlerAt(f.position) == h) h->OnPointerClick(e);
    }
}

}  // namespace engine
