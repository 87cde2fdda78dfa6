// The ad and event service: placement requests to the channel SDK, interstitial pacing rules and channel events.
#include "channel/SDKManager.h"

#include <charconv>
#include <cmath>

#include "channel/AndroidManager.h"
#include "channel/OvelCanvas.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "flow/LevelManager.h"
#include "flow/PlayerProfile.h"
#include "platform/Services.h"
#include "shop/NoAdsManager.h"
#include "shop/RewardTips.h"
#include "util/TimerManager.h"

namespace {
// Looked up on every use, so nothing here holds on to a channel of its own.
platform::ChannelSdk& Channel() { return *platform::Services::Instance().channel; }

// Game time paces the timed interstitial; RealTime below serves the first-minute and the 15 s
// rules, which must not depend on the game's time scale. Both give 0 without a world.
float GameTime() {
    auto* world = engine::World::CurrentOrNull();
    return world ? static_cast<float>(world->time().time) : 0.0f;
}

float RealTime() {
    auto* world = engine::World::CurrentOrNull();
    return world ? static_cast<float>(world->time().realtimeSinceStartup) : 0.0f;
}

// A decimal number, surrounding blanks allowed; nothing for any other text.
std::optional<float> ParseNumber(const std::string& text) {
    // Only the ends are trimmed: " 30 " gives 30, while an empty or all-blank text gives nothing.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \t\r\n");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    float value = 0;
    const auto [ptr, ec] = engine::ParseNumber(begin, end, value);
    // The whole text must have been used: "30s" stops at the "s" and is refused instead of being
    // read as 30.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}
}  // namespace

void SDKManager::OnCreate() {
    if (Instance && Instance.Get() != this) {
        // The first manager lives for the process; a scene's own copy steps aside.
        world().Destroy(&sceneObject());
        return;
    }
    Instance = this;
    Init();
}

void SDKManager::OnDestroy() {
    // A discarded copy also ends up here and must not clear the handle of the manager that stays.
    if (Instance.Get() == this) Instance.Reset();
}

void SDKManager::Init() {
    platform::Services::Instance().kit->AnalyticsLog("@@## Analytic");
    engine::Log::Info("@@## SDKManager Init");
    world().KeepAcrossLoads(&sceneObject());
    InstallRewardedRoute();
    // Comes before the package mode can switch test mode on, because LoadingEvents sends nothing
    // in test mode.
    LoadingEvents();
    if (AndroidManager* android = AndroidManager::Instance()) {
        const PackageMode mode = android->PcgMode();
        if (mode == PackageMode::common || mode == PackageMode::sucai) {
            TestMode = true;
            // Added on each Init in these modes, on top of the gems the profile already holds.
            if (PlayerProfile* profile = PlayerProfile::Instance()) profile->AddGems(50000);
        }
    }
    // Having just watched this video suppresses this interstitial in ShowInterstitial. ShowVideo
    // records watch times only for videos that are keys here, so a new pair needs no other change.
    dicVideoInterstitialPairs[Vi_FreeDiamond] = Int_CloseShop;
    GetServerParam();
}

void SDKManager::InstallRewardedRoute() {
    // The kit refuses requests made before it is initialised (completing them with false) before they get here.
    platform::RewardedVideoRoute route;
    // Passes no second callback, so ShowVideo takes its success and failure path and the kit
    // receives a plain true or false. In test mode that is true at once, without an ad.
    route.show = [](const std::string& placement, platform::RewardedCompletion done) {
        ShowVideo(
            placement, [done] { done(true); }, [done] { done(false); }, nullptr);
    };
    route.isReady = [](const std::string& placement) { return IsAdReady(placement, true); };
    platform::Services::Instance().kit->SetRewardedVideoRoute(std::move(route));
}

void SDKManager::ResetForTests() {
    Instance.Reset();
    TestMode = false;
    // Lets the once-only loading and home events be sent again.
    trackLoading = false;
    trackHome = false;
    dicVideoInterstitialPairs.clear();
    dicVideoWatchTimes.clear();
    GamingIntIntervalTimes.reset();
    showGamingIntTimes = 0;
}

// ---- remote configuration

void SDKManager::GetServerParam() {
    engine::Log::Info("@@## GetServerParam");
    // Until an answer with a usable interval arrives, GamingIntIntervalTimes stays empty and both
    // timed-interstitial methods return at once.
    Channel().FetchGameConfig(&SDKManager::OnServerConfig);
}

void SDKManager::OnServerConfig(bool success) {
    engine::Log::Info(std::string("@@## Server Result ") + (success ? "True" : "False"));
    // A failed fetch leaves an interval from an earlier answer in force.
    if (!success) return;
    const std::string value = Channel().ConfigValue("jg");
    engine::Log::Info("@@## SetOnNewConfigFectched " + value);
    const std::optional<float> interval = ParseNumber(value);
    // An interval of 0 or less would open an interstitial every frame.
    if (!interval || !std::isfinite(*interval) || *interval <= 0) {
        engine::Log::Info("@@## jg '" + value + "' is not a positive number; no timed interstitial");
        return;
    }
    GamingIntIntervalTimes = *interval;
    // The count starts now: a restaurant loaded before the value came started none, and an uncounted interval
    // would open the first timed interstitial on the next frame. Loading the restaurant restarts it.
    showGamingIntTimes = GameTime() + *interval;
}

// ---- rewarded videos

bool SDKManager::IsAdReady(const std::string& type, bool customEvent) {
    // Matches ShowVideo, which grants the reward in test mode without opening an ad.
    if (TestMode) return true;
    const bool ready = Channel().IsAdLoaded(type);
    // Sent only for a ready ad and only when the caller asks for it, so other checks leave the
    // statistics alone.
    if (ready && customEvent) CustomVideoEvents("ad_video_ready", type);
    return ready;
}

// A second callback takes over success completely: callbackSucc and the RewardTips popup are then
// skipped, and the caller learns through its argument whether another play is offered.
// callbackFail works the same with or without it.
void SDKManager::ShowVideo(const std::string& type, std::function<void()> callbackSucc,
                           std::function<void()> callbackFail, std::function<void(bool)> secondCallback) {
    if (TestMode) {
        // Test mode reports success with no further play on offer. It never calls callbackFail and
        // records no watch time.
        if (secondCallback) {
            secondCallback(false);
            return;
        }
        if (callbackSucc) callbackSucc();
        if (RewardTips* tips = RewardTips::Ins.Get()) tips->Show(false, type);
        return;
    }
    // The callbacks move into the completion, which owns them and does not depend on this call's
    // arguments when the answer comes.
    Channel().OpenAd(type, [type, callbackSucc = std::move(callbackSucc), callbackFail = std::move(callbackFail),
                            secondCallback = std::move(secondCallback)](platform::AdResult result) {
        if (result.code == platform::AdResult::Success) {
            if (secondCallback) {
                secondCallback(result.playAgain);
            } else {
                if (callbackSucc) callbackSucc();
                if (RewardTips* tips = RewardTips::Ins.Get()) tips->Show(result.playAgain, type);
            }
            // Stamped in real time once the reward callbacks have run; the showByNoVideo check in
            // ShowInterstitial reads it.
            if (dicVideoInterstitialPairs.count(type)) dicVideoWatchTimes[type] = RealTime();
            return;
        }
        // Every result other than success counts as failure, but only the two codes below also put
        // up a tip; the rest pass without a message.
        if (callbackFail) callbackFail();
        if (result.code == platform::AdResult::Failed) OvelCanvas::ShowTips("广告加载失败");
        else if (result.code == platform::AdResult::NotLoaded) OvelCanvas::ShowTips("广告未加载");
    });
}

// ---- interstitials

void SDKManager::ShowInterstitial(const std::string& type, bool isOppo, float delayTime, bool showByNoVideo,
                                  bool pause) {
    // Each early return from here on drops the request for good; nothing is queued for later.
    if (TestMode || type.empty()) return;
    // No-ads is a purchase: it must change what the player sees. Rewarded videos are asked for and stay.
    if (NoAdsManager::HasBoughtNoAds()) return;
    // No interstitial in the first minute of the first level.
    if (LevelManager::Instance && LevelManager::Instance->LevelNumber() <= 0 && RealTime() < 60.0f) return;
    // Paired call sites: the "oppo" channel takes the request made as a panel opens, the others the one made as
    // it closes, so every channel sees one interstitial per panel.
    const bool onOppo = Channel().ChannelName() == "oppo";
    // The exit popup, for example, passes false, so its request is dropped on "oppo" and goes on
    // elsewhere.
    if (isOppo != onOppo) return;

    // Game time stops before the ad opens and recovers on any result, so a failed ad cannot leave
    // the game frozen. This path ignores both delayTime and showByNoVideo.
    if (pause) {
        if (TimerManager* timers = TimerManager::Instance()) timers->ChangeTimeScale(0);
        Channel().OpenAd(type, [](platform::AdResult) {
            if (TimerManager* timers = TimerManager::Instance()) timers->RecoveryTimeScale();
        });
        return;
    }

    if (showByNoVideo) {
        // The map runs from video to interstitial, so the pair is found by its value. With the
        // shop pair, closing the shop 10 s after the video ended shows nothing, while 16 s after,
        // or with no video watched, the interstitial goes ahead.
        for (const auto& [video, interstitial] : dicVideoInterstitialPairs) {
            if (interstitial != type) continue;
            auto watched = dicVideoWatchTimes.find(video);
            if (watched != dicVideoWatchTimes.end() && RealTime() - watched->second <= 15.0f) return;
            break;  // only the first video paired with this interstitial counts
        }
    }

    TimerManager* timers = TimerManager::Instance();
    // Without a timer manager the delay is given up rather than the ad.
    if (delayTime <= 0 || !timers) {
        Channel().OpenAd(type, {});
        return;
    }
    // The name is copied because the call runs after this method has returned. The rules above are
    // checked now, not again when the delay ends.
    timers->AddDelayInvoke(delayTime, [type] { Channel().OpenAd(type, {}); });
}

void SDKManager::StartCountGamingInterstitialTimes() {
    if (!GamingIntIntervalTimes) return;
    // At game time 40 with an interval of 90 the earliest timed interstitial is at 130. Calling
    // this again pushes it back.
    showGamingIntTimes = GameTime() + *GamingIntIntervalTimes;
}

void SDKManager::ShowInterstitialByServerTimes(const std::string& type) {
    if (!GamingIntIntervalTimes || NoAdsManager::HasBoughtNoAds()) return;
    // Calls before the due time do nothing, so this can be polled every frame.
    if (GameTime() < showGamingIntTimes) return;
    Channel().OpenAd(type, {});
    // Restarted with the request, whatever becomes of the ad; otherwise the next call would ask
    // again at once.
    showGamingIntTimes = GameTime() + *GamingIntIntervalTimes;
}

// ---- banner, native ad, mini-video

void SDKManager::ShowBanner() {
    if (TestMode || NoAdsManager::HasBoughtNoAds()) return;
    Channel().OpenAd("banner", {});
}

void SDKManager::HideBanner() {
    // Unlike ShowBanner this does not ask about no-ads, so a banner already up at the purchase can
    // still be closed.
    if (TestMode) return;
    Channel().CloseAd("banner");
}

void SDKManager::OpenNativeAd(const platform::ScreenRect& rect) {
    if (TestMode) return;
    Channel().OpenAdInRect("load_msg", rect);
}

void SDKManager::HideNativeAd() {
    if (TestMode) return;
    // Must name the same placement as OpenNativeAd, or the ad that was opened would stay.
    Channel().CloseAd("load_msg");
}

void SDKManager::OpenMiniVideo(const platform::ScreenRect& rect) {
    if (TestMode) return;
    engine::Log::Info("@@## open mini_video");
    // The channel holds the open until the mini-video has loaded.
    Channel().OpenAdInRect("mini_video", rect);
}

void SDKManager::HideMiniVideo() {
    if (TestMode) return;
    engine::Log::Info("@@## close mini_video");
    Channel().CloseAd("mini_video");
}

// ---- events

void SDKManager::StartLevelEvents(const std::string& level) {
    if (TestMode) return;
    // Start and finish share the prefix, so level "3" is reported as "L_3" by both.
    Channel().LevelStart("L_" + level);
}

void SDKManager::FinishLevelEvents(const std::string& level) {
    if (TestMode) return;
    Channel().LevelFinish("L_" + level, "");
}

void SDKManager::CustomStartLevel(int level) {
    if (TestMode) return;
    Channel().CustomEvent("self_Start", {{"level", std::to_string(level)}, {"start", "1"}});
}

void SDKManager::CustomFinishLevel(int level, float times) {
    if (TestMode) return;
    // Whole seconds, with the fraction cut off and not rounded: 12.9 is sent as "12".
    Channel().CustomEvent("self_InGame", {{"level", std::to_string(level)},
                                          {"time", std::to_string(static_cast<long long>(std::trunc(times)))}});
}

void SDKManager::CustomEvents(const std::string& eventId, const platform::EventProperties& properties) {
    if (TestMode) return;
    Channel().CustomEvent(eventId, properties);
}

void SDKManager::CustomVideoEvents(const std::string& eventId, const std::string& label) {
    if (TestMode) return;
    Channel().CustomEvent(eventId, {{"label", label}});
}

void SDKManager::LoadingEvents() {
    // Returning in test mode leaves trackLoading unset, so the event can still go out once test
    // mode is off. HomeEvents follows the same rule.
    if (TestMode || trackLoading) return;
    trackLoading = true;
    Channel().CustomEvent("app_loading_show", {});
}

void SDKManager::HomeEvents() {
    if (TestMode || trackHome) return;
    trackHome = true;
    Channel().CustomEvent("app_home_show", {});
}

// ---- channel information and dialogs

std::string SDKManager::GetChannel() { return Channel().ChannelName(); }

// Names must match exactly, including case; an empty list matches no channel.
bool SDKManager::EqualChannel(const std::vector<std::string>& channels) {
    const std::string name = GetChannel();
    for (const auto& c : channels)
        if (c == name) return true;
    return false;
}

// PopupExitGame::Show asks this first; where it is true, OpenExit takes the place of the game's
// own popup.
bool SDKManager::IsSuppportExit() { return Channel().SupportsExitDialog(); }
void SDKManager::OpenExit() { Channel().OpenExitDialog(); }
void SDKManager::ShowOppoCenter() { Channel().OpenMoreGames(); }
void SDKManager::OpenPrivacy() { Channel().OpenPrivacyPolicy(); }
void SDKManager::OpenUserAgree() { Channel().OpenUserAgreement(); }
