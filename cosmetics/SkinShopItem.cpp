// A skin for sale in the skin shop: bought with gems from the lasting wallet, it unlocks its skin.
#include "cosmetics/SkinShopItem.h"

#include <string>

#include "cosmetics/SkinManager.h"
#include "engine/core/Log.h"
#include "flow/PlayerProfile.h"

engine::SceneObject* SkinShopItem::GetGOToRend() {
    SkinManager* skins = SkinManager::Instance.Get();
    return skins ? skins->GetSkinPrefab(skinIdx) : nullptr;
}

bool SkinShopItem::Buy() {
    SkinManager* skins = SkinManager::Instance.Get();
    if (!skins || skinIdx < 0 || skinIdx >= skins->GetSkinsCount()) {
        engine::Log::Error("SkinShopItem: no skin " + std::to_string(skinIdx) + " to sell");
        return false;
    }
    // Owned skins are never charged twice.
    if (skins->IsUnlocked(skinIdx)) return false;
    if (price < 0 || !PlayerProfile::Instance()->UseGems(price)) {
        engine::Log::Info("SkinShopItem: not enough gems for skin " + std::to_string(skinIdx));
        return false;
    }
    BuySuccessful();
    return true;
}

void SkinShopItem::BuySuccessful() {
    if (SkinManager* skins = SkinManager::Instance.Get()) skins->Unlock(skinIdx);
}
