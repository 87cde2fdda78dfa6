// The pop-up that confirms a reward right after a rewarded video, and grants the channel's play-again bonus.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
class Image;
class RectTransform;
struct Sprite;
}  // namespace engine
class TextLabel;

// What the tip says for one placement, and the bonus it grants on a play-again.
struct AdTypeExtraRewardData {
    std::string adType;
    bool isGem = false;
    int count = 0;
    std::string des;
    // Icons fly even without a bonus.
    bool hasAnim = false;

    static void Fields(engine::FieldList<AdTypeExtraRewardData>& f);
};

class RewardTips : public engine::Component {
public:
    static inline engine::Handle<RewardTips> Ins;
    static constexpr float AutoCloseSeconds = 2.0f;
    static constexpr int AnimationIcons = 20;
    static constexpr float IconSize = 100;
    static constexpr float CircleSize = 200;

    engine::Handle<engine::SceneObject> objNormal;
    engine::Handle<engine::SceneObject> objBonus;
    engine::Handle<engine::SceneObject> popup;
    engine::Handle<TextLabel> txtDes;
    // Index 0: the normal amount; index 1: the bonus amount.
    std::vector<engine::Handle<TextLabel>> txtNums;
    std::vector<engine::Handle<engine::Image>> imgType;
    std::shared_ptr<const engine::Sprite> spGem;
    std::shared_ptr<const engine::Sprite> spGold;
    engine::Handle<engine::Button> btnClose;
    std::vector<AdTypeExtraRewardData> adTypeDatas;
    // Where reward icons fly from; index 1 is preferred.
    std::vector<engine::Handle<engine::RectTransform>> animOriginal;
    engine::Handle<engine::RectTransform> animCoinTarget;
    engine::Handle<engine::RectTransform> animGemTarget;

    // Every Show request, with or without a record for its placement (what the ad service asked for last).
    int showCount = 0;
    bool lastHasBonus = false;
    std::string lastAdType;
    // The icon flights started, and the last one's ends and currency.
    int animationsPlayed = 0;
    engine::Handle<engine::RectTransform> lastAnimationFrom;
    engine::Handle<engine::RectTransform> lastAnimationTo;
    bool lastAnimationGem = false;

    // A placement without a record shows nothing and grants nothing.
    void Show(bool hasBonus, const std::string& adType);
    // Grants nothing: the caller has already added the reward.
    void Show(bool hasBonus, bool isGem, int count, int bonusCount);
    void Hide();
    void PlayGemsAnimation(engine::RectTransform* destination, int amount, bool useGem);
    bool IsOpen() const;
    // Whether closing brings the channel's mini-video back (it was showing when the tip opened).
    bool WillRestoreMiniVideo() const { return hasMiniVideo; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Open();
    void StartAutoClose();
    void StopAutoClose();
    engine::Routine AutoClose();
    void SetNumber(size_t index, int value, bool isGem);
    void ShowLabel(size_t index, bool on);

    engine::RoutineId autoClose{};
    bool hasMiniVideo = false;
};
