// A skin for sale: the shop entry's payment, then the skin's unlock.
#include "cosmetics/SkinShopItem.h"

#include <string>

#include "cosmetics/SkinManager.h"
#include "engine/core/Log.h"

engine::SceneObject* SkinShopItem::GetGOToRend() {
    SkinManager* skins = SkinManager::Instance.Get();
    return skins ? skins->GetSkinPrefab(skinIdx) : nullptr;
}

void SkinShopItem::Buy(std::function<void(const std::string&)> onPurchase, std::function<void(bool)> onProgress) {
    SkinManager* skins = SkinManager::Instance.Get();
    if (!skins || skinIdx < 0 || skinIdx >= skins->GetSkinsCount()) {
        engine::Log::Error("SkinShopItem: no skin " + std::to_string(skinIdx) + " to sell");
        return;
    }
    // Owned skins are never charged twice, whatever the entry's own bought key says.
    if (skins->IsUnlocked(skinIdx)) {
        engine::Log::Info("SkinShopItem: skin " + std::to_string(skinIdx) + " is already owned");
        return;
    }
    ShopItem::Buy(std::move(onPurchase), std::move(onProgress));
}

void SkinShopItem::BuySuccessful() {
    // Unlock first: whoever hears "success" (the browser's card) sees the skin as owned.
    if (SkinManager* skins = SkinManager::Instance.Get()) skins->Unlock(skinIdx);
    ShopItem::BuySuccessful();
}

bool SkinShopItem::HasBought() const {
    const SkinManager* skins = SkinManager::Instance.Get();
    return skins && skins->IsUnlocked(skinIdx);
}
