// The fields content may set on the skin and emote managers and the skin shop's items.
#include "cosmetics/CosmeticsTypes.h"

#include "cosmetics/EmoteManager.h"
#include "cosmetics/SkinManager.h"
#include "cosmetics/SkinShopItem.h"
#include "engine/content/FieldList.h"

// Binds content field names to members of the skin manager, emote manager and shop item, so
// content can fill them. The emote counts and the skin list must be in place before each manager's
// OnCreate, which sizes its unlock flags from them. OnCreate then assigns the index fields itself
// from stored preferences, so an index set here beforehand is replaced.
void RegisterCosmeticsTypes() {
    engine::RegisterComponent<SkinManager>("SkinManager", [](engine::FieldList<SkinManager>& f) {
        f.Add("skinPrefabs", &SkinManager::skinPrefabs);
        f.Add("skinIndex", &SkinManager::skinIndex);
        f.Add("skinsContainerPrefab", &SkinManager::skinsContainerPrefab);
    });
    engine::RegisterComponent<EmoteManager>("EmoteManager", [](engine::FieldList<EmoteManager>& f) {
        f.Add("celebrateCount", &EmoteManager::celebrateCount);
        f.Add("defeatCount", &EmoteManager::defeatCount);
        f.Add("idleCount", &EmoteManager::idleCount);
        f.Add("celebrateIndex", &EmoteManager::celebrateIndex);
        f.Add("defeatIndex", &EmoteManager::defeatIndex);
        f.Add("idleIndex", &EmoteManager::idleIndex);
    });
    engine::RegisterComponent<SkinShopItem>("SkinShopItem", [](engine::FieldList<SkinShopItem>& f) {
        f.Add("skinIdx", &SkinShopItem::skinIdx);
        f.Add("price", &SkinShopItem::price);
    });
}
