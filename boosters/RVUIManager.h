// The booster offer panel: shown when the cook steps on a pad; grants the booster for free the first time, for a
// rewarded video, or for 25 gems; also the list of countdown rows of running boosters.
#pragma once

#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class Booster;
class BoosterTimerUI;
class TextLabel;
namespace engine {
class RawImage;
}

class RVUIManager : public engine::Component {
public:
    static inline engine::Handle<RVUIManager> Instance;
    static constexpr int GemPrice = 25;

    // The panel root; a RectTransform slides it and a CanvasGroup on it blocks input while it moves in.
    engine::Handle<engine::SceneObject> popup;
    engine::Handle<TextLabel> titleText;
    engine::Handle<TextLabel> descriptionText;
    engine::Handle<TextLabel> imgDescText;
    engine::Handle<engine::SceneObject> rvButton;
    engine::Handle<engine::SceneObject> rvButton2;
    engine::Handle<engine::SceneObject> firstTimeGroup;
    engine::Handle<engine::SceneObject> defaultGroup;
    engine::Handle<engine::RawImage> rawImg;
    engine::Handle<engine::SceneObject> timersParent;
    engine::TemplateRef timerPrefab;
    std::vector<engine::Handle<BoosterTimerUI>> boosterTimerUIs;
    // The booster on offer; a second ShowUI replaces it.
    engine::Handle<Booster> booster;

    void ShowUI(Booster* b);
    void HideUI(bool destroyBooster);
    // The rewarded placement of the booster on offer; empty for a name without one.
    std::string GetAdType() const;
    static std::string AdTypeFor(const std::string& boosterName);
    static std::string FreeUseKey(const std::string& boosterName) { return "hasUsedBooster-" + boosterName; }
    void BuyFree();
    void BuyWithGems();
    void ShowRV();
    void HandleRVReward(bool shouldReward);
    void CloseRV();
    void ClickClose();
    void ReportTimer(float t, const std::string& title);

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void MovePanelIn();
    void MovePanelOut();
    void SendEvent(const std::string& name);
    static void Give(Booster* b);
};
