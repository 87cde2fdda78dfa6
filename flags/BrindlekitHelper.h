// Ads through the publisher kit that leave the game's time scale as it was and flag that an ad is on screen.
#pragma once

#include <functional>
#include <string>

class BrindlekitHelper {
public:
    // Set from the request until the kit completes it; interaction and camera panning wait while it is set.
    static inline bool IsInAd = false;

    static void ShowUnPausedInterstitial(std::function<void()> onComplete, bool ignoreConditions,
                                         const std::string& interstitialType);
    static void ShowUnPausedRewardedVideo(std::function<void(bool)> onComplete, const std::string& rewardedType);
};
