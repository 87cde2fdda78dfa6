// The gem shop's slide, its native ad and mini-video hand-over, and the not-enough-gems route into it.
#include "shop/ShopManager.h"

#include <algorithm>

#include "channel/OvelCanvas.h"
#include "channel/SDKManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "shop/PanelSlide.h"
#include "shop/ShopUI.h"
#include "engine/ui/RectTransform.h"
#include "flow/GemCount.h"
#include "ui/OldGenericRewardAnimator.h"

namespace {
// Slides the gem shop panel in and out and keeps the channel's ads in step with it. ShowUI and
// HideUI are a pair around open_: opening hides the town's mini-video and shows the native ad,
// closing undoes both, and each requests an interstitial. One instance lives across scene loads
// and is reached through Instance, as NotEnoughGems does. Panels listed by AddObjBottom keep the
// mini-video hidden after the shop closes.
constexpr engine::Vector2 PanelOut{0, -1800};
constexpr engine::Vector2 PanelIn{0, 0};

bool InTown(engine::World& world) { return world.activeSceneName() == ShopManager::TownScene; }
}  // namespace

void ShopManager::OnCreate() {
    // A second copy, such as one from a reloaded scene, removes itself and leaves the first in
    // charge.
    if (Instance && Instance.Get() != this) {
        world().Destroy(&sceneObject());
        return;
    }
    Instance = this;
    world().KeepAcrossLoads(&sceneObject());
}

void ShopManager::OnStart() {
    // A duplicate must not touch the panel, nor clear Instance in OnDestroy, since both belong to
    // the surviving shop.
    if (Instance.Get() != this) return;
    if (engine::SceneObject* panel = popup.Get()) panel->SetActive(false);
}

void ShopManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

// Both tests are needed: open_ is already false while the panel slides out, and the panel may have
// been deactivated from elsewhere while open_ is still true.
bool ShopManager::IsOpen() const {
    const engine::SceneObject* panel = popup.Get();
    return open_ && panel && panel->activeInHierarchy();
}

void ShopManager::ShowUI(bool isClick) {
    if (!isClick && !SDKManager::IsAdReady(FreeGemsPlacement, true)) return;
    // Already up: a second slide would restart it and ask for a second interstitial.
    if (IsOpen()) return;
    PanelSlide::In(popup.Get(), PanelOut, PanelIn);
    open_ = true;
    Refresh();
    if (InTown(world())) OvelCanvas::HideMiniVideo();
    OvelCanvas::ShowNative();
    SDKManager::ShowInterstitial(SDKManager::Int_CloseShop, true, 0.5f, false, false);
}

// Goes by open_ rather than IsOpen, so a shop whose panel was deactivated from elsewhere still
// restores the ads.
void ShopManager::HideUI() {
    // A shop that is not open has nothing to hand back: no native ad of its own to close, no mini-video it hid,
    // and no reason for a closing interstitial.
    if (!open_) return;
    // Cleared before the slide, so a second call during it returns at once and does not request
    // another interstitial.
    open_ = false;
    PanelSlide::Out(popup.Get(), PanelOut);
    if (InTown(world())) {
        // Entries that are destroyed or inactive do not count as covering, so a panel left in the
        // list after closing does not hold the mini-video back.
        const bool covered = std::any_of(listObjBottom.begin(), listObjBottom.end(), [](const auto& h) {
            const engine::SceneObject* o = h.Get();
            return o && o->activeInHierarchy();
        });
        if (!covered) OvelCanvas::ShowMiniVideo(nullptr);
    }
    OvelCanvas::HideNative();
    SDKManager::ShowInterstitial(SDKManager::Int_CloseShop, false, 0.5f, true, false);
}

// Drops dead handles on the way and keeps each object once, so a single RemoveObjBottom is enough
// however often a panel was added.
void ShopManager::AddObjBottom(engine::SceneObject* obj) {
    if (!obj) return;
    std::erase_if(listObjBottom, [](const auto& h) { return !h; });
    for (const auto& h : listObjBottom)
        if (h.Get() == obj) return;
    listObjBottom.emplace_back(obj);
}

// Changes just the list; the mini-video is not brought back from here.
void ShopManager::RemoveObjBottom(engine::SceneObject* obj) {
    std::erase_if(listObjBottom, [obj](const auto& h) { return !h || h.Get() == obj; });
}

void ShopManager::Refresh() {
    engine::SceneObject* panel = popup.Get();
    if (!panel) return;
    if (ShopUI* ui = panel->GetComponentInChildren<ShopUI>(true)) ui->Refresh();
}

// The tip appears in every case, also when the shop stays shut because no video is ready or no
// shop exists.
void ShopManager::NotEnoughGems() {
    if (ShopManager* shop = Instance.Get())
        shop->ShowUI(false);
    else
        engine::Log::Info("ShopManager: no gem shop in this run to open for missing gems");
    OvelCanvas::ShowTips("钻石不足！");
}

// Asks whether the panel is active, not IsOpen, so icons may still fly while it slides out.
void ShopManager::PlayGemsAnimation(engine::RectTransform* origin, int amount, bool useGem) {
    engine::SceneObject* panel = popup.Get();
    if (!panel || !panel->activeInHierarchy()) return;
    GemCount* counter = panel->GetComponentInChildren<GemCount>(true);
    if (!counter) return;
    auto* destination = counter->GetComponent<engine::RectTransform>();
    if (!origin) origin = panel->GetComponent<engine::RectTransform>();
    if (!destination || !origin) return;
    // Counted before the animator is looked up, so a flight requested without an animator counts
    // too.
    ++animationsPlayed;
    OldGenericRewardAnimator* animator = OldGenericRewardAnimator::Instance();
    if (!animator) return;
    // Steps are capped as everywhere: 1000 gems would otherwise fly 1000 icons.
    animator->AnimateCurrency(amount, std::min(amount, 20), origin, destination, false, true, {}, {100, 100}, 0, 200,
                              {}, nullptr, useGem ? GemIcon : CoinIcon);
}
