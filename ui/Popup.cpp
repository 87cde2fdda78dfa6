// The sliding panel: the slide in and out of its rect and the channel mini-video it hides while open.
#include "ui/Popup.h"

#include "channel/OvelCanvas.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "shop/ShopManager.h"

namespace {

engine::Tween SlideTo(engine::RectTransform& rect, float y, float duration) {
    engine::Handle<engine::RectTransform> r(&rect);
    return engine::DoVector2([r] { return r ? r->anchoredPosition() : engine::Vector2{}; },
                             [r](engine::Vector2 p) {
                                 if (auto* rt = r.Get()) rt->SetAnchoredPosition(p);
                             },
                             {0, y}, duration, &rect);
}

void SetInteractable(engine::SceneObject& panel, bool on) {
    if (auto* group = panel.GetComponent<engine::CanvasGroup>()) group->interactable = on;
}

}  // namespace

void Popup::OnCreate() {
    if (auto* p = popup.Get()) p->SetActive(false);
    if (ShopManager* shop = ShopManager::Instance.Get()) shop->AddObjBottom(popup.Get());
}

void Popup::OnDestroy() {
    if (ShopManager* shop = ShopManager::Instance.Get()) shop->RemoveObjBottom(popup.Get());
}

// A show during the slide out (or the other way round) takes over the panel: the older slide is dropped, so its
// completion can no longer hide a panel just shown.
void Popup::Show() {
    engine::SceneObject* p = popup.Get();
    if (p) {
        p->SetActive(true);
        if (auto* rect = p->GetComponent<engine::RectTransform>()) {
            engine::KillTweens(*rect);
            rect->SetAnchoredPosition({0, HiddenY});
            SetInteractable(*p, false);
            engine::Handle<engine::SceneObject> panel(p);
            SlideTo(*rect, 0, SlideTime).OnComplete([panel] {
                if (auto* q = panel.Get()) SetInteractable(*q, true);
            });
        } else {
            SetInteractable(*p, true);
        }
    }
    OvelCanvas::HideMiniVideo();
}

void Popup::Hide() {
    if (engine::SceneObject* p = popup.Get(); p && p->activeSelf()) {
        // No taps on the way out: a build or task button must not be paid for twice.
        SetInteractable(*p, false);
        if (auto* rect = p->GetComponent<engine::RectTransform>()) {
            engine::KillTweens(*rect);
            engine::Handle<engine::SceneObject> panel(p);
            SlideTo(*rect, HiddenY, SlideTime).OnComplete([panel] {
                if (auto* q = panel.Get()) q->SetActive(false);
            });
        } else {
            p->SetActive(false);
        }
    }
    OvelCanvas::ShowMiniVideo(nullptr);
}
