// Moving a pop-up's anchored position in and out with its canvas group locked while it moves.
#include "shop/PanelSlide.h"

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {
// Slides a panel by tweening its anchored position, with the object's active state and its canvas
// group switched around the move. Both directions share one helper, which kills the tweens on the
// rect first so that two slides never pull at the same position.
engine::Tween Move(engine::RectTransform* rect, engine::Vector2 to) {
    engine::KillTweens(*rect);
    return engine::DoVector2([rect] { return rect->anchoredPosition(); },
                             [rect](engine::Vector2 p) { rect->SetAnchoredPosition(p); }, to, PanelSlide::Duration,
                             rect);
}
}  // namespace

void PanelSlide::In(engine::SceneObject* panel, engine::Vector2 from, engine::Vector2 to) {
    if (!panel) return;
    panel->SetActive(true);
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    auto* rect = panel->GetComponent<engine::RectTransform>();
    if (!rect) {
        // With nothing to slide there is no completion to wait for, so input is opened here.
        if (group) group->interactable = true;
        return;
    }
    if (group) group->interactable = false;
    // The tween reads its start from the current position, so the panel must be placed first.
    rect->SetAnchoredPosition(from);
    engine::Handle<engine::CanvasGroup> groupHandle(group);
    Move(rect, to).OnComplete([groupHandle] {
        if (engine::CanvasGroup* g = groupHandle.Get()) g->interactable = true;
    });
}

void PanelSlide::Out(engine::SceneObject* panel, engine::Vector2 to) {
    if (!panel || !panel->activeInHierarchy()) return;
    // A panel on its way out takes no more taps: its buttons would pay or charge a second time.
    if (auto* group = panel->GetComponent<engine::CanvasGroup>()) group->interactable = false;
    auto* rect = panel->GetComponent<engine::RectTransform>();
    if (!rect) {
        panel->SetActive(false);
        return;
    }
    engine::Handle<engine::SceneObject> panelHandle(panel);
    Move(rect, to).OnComplete([panelHandle] {
        if (engine::SceneObject* p = panelHandle.Get())
            if (p->activeInHierarchy()) p->SetActive(false);
    });
}
