// The permanent double-earnings button: 180 s of double coins for a rewarded video, hidden while they run.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class BoostButton : public engine::Component {
public:
    static constexpr float BoostTime = 180;

    // Shown and hidden by this component; put it on an object other than the one carrying this component.
    engine::Handle<engine::SceneObject> buttonGO;

    void WatchRV();
    void HandleRVReward(bool success);
    bool hasAd() const { return hasAd_; }

    void OnStart() override;
    void OnUpdate() override;

private:
    void Boost();
    void ShowButton(bool on);

    bool hasAd_ = false;
};
