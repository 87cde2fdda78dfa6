// The first-ad guard: real time counts up until the first interstitial, which is then allowed for good.
#include "shop/CustomAdManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "flags/BrindlekitHelper.h"

namespace {
// Short and readable in the log line: no trailing zeros.
std::string Seconds(float s) {
    // to_string writes six decimals: 120 becomes "120.000000", then "120.", then "120". The point
    // stops the loop, so zeros of the whole number stay.
    std::string text = std::to_string(s);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}
}  // namespace

void CustomAdManager::OnCreate() {
    // A later copy removes itself and leaves the first one, with its running timer, in charge.
    if (Instance && Instance.Get() != this) {
        world().Destroy(&sceneObject());
        return;
    }
    Instance = this;
    world().KeepAcrossLoads(&sceneObject());
    hasShownFirstAd = engine::Prefs::GetInt(Key, 0) == 1;
}

void CustomAdManager::OnStart() {
    if (Instance.Get() == this) hasShownFirstAd = hasShownFirstAd || engine::Prefs::GetInt(Key, 0) == 1;
}

void CustomAdManager::OnDestroy() {
    // A discarded copy also ends here and must not clear the keeper's handle.
    if (Instance.Get() == this) Instance.Reset();
}

void CustomAdManager::OnUpdate() {
    // Unscaled time keeps counting while the game's time is slowed or stopped.
    if (!hasShownFirstAd) firstAdTimer += world().time().unscaledDeltaTime;
}

void CustomAdManager::Allow() {
    hasShownFirstAd = true;
    engine::Prefs::SetInt(Key, 1);
}

void CustomAdManager::ShowInterstitial(std::function<void()> onComplete) {
    // At the default of 120, a timer of 119.9 holds the ad back and 120 lets it through.
    if (!hasShownFirstAd && firstAdTimer < timeBeforeFirstAd) {
        engine::Log::Info("not enough time for first ad ever: " + Seconds(firstAdTimer) + "/" +
                          Seconds(timeBeforeFirstAd));
        return;
    }
    // Saved before the request, so later calls skip the wait whatever becomes of this ad.
    Allow();
    BrindlekitHelper::ShowUnPausedInterstitial(std::move(onComplete), false, InterstitialType);
}

void CustomAdManager::DisableCustomFirstAdTimer() {
    if (hasShownFirstAd) return;
    Allow();
    timeBeforeFirstAd = 0;
}
