// The ad wrappers: the kit may touch the time scale while its call runs; the game's value is put back after.
#include "flags/BrindlekitHelper.h"

#include "engine/core/World.h"
#include "platform/Services.h"

namespace {
// Wraps the kit's two ad calls in the same steps: remember the time scale, raise IsInAd, start the
// ad, then put the scale back once the kit call returns. With no current world the scale reads as
// 1 and restoring does nothing.
float CurrentTimeScale() {
    auto* world = engine::World::CurrentOrNull();
    return world ? world->timeScale() : 1.0f;
}
void RestoreTimeScale(float scale) {
    if (auto* world = engine::World::CurrentOrNull()) world->SetTimeScale(scale);
}
}  // namespace

void BrindlekitHelper::ShowUnPausedInterstitial(std::function<void()> onComplete, bool ignoreConditions,
                                                const std::string& interstitialType) {
    const float scale = CurrentTimeScale();
    // Raised before the call, because a kit that completes at once would otherwise have its
    // clearing of the flag overwritten.
    IsInAd = true;
    platform::Services::Instance().kit->ShowInterstitial(
        [onComplete = std::move(onComplete)] {
            IsInAd = false;
            if (onComplete) onComplete();
        },
        ignoreConditions, interstitialType);
    RestoreTimeScale(scale);
}

void BrindlekitHelper::ShowUnPausedRewardedVideo(std::function<void(bool)> onComplete,
                                                 const std::string& rewardedType) {
    const float scale = CurrentTimeScale();
    IsInAd = true;
    platform::Services::Instance().kit->ShowRewardedVideo(
        [onComplete = std::move(onComplete)](bool watched) {
            // Cleared before the caller's callback, so that code already sees the ad as over.
            IsInAd = false;
            if (onComplete) onComplete(watched);
        },
        rewardedType);
    RestoreTimeScale(scale);
}
