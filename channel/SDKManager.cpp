// The channel service's first operations: enough for scene flow, level finish and the pay-in interstitials.
#include "channel/SDKManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/Services.h"

namespace {
platform::ChannelSdk& Channel() { return *platform::Services::Instance().channel; }
float GameTime() {
    auto* world = engine::World::CurrentOrNull();
    return world ? static_cast<float>(world->time().time) : 0.0f;
}
}  // namespace

void SDKManager::OnCreate() {
    Instance = this;
    engine::Log::Info("@@## SDKManager Init");
    world().KeepAcrossLoads(&sceneObject());
}

void SDKManager::ResetForTests() {
    Instance.Reset();
    TestMode = false;
    trackHome = false;
    GamingIntIntervalTimes.reset();
    showGamingIntTimes = 0;
}

void SDKManager::HomeEvents() {
    if (TestMode || trackHome) return;
    trackHome = true;
    Channel().CustomEvent("app_home_show", {});
}

void SDKManager::StartCountGamingInterstitialTimes() {
    if (!GamingIntIntervalTimes) return;
    showGamingIntTimes = GameTime() + *GamingIntIntervalTimes;
}

void SDKManager::ShowInterstitialByServerTimes(const std::string& type) {
    if (!GamingIntIntervalTimes) return;
    if (GameTime() < showGamingIntTimes) return;
    Channel().OpenAd(type, {});
    showGamingIntTimes = GameTime() + *GamingIntIntervalTimes;
}

void SDKManager::ShowInterstitial(const std::string& type, bool isOppo, float delayTime, bool /*showByNoVideo*/,
                                  bool /*pause*/) {
    if (TestMode || type.empty()) return;
    // Paired call sites: the "oppo" channel takes the request made as a panel opens, the others the one made as
    // it closes, so every channel sees one interstitial per panel.
    const bool onOppo = Channel().ChannelName() == "oppo";
    if (isOppo != onOppo) return;
    if (delayTime > 0 && Instance && Instance->sceneObject().activeInHierarchy()) {
        Instance->StartRoutine(Instance->OpenAfter(type, delayTime));
        return;
    }
    Channel().OpenAd(type, {});
}

engine::Routine SDKManager::OpenAfter(std::string type, float delay) {
    co_await engine::WaitForSeconds(delay);
    Channel().OpenAd(type, {});
}

void SDKManager::FinishLevelEvents(const std::string& level) {
    if (TestMode) return;
    Channel().LevelFinish("L_" + level, "");
}

void SDKManager::CustomFinishLevel(int level, float times) {
    if (TestMode) return;
    Channel().CustomEvent("self_InGame", {{"level", std::to_string(level)},
                                          {"time", std::to_string(static_cast<long long>(std::trunc(times)))}});
}

void SDKManager::ShowBanner() {
    if (TestMode) return;
    Channel().OpenAd("banner", {});
}

void SDKManager::HideMiniVideo() {
    if (TestMode) return;
    engine::Log::Info("@@## close mini_video");
    Channel().CloseAd("mini_video");
}
