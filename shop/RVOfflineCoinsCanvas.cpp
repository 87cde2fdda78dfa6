// The idle-coins offer panel: its figures, its slide, and the video that triples the pile.
#include "shop/RVOfflineCoinsCanvas.h"

#include <string>

#include "channel/SDKManager.h"
#include "economy/Coin.h"
#include "economy/CoinGroup.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "platform/Services.h"
#include "ui/TextLabel.h"

void RVOfflineCoinsCanvas::OnCreate() {
    Instance = this;
    if (popup) popup->SetActive(false);
    engine::Handle<RVOfflineCoinsCanvas> self(this);
    if (engine::Button* rv = rvButton.Get()) rv->onClick.AddListener([self] {
            if (self) self->ShowRV();
        });
}

void RVOfflineCoinsCanvas::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

bool RVOfflineCoinsCanvas::PileHasCoins() const {
    const CoinGroup* group = coinGroup.Get();
    if (!group || group->IsCollected()) return false;
    for (const auto& h : group->coins)
        if (h) return true;
    return false;
}

void RVOfflineCoinsCanvas::ShowUI(CoinGroup* group) {
    if (showing) return;
    coinGroup = group;
    showing = true;
    int sum = 0;
    if (group)
        for (const auto& h : group->coins)
            if (const Coin* c = h.Get()) sum += c->value;
    if (TextLabel* t = coinCountText.Get()) t->SetText(std::to_string(sum));
    if (TextLabel* t = multipliedCoinCountText.Get()) t->SetText(std::to_string(sum * 3));
    if (engine::SceneObject* panel = popup.Get()) {
        panel->SetActive(true);
        if (auto* rect = panel->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, HiddenY});
        Slide(ShownY, true);
    }
    if (engine::Button* rv = rvButton.Get())
        rv->sceneObject().SetActive(platform::Services::Instance().kit->RewardedVideoAvailable(Placement));
    platform::Services::Instance().kit->CustomEvent({"ShowIdleCoinsMultiplier:", {}, false});
    SDKManager::ShowInterstitial("game_fail", true, 0.5f, false, false);
}

void RVOfflineCoinsCanvas::CollectCoins(int multiplier) {
    if (!PileHasCoins()) return;
    CoinGroup* group = coinGroup.Get();
    for (const auto& h : group->coins)
        if (Coin* c = h.Get()) c->value = multiplier;
    group->CollectAll(1);
    if (multiplier == 1) SDKManager::ShowInterstitial("game_fail", false, 0.5f, false, false);
}

void RVOfflineCoinsCanvas::Close() {
    CollectCoins(1);
    HideUI();
}

void RVOfflineCoinsCanvas::ShowRV() {
    if (videoPending) return;
    videoPending = true;
    engine::Handle<RVOfflineCoinsCanvas> self(this);
    platform::Services::Instance().kit->ShowRewardedVideo(
        [self](bool watched) {
            RVOfflineCoinsCanvas* canvas = self.Get();
            if (!canvas) return;
            canvas->videoPending = false;
            if (watched) {
                canvas->CollectCoins(3);
                platform::Services::Instance().kit->CustomEvent({"IdleCoinsMultiplier", {}, false});
            }
            canvas->HideUI();
        },
        Placement);
}

void RVOfflineCoinsCanvas::HideUI() {
    showing = false;
    engine::SceneObject* panel = popup.Get();
    if (panel && panel->activeInHierarchy()) Slide(HiddenY, false);
}

void RVOfflineCoinsCanvas::SetInteractable(bool on) {
    engine::SceneObject* panel = popup.Get();
    if (auto* group = panel ? panel->GetComponent<engine::CanvasGroup>() : nullptr) {
        group->interactable = on;
        return;
    }
    if (engine::Button* rv = rvButton.Get()) rv->interactable = on;
}

void RVOfflineCoinsCanvas::Slide(float y, bool shown) {
    engine::SceneObject* panel = popup.Get();
    if (!panel) return;
    SetInteractable(false);
    engine::Handle<RVOfflineCoinsCanvas> self(this);
    engine::Handle<engine::SceneObject> target(panel);
    auto finish = [self, target, shown] {
        if (shown) {
            if (RVOfflineCoinsCanvas* canvas = self.Get()) canvas->SetInteractable(true);
        } else if (target) {
            target->SetActive(false);
        }
    };
    auto* rect = panel->GetComponent<engine::RectTransform>();
    if (!rect) {
        finish();
        return;
    }
    engine::KillTweens(*rect);
    engine::DoVector2([rect] { return rect->anchoredPosition(); },
                      [rect](engine::Vector2 p) { rect->SetAnchoredPosition(p); }, {0, y}, 0.5f, rect)
        .OnComplete(finish);
}
