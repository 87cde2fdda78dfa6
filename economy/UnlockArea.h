// A pay-in pad that reveals the content behind it once its price is paid; partial payments are kept per level.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "player/ICoinCollector.h"

class CostCanvas;
class UpgradeGroup;

class UnlockArea : public engine::Component, public ICoinCollector {
public:
    engine::Handle<engine::SceneObject> visualRoot;
    engine::Handle<CostCanvas> costCanvas;
    engine::Handle<engine::SceneObject> unlockedGO;
    engine::Handle<UpgradeGroup> upgradeGroup;
    // Authored price; station pads take theirs from CostInfo instead.
    int cost = 0;
    bool reportToTutorial = false;

    bool AddCoins(int amt) override;
    void EnterArea() override;
    void LeaveArea() override;
    bool CanTrigger() override { return true; }
    int GetAmountLeft() override { return amtLeft; }

    // scaleIn: a purchase (bounce and streamers); false when restoring a saved unlock.
    virtual void Unlock(bool scaleIn);
    void SetCost(int c);
    void SetCanUnlock(bool value);
    void Clear();

    bool IsUnlocked() const { return unlocked; }
    const std::string& SavePrefix() const { return savePrefix; }

    void OnStart() override;

protected:
    void LoadCosts();
    void RefreshLabel();

    int amtLeft = 0;
    std::string savePrefix;
    bool unlocked = false;
};
