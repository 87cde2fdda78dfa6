// The browser panel's slide in and out, the mini-video it covers and the interstitials around it.
#include "cosmetics/SkinsContainer.h"

#include "channel/OvelCanvas.h"
#include "channel/SDKManager.h"
#include "engine/core/World.h"
#include "shop/PanelSlide.h"
#include "shop/ShopManager.h"

namespace {
bool InTown(engine::World& w) { return w.activeSceneName() == ShopManager::TownScene; }
}  // namespace

void SkinsContainer::OnStart() {
    if (ShopManager* shop = ShopManager::Instance.Get()) shop->AddObjBottom(popup.Get());
    ShowSkins();
}

void SkinsContainer::OnDestroy() {
    if (ShopManager* shop = ShopManager::Instance.Get()) shop->RemoveObjBottom(popup.Get());
}

void SkinsContainer::ShowSkins() {
    if (engine::SceneObject* p = popup.Get()) PanelSlide::In(p, {0, HiddenY}, {0, 0});
    if (engine::SceneObject* rings = skinsRingContainer.Get()) rings->SetActive(true);
    if (InTown(world())) OvelCanvas::HideMiniVideo();
    SDKManager::ShowInterstitial("activity_win", true, 0.5f, false, false);
    shownOnce = true;
}

void SkinsContainer::HideSkins() {
    if (hiding_) return;
    hiding_ = true;
    engine::SceneObject* p = popup.Get();
    if (!p || !p->activeSelf()) {
        // Nothing to slide: the browser must still go, or it would stay behind, forgotten by the skin manager.
        world().Destroy(&sceneObject());
        return;
    }
    PanelSlide::Out(p, {0, HiddenY});
    world().Destroy(&sceneObject(), PanelSlide::Duration);
    if (InTown(world())) OvelCanvas::ShowMiniVideo(nullptr);
    SDKManager::ShowInterstitial("activity_win", false, 0.5f, false, false);
}
