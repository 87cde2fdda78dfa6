// The tips pad: each rewarded video raises every later tip by 20 percent, a few levels per level number.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "player/IVideoCollector.h"

class CostCanvas;
namespace engine {
class Text;
}

class TipsUpgradable : public engine::Component, public IVideoCollector {
public:
    engine::Handle<CostCanvas> costCanvas;
    engine::Handle<engine::Text> descText;
    // The pad's distance marker, shown and hidden with the offer.
    engine::Handle<engine::SceneObject> thesholdScaler;
    // How many tips levels can be bought in all.
    int upgradeCounts = 0;
    // The tips level, shared by every level number; the tables read it when they tip.
    int currIdx = 0;

    void EnterArea() override;
    void LeaveArea() override;
    // False until the main player has loaded the pad.
    bool CanTrigger() override { return canTrigger; }
    void ShowUI() override;
    void HideUI() override;

    void Load();
    // One tips level more, stored at once. Refused (logged) once every authored level is bought.
    virtual void Upgrade();
    void SetCanUpgrade(bool value);
    bool HasUpgrade() const { return currIdx < upgradeCounts; }
    int GetUpgradeNum() const { return currIdx; }
    int GetUpgradeLevel() const { return currIdx; }
    int CurLevel() const { return currIdx; }
    bool CanUpgradeNow() const { return canUpgrade; }
    const std::string& SavePrefix() const { return savePrefix; }
    // The bonus the next level gives, as the pad and the popup word it: "小费+{20 + 20 × level}%".
    static std::string BonusText(int level);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static constexpr float VideoCheckInterval = 5.0f;

private:
    void Refresh();
    void ShowLabel(bool on);
    void SetColliderEnabled(bool on);
    void ShowMarker(bool on);
    std::string SaveKey() const;

    bool canUpgrade = true;
    std::string savePrefix;
    bool canTrigger = false;
    float checkHasVideoTimes = VideoCheckInterval;
};
