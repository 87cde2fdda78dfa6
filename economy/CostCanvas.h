// The price and level label of a pay-in pad. It carries an old and a new dock; every setter writes both, and
// only the new dock is shown.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

class CostCanvas : public engine::Component {
public:
    engine::Handle<engine::Text> costText;
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Image> ring;
    engine::Handle<engine::SceneObject> level;
    engine::Handle<engine::SceneObject> coin;
    engine::Handle<engine::Text> messageText;
    engine::Handle<engine::SceneObject> oldDock;
    engine::Handle<engine::SceneObject> newDock;
    engine::Handle<engine::Text> newCostText;
    engine::Handle<engine::Text> newLevelText;
    engine::Handle<engine::Image> newRing;
    engine::Handle<engine::Image> newRingUnlock;
    engine::Handle<engine::Image> imgAd;
    engine::Handle<engine::SceneObject> newLevel;
    engine::Handle<engine::SceneObject> newCoin;
    engine::Handle<engine::Text> newMessageText;
    std::vector<engine::Handle<engine::SceneObject>> upgradeArrows;
    engine::Handle<engine::SceneObject> UnlockDock;
    engine::Handle<engine::SceneObject> UpgradeDock;

    void SetCost(int cost);
    // "等级" + level on both level labels, and the upgrade form of the dock.
    void SetLevel(int level);
    // "花费" on both level labels, and the unlock form of the dock.
    void SetUnlock();
    void SetLockedMessage(const std::string& s);
    void SetAdLockedMessage(const std::string& s);
    void EnterArea();
    void LeaveArea();
    void Show();
    void ShowAd();
    void Hide();
    void ShowLevel();
    void HideLevel();
    void Pulse() {}

    void OnCreate() override;
    void OnStart() override;

private:
    void SetArrows(bool on);
    void PlaceLevelLabels(bool raised);
    void SetRingsShown(bool on);
};
