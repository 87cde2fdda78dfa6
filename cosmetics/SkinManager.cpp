// The cook's skins: which exist, which are unlocked, which one is worn; loads bodies and opens the skin browser.
#include "cosmetics/SkinManager.h"

#include <algorithm>

#include "cosmetics/SkinsContainer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "player/MainPlayer.h"

// Restores the unlocked skins and the worn one from preferences, and turns skin indices into
// templates and spawned bodies. The first manager becomes Instance and outlives scene loads; a
// later one removes itself before reading anything. Unlocking and wearing are separate steps, and
// wearing refuses a locked skin, so a reward has to unlock first.
void SkinManager::OnCreate() {
    if (Instance && Instance.Get() != this) {
        world().Destroy(this);
        return;
    }
    Instance = this;
    world().KeepAcrossLoads(&sceneObject());
    // The flags must be loaded before the stored index is checked against them. With an empty
    // skinPrefabs even skin 0 counts as locked.
    unlocked_.Load("skin", GetSkinsCount());
    skinIndex = engine::Prefs::GetInt(SkinIndexKey, 0);
    if (!IsUnlocked(skinIndex)) {
        // A skin list that shrank, or a store edited by hand: never dress the cook in nothing or in a locked skin.
        engine::Log::Warning("SkinManager: stored skin " + std::to_string(skinIndex) +
                             " is not an unlocked skin; wearing skin 0");
        skinIndex = 0;
    }
}

void SkinManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void SkinManager::SetSkinIndex(int i) {
    if (!IsUnlocked(i)) return;
    skinIndex = std::clamp(i, 0, GetSkinsCount() - 1);
    engine::Prefs::SetInt(SkinIndexKey, skinIndex);
}

void SkinManager::DailyRewardSkin(int i) {
    Unlock(i);
    SetSkinIndex(i);
    // Unlock and SetSkinIndex both ignore an index outside the list, so a skin still locked here
    // does not exist. With 5 skins, index 7 ends here with nothing changed.
    if (!IsUnlocked(i)) {
        engine::Log::Error("SkinManager: daily reward names skin " + std::to_string(i) + ", which does not exist");
        return;
    }
    if (MainPlayer* cook = MainPlayer::Instance.Get()) cook->SetSkinIndex(i);
}

engine::SceneObject* SkinManager::GetSkinPrefab(int i) {
    if (i < 0 || i >= GetSkinsCount()) {
        engine::Log::Error("SkinManager: no skin " + std::to_string(i) + " (" + std::to_string(GetSkinsCount()) +
                           " skins)");
        return nullptr;
    }
    return world().LoadTemplate(ResourcePath + skinPrefabs[static_cast<size_t>(i)]);
}

engine::SceneObject* SkinManager::InstantiateSkin() { return InstantiateSkin(skinIndex); }

engine::SceneObject* SkinManager::InstantiateSkin(int i) {
    engine::SceneObject* prefab = GetSkinPrefab(i);
    return prefab ? world().Spawn(*prefab) : nullptr;
}

void SkinManager::ShowUI() {
    // While a browser is open, further calls do nothing, so a second one is never stacked on it.
    if (skinsContainer) return;
    engine::SceneObject* prefab = skinsContainerPrefab.Load(world());
    if (!prefab) {
        engine::Log::Error("SkinManager: no skin browser template");
        return;
    }
    skinsContainer = world().Spawn(*prefab, engine::Vector3(-100, -100, 0), engine::Quaternion::identity());
}

void SkinManager::HideUI() {
    engine::SceneObject* open = skinsContainer.Get();
    if (!open) return;
    // The panel slides out and then takes the browser with it; a browser without a panel goes at once.
    if (auto* panel = open->GetComponent<SkinsContainer>()) panel->HideSkins();
    else world().Destroy(open);
    skinsContainer.Reset();
}
