// The game's single way to the channel SDK: interstitials, banner, mini-video and channel events.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"

class SDKManager : public engine::Component {
public:
    static constexpr const char* Int_Gaming = "level_win";

    static inline engine::Handle<SDKManager> Instance;
    // No ad or channel event is requested while set.
    static inline bool TestMode = false;
    static inline bool trackHome = false;
    // Seconds between timed in-game interstitials, from the channel's remote value "jg".
    static inline std::optional<float> GamingIntIntervalTimes;
    static inline float showGamingIntTimes = 0;

    static void HomeEvents();
    static void StartCountGamingInterstitialTimes();
    static void ShowInterstitialByServerTimes(const std::string& type);
    static void ShowInterstitial(const std::string& type, bool isOppo, float delayTime, bool showByNoVideo,
                                 bool pause);
    static void FinishLevelEvents(const std::string& level);
    static void CustomFinishLevel(int level, float times);
    static void ShowBanner();
    static void HideMiniVideo();

    // Process-wide state back to launch values.
    static void ResetForTests();

    void OnCreate() override;

private:
    engine::Routine OpenAfter(std::string type, float delay);
};
