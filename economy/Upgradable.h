// An upgrade pad over a station: paying the next level's price swaps the station for that level's variant.
#pragma once

#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "player/ICoinCollector.h"

class CostCanvas;
class UpgradeLevel;
namespace engine {
template <class T>
class FieldList;
}

// The cooked-item template for pads whose object name contains `name`.
struct CookerDatas {
    std::string name;
    engine::TemplateRef obj;

    static void Fields(engine::FieldList<CookerDatas>& f);
};

class Upgradable : public engine::Component, public ICoinCollector {
public:
    std::vector<engine::Handle<UpgradeLevel>> upgradeLevels;
    std::vector<CookerDatas> cookerDatas;
    engine::Handle<CostCanvas> costCanvas;
    // The highest reachable level index; from level number 5 on it is the level number, unless set from outside.
    int maxUpgradeLevel = 5;
    std::string displayName;

    bool AddCoins(int amt) override;
    void EnterArea() override;
    void LeaveArea() override;
    // Refused for 1 s of game time after enabling or upgrading.
    bool CanTrigger() override;
    int GetAmountLeft() override { return amtLeft; }

    // boosterUpgrade: the free-upgrade booster pays, which does not count towards interstitial pacing.
    virtual void Upgrade(bool boosterUpgrade);
    bool HasUpgrade() const;
    // The level at min(number of levels - 1, currIdx); null without levels.
    UpgradeLevel* GetCurrent() const;
    int GetUpgradeNum() const { return currIdx; }
    // Level i gets costs[min(costs.size() - 1, i)].
    void SetCosts(const std::vector<int>& costs);
    void SetCanUpgrade(bool value);
    // Takes effect only before the station's first frame.
    void SetCustomSavePrefix(const std::string& custom);
    bool HasCustomSavePrefix() const { return customSavePrefix; }
    // Sets maxUpgradeLevel for good: the first frame's rule (the level number from level 5 on) leaves it alone.
    // Call it before the station's first frame, which draws the label.
    void SetCustomMaxUpgradeLevel(int level);
    // The level index stored under the pad's prefix, else currIdx. Before the first frame the prefix is known only
    // when it was set from outside.
    int StoredUpgradeNum() const;
    void HideAll();
    void Clear();

    int currIdx = 0;  // read by workers and the idle booth every frame
    const std::string& SavePrefix() const { return savePrefix; }
    bool CanUpgradeNow() const { return canUpgrade; }

    void OnEnable() override;
    void OnStart() override;

protected:
    void RefreshLabel();
    void ShowOnly(UpgradeLevel* current);
    void SetColliderEnabled(bool on);
    void LoadCosts();

    CostCanvas* canvas() const;

    int amtLeft = 0;
    bool canUpgrade = true;
    std::string savePrefix;
    float enableTime = 0;
    bool customSavePrefix = false;
    bool customMaxUpgradeLevel = false;
};
