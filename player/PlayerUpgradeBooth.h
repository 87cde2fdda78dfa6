// The upgrade booth panel: sells the cook a taller carried pile for gems or a rewarded video, from level 10 on.
#pragma once

#include "engine/core/Component.h"

class TextLabel;

class PlayerUpgradeBooth : public engine::Component {
public:
    static constexpr const char* StackLevelKey = "player_stack_level";
    static constexpr const char* VideoPlacement = "UpgradeBooth";
    // Restaurants to finish before the booth opens.
    static constexpr int UnlockLevel = 10;

    engine::Handle<TextLabel> gemText;
    engine::Handle<engine::SceneObject> rvButton;
    engine::Handle<engine::SceneObject> gemButton;
    engine::Handle<engine::SceneObject> lockedGroup;
    engine::Handle<engine::SceneObject> unlockedGroup;
    engine::Handle<TextLabel> lockedText;
    engine::Handle<TextLabel> unlockedText;
    int upgradeNum = 0;

    void OnStart() override;
    void OnEnable() override;

    // Gems for the next level: upgradeNum × 5 + 5.
    int Price() const { return upgradeNum * 5 + 5; }
    void BuyWithGems();
    void BuyWithRV();
    void Refresh();

    // The stored booth level; each level carries one more item on top of what the cook's pad gives.
    static int GetStackLevel();

private:
    void Raise();
};
