// The level-complete screen: plain or rewarded continue, gems, the walk out and the town.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class LevelCompleteArea;

class CompleteLevel : public engine::Component {
public:
    engine::Handle<engine::SceneObject> levelCompletePopup;
    engine::Handle<engine::SceneObject> bgImage;
    engine::Handle<engine::SceneObject> rewardBtn;

    CompleteLevel();
    CompleteLevel(const CompleteLevel& o);

    // The plain continue button passes 1; a watched video continues with 3.
    void Continue(int multiplier);
    void RewardedContinue();
    void Next();

    void OnCreate() override;
    void OnEnable() override;

private:
    void RegisterCalls();
    void ShowGemsFlying(int gems);
    void FadeOut() {}
    LevelCompleteArea* Area() const;

    bool continued_ = false;
};
