// The idle-coins offer panel: its figures, its slide, and the video that triples the pile.
#include "shop/RVOfflineCoinsCanvas.h"

#include <string>

#include "channel/SDKManager.h"
#include "economy/Coin.h"
#include "economy/CoinGroup.h"
#include "engine/ui/Button.h"
#include "platform/Services.h"
#include "shop/PanelSlide.h"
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

// A pile whose handles have all gone dead counts as empty, even if it was never marked collected.
bool RVOfflineCoinsCanvas::PileHasCoins() const {
    const CoinGroup* group = coinGroup.Get();
    if (!group || group->IsCollected()) return false;
    for (const auto& h : group->coins)
        if (h) return true;
    return false;
}

// Unlike the VIP offer, a null pile is accepted: the panel opens with 0 in both figures, and
// collecting later does nothing.
void RVOfflineCoinsCanvas::ShowUI(CoinGroup* group) {
    if (showing) return;
    coinGroup = group;
    showing = true;
    int sum = 0;
    if (group)
        for (const auto& h : group->coins)
            if (const Coin* c = h.Get()) sum += c->value;
    if (TextLabel* t = coinCountText.Get()) t->SetText(std::to_string(sum));
    // Four coins worth 1 each show 4 and 12.
    if (TextLabel* t = multipliedCoinCountText.Get()) t->SetText(std::to_string(sum * 3));
    PanelSlide::In(popup.Get(), {0, HiddenY}, {0, ShownY});
    if (engine::Button* rv = rvButton.Get())
        rv->sceneObject().SetActive(platform::Services::Instance().kit->RewardedVideoAvailable(Placement));
    platform::Services::Instance().kit->CustomEvent({"ShowIdleCoinsMultiplier:", {}, false});
    SDKManager::ShowInterstitial("game_fail", true, 0.5f, false, false);
}

void RVOfflineCoinsCanvas::CollectCoins(int multiplier) {
    if (!PileHasCoins()) return;
    CoinGroup* group = coinGroup.Get();
    // The value is replaced, not scaled, and this happens before CollectAll: four coins at
    // multiplier 3 then hold 12 between them.
    for (const auto& h : group->coins)
        if (Coin* c = h.Get()) c->value = multiplier;
    group->CollectAll(1);
    // Only the plain take asks for this interstitial, not the one earned with a video.
    if (multiplier == 1) SDKManager::ShowInterstitial("game_fail", false, 0.5f, false, false);
}

// Collects at 1 and then hides; CloseRV hides without collecting.
void RVOfflineCoinsCanvas::Close() {
    CollectCoins(1);
    HideUI();
}

void RVOfflineCoinsCanvas::ShowRV() {
    if (videoPending || !showing) return;
    // Marked before the request, so a callback that runs at once can clear it for good.
    videoPending = true;
    engine::Handle<RVOfflineCoinsCanvas> self(this);
    platform::Services::Instance().kit->ShowRewardedVideo(
        [self](bool watched) {
            RVOfflineCoinsCanvas* canvas = self.Get();
            // The panel may be destroyed while the video plays; then nothing is collected or
            // reported.
            if (!canvas) return;
            canvas->videoPending = false;
            if (watched) {
                canvas->CollectCoins(3);
                platform::Services::Instance().kit->CustomEvent({"IdleCoinsMultiplier", {}, false});
            }
            // A skipped video closes the offer too and leaves the pile uncollected.
            canvas->HideUI();
        },
        Placement);
}

// The pile handle is kept; the next ShowUI replaces it.
void RVOfflineCoinsCanvas::HideUI() {
    showing = false;
    PanelSlide::Out(popup.Get(), {0, HiddenY});
}
