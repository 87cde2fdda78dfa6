// The cook's upgrade pad: each index has a coin price, a visual, a walking speed and a carry capacity.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "player/ICoinCollector.h"

class CostCanvas;
class UpgradeLevel;

// The first pad, keyed by its object's name; with the booth switch fixed on, the main player hides it. The pad in
// use is MainPlayerUpgradable2, which keeps all of this and differs in the hooks below.
class MainPlayerUpgradable : public engine::Component, public ICoinCollector {
public:
    std::vector<engine::Handle<UpgradeLevel>> upgradeLevels;
    int currIdx = 0;
    engine::Handle<CostCanvas> costCanvas;
    bool canUpgrade = true;
    std::vector<float> speedUpgrades;
    std::vector<int> stackUpgrades;

    // Reads the stored index and price. The main player calls it before the pad's own first frame; whichever
    // comes first loads, later calls change nothing (so the speed list is adjusted once).
    void Load();

    // An empty list gives the base walk (7) and pile (5).
    float GetSpeed() const;
    int GetStackSize() const;
    float GetNextSpeed() const;
    int GetNextStackSize() const;
    int GetUpgradeNum() const { return currIdx; }
    int GetUpgradeLevel() const { return currIdx; }
    // True up to and including the last index; only a next level makes the pad buyable.
    bool HasUpgrade() const { return currIdx < static_cast<int>(upgradeLevels.size()); }
    // Null without levels.
    UpgradeLevel* GetCurrent() const;
    void SetCanUpgrade(bool value);
    virtual void Upgrade();

    bool AddCoins(int amt) override;
    void EnterArea() override;
    void LeaveArea() override;
    bool CanTrigger() override { return true; }
    int GetAmountLeft() override { return amtLeft; }

    void HideAll();
    void ShowAll();

    const std::string& SavePrefix() const { return savePrefix; }

    void OnStart() override;

protected:
    virtual std::string KeyPrefix() const;
    virtual void AdjustLoadedSpeeds() {}
    virtual void UpdateDescription() {}
    virtual const char* LockedMessage() const { return "Reach the next level"; }
    virtual void ReportUpgrade() {}

    void Refresh();

    int amtLeft = 0;
    std::string savePrefix;

private:
    bool HasNextLevel() const { return currIdx + 1 < static_cast<int>(upgradeLevels.size()); }
    void ShowOnlyCurrent();
    void SetColliderEnabled(bool on);

    bool loaded = false;
};
