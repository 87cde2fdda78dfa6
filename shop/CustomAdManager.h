// Holds back the very first interstitial of a player's life until enough real time has been played.
#pragma once

#include <functional>

#include "engine/core/Component.h"

class CustomAdManager : public engine::Component {
public:
    static inline engine::Handle<CustomAdManager> Instance;
    static constexpr const char* Key = "hasShownFirstAd";
    static constexpr const char* InterstitialType = "customAdManager";

    bool hasShownFirstAd = false;
    // Real seconds counted since this run started while the first interstitial is still held back.
    float firstAdTimer = 0;
    float timeBeforeFirstAd = 120;

    // Held back (the completion is not called) until the first interstitial is allowed.
    void ShowInterstitial(std::function<void()> onComplete);
    void DisableCustomFirstAdTimer();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Allow();
};
