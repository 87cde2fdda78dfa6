// A skin's shop face: its purchase and, on a browser card, the skin's locked, for-sale and worn state.
#include "cosmetics/SkinShopButton.h"

#include "cosmetics/SkinManager.h"
#include "cosmetics/SkinShopItem.h"
#include "cosmetics/Skins.h"
#include "ui/TextLabel.h"

void SkinShopButton::Buy() {
    ShopButton::Buy();
    if (Skins* skins = Skins::Instance.Get()) skins->Refresh();
}

void SkinShopButton::OnStart() {
    Setup();
    ShowState();
}

void SkinShopButton::ShowSkin(int skinIdx, const std::string& fallbackName) {
    shownSkin_ = skinIdx;
    if (shopItem) {
        Setup();
    } else if (TextLabel* name = itemNameText.Get()) {
        name->SetText(fallbackName);
    }
    ShowState();
}

void SkinShopButton::ShowState() {
    if (shownSkin_ < 0) return;
    const SkinManager* skins = SkinManager::Instance.Get();
    const bool locked = !skins || !skins->IsUnlocked(shownSkin_);
    const bool worn = skins && skins->skinIndex == shownSkin_;
    if (engine::SceneObject* badge = lockedBadge.Get()) badge->SetActive(locked);
    // A locked skin nobody sells shows its lock and no price.
    if (engine::SceneObject* price = priceGroup.Get()) price->SetActive(locked && shopItem);
    if (engine::SceneObject* badge = wornBadge.Get()) badge->SetActive(worn);
    // The shop's "owned" cover would hide the card: the lock and the badge say it there.
    if (engine::SceneObject* overlay = purchasedOverlay.Get()) overlay->SetActive(false);
}

void SkinShopButton::OnUpdate() {
    ShopButton::OnUpdate();
    // A skin can be bought elsewhere (the gem shop, a daily prize) while the card shows.
    ShowState();
}
