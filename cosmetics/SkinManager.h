// The cook's skins: which exist, which are unlocked, which one is worn; loads bodies and opens the skin browser.
#pragma once

#include <string>
#include <vector>

#include "cosmetics/UnlockList.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class SkinManager : public engine::Component {
public:
    static inline engine::Handle<SkinManager> Instance;
    static constexpr const char* ResourcePath = "Skins/";
    static constexpr const char* SkinIndexKey = "skinIndex";

    // Template names under "Skins/".
    std::vector<std::string> skinPrefabs;
    int skinIndex = 0;
    engine::TemplateRef skinsContainerPrefab;
    // The open browser, or none.
    engine::Handle<engine::SceneObject> skinsContainer;

    bool IsUnlocked(int i) const { return unlocked_.IsUnlocked(i); }
    void Unlock(int i) { unlocked_.Unlock(i); }
    // Only an unlocked skin can be worn.
    void SetSkinIndex(int i);
    // Unlocks, wears, and dresses the cook in it at once.
    void DailyRewardSkin(int i);
    // A spawned copy of the worn skin, or of skin i; null (logged) when there is no such template.
    engine::SceneObject* InstantiateSkin();
    engine::SceneObject* InstantiateSkin(int i);
    // The template itself, not spawned.
    engine::SceneObject* GetSkinPrefab(int i);
    int GetSkinsCount() const { return static_cast<int>(skinPrefabs.size()); }
    // Display position -> skin index: the worn one, the other unlocked ones, the locked ones.
    std::vector<int> GetSortedUnlockedIndices() const { return unlocked_.SortedIndices(skinIndex); }
    void ShowUI();
    void HideUI();

    void OnCreate() override;
    void OnDestroy() override;

private:
    UnlockList unlocked_;
};
