// The game's single way to the channel SDK: rewarded videos, interstitials, banner, native ads, events, dialogs.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "platform/ChannelSdk.h"

// All state is process-wide; the component only publishes Instance and runs Init once per process.
class SDKManager : public engine::Component {
public:
    // Interstitial placements.
    static constexpr const char* Int_Gaming = "level_win";
    static constexpr const char* Int_BackToTown = "restart_game";
    static constexpr const char* Int_CloseChance = "level_fail";
    static constexpr const char* Int_SingleCoins = "game_fail";
    static constexpr const char* Int_SettleSingle = "game_win";
    static constexpr const char* Int_DailyReward = "activity_fail";
    static constexpr const char* Int_CloseShop = "activity_win";
    static constexpr const char* Int_ChangeSkin = "level_up";
    // Rewarded-video placements.
    static constexpr const char* Vi_FreeBuild = "fast_mfzs";
    static constexpr const char* Vi_Cheese = "skin_mfzs";
    static constexpr const char* Vi_DoubleEarnings = "double_mfzs";
    static constexpr const char* Vi_UpgradeCooker = "dj_mfzs";
    static constexpr const char* Vi_UnlimitStack = "buff_mfzs";
    static constexpr const char* Vi_Free50Coins = "gift_mfzs";
    static constexpr const char* Vi_TripleCoins = "box_mfzs";
    static constexpr const char* Vi_SettleTriple = "mission_mfzs";
    static constexpr const char* Vi_FreeDiamond = "shop_mfzs";
    static constexpr const char* Vi_UpgradeTips = "level_win_mfzs";
    static constexpr const char* Vi_GetInheritCoins = "level_up_mfzs";
    static constexpr const char* Vi_Magnet = "home_mfzs";

    static inline engine::Handle<SDKManager> Instance;
    // No ad or channel event is requested while set, and every rewarded video counts as watched at once.
    static inline bool TestMode = false;
    static inline bool trackLoading = false;
    static inline bool trackHome = false;
    // Rewarded placement -> the interstitial that must not follow it within 15 s.
    static inline std::map<std::string, std::string> dicVideoInterstitialPairs;
    // Rewarded placement -> real seconds since start of its last successful view (paired placements only).
    static inline std::map<std::string, float> dicVideoWatchTimes;
    // Seconds between timed in-game interstitials, from the channel's remote value "jg".
    static inline std::optional<float> GamingIntIntervalTimes;
    // Game time at which the next timed in-game interstitial may show.
    static inline float showGamingIntTimes = 0;

    // Rewarded videos. Any callback may be empty; with a secondCallback it alone is called.
    static bool IsAdReady(const std::string& type, bool customEvent);
    static void ShowVideo(const std::string& type, std::function<void()> callbackSucc,
                          std::function<void()> callbackFail, std::function<void(bool)> secondCallback);

    // Interstitials.
    static void ShowInterstitial(const std::string& type, bool isOppo, float delayTime, bool showByNoVideo,
                                 bool pause);
    static void StartCountGamingInterstitialTimes();
    static void ShowInterstitialByServerTimes(const std::string& type);

    // Banner, native ad and mini-video.
    static void ShowBanner();
    static void HideBanner();
    static void OpenNativeAd(const platform::ScreenRect& rect);
    static void HideNativeAd();
    static void OpenMiniVideo(const platform::ScreenRect& rect);
    static void HideMiniVideo();

    // Channel analytics.
    static void StartLevelEvents(const std::string& level);
    static void FinishLevelEvents(const std::string& level);
    static void CustomStartLevel(int level);
    static void CustomFinishLevel(int level, float times);
    static void CustomEvents(const std::string& eventId, const platform::EventProperties& properties);
    static void CustomVideoEvents(const std::string& eventId, const std::string& label);
    static void LoadingEvents();
    static void HomeEvents();

    // Channel information and the channel's own dialogs; test mode does not touch these.
    static std::string GetChannel();
    static bool EqualChannel(const std::vector<std::string>& channels);
    static bool IsSuppportExit();
    static void OpenExit();
    static void ShowOppoCenter();
    static void OpenPrivacy();
    static void OpenUserAgree();
    static void GetServerParam();

    // Process-wide state back to launch values.
    static void ResetForTests();

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Init();
    static void InstallRewardedRoute();
    static void OnServerConfig(bool success);
};
