// Desktop publisher kit: delayed readiness, settings-driven answers, analytics written to the log.
#include "platform/DesktopPublisherKit.h"

#include "platform/CallLog.h"

#include "engine/core/Log.h"

#include <cmath>
#include <utility>

namespace platform {

DesktopPublisherKit::DesktopPublisherKit(DesktopKitSettings settings) : settings_(std::move(settings)) {
    untilReady_ = std::isfinite(settings_.initDelay) ? settings_.initDelay : 0.0f;
    if (untilReady_ <= 0.0f) core_.FinishInit();
}

SubscriptionId DesktopPublisherKit::SubscribeInitFinished(InitHandler handler) {
    return core_.Subscribe(std::move(handler));
}
void DesktopPublisherKit::UnsubscribeInitFinished(SubscriptionId id) { core_.Unsubscribe(id); }
bool DesktopPublisherKit::IsInitialized() const { return core_.IsInitialized(); }

bool DesktopPublisherKit::RemoteConfigInUse() { return settings_.remoteConfigInUse; }
std::string DesktopPublisherKit::Cohort() { return settings_.cohort; }

std::optional<RemoteRecord> DesktopPublisherKit::RemoteItem(const std::string& typeName) {
    auto it = settings_.remoteItems.find(typeName);
    if (it == settings_.remoteItems.end()) return std::nullopt;
    return it->second;
}

void DesktopPublisherKit::SetInterstitialConditions(const InterstitialConditions& c) {
    conditions_ = c;
    engine::Log::Info("kit: interstitial conditions " + ArgText(c.firstDelaySeconds) + ", " +
                      ArgText(c.betweenDelaySeconds) + ", " + ArgText(c.maxGamesBetween) + ", " +
                      ArgText(c.rewardedToInterstitialSeconds));
}

void DesktopPublisherKit::ShowInterstitial(InterstitialCompletion onComplete, bool, const std::string&) {
    if (onComplete) onComplete();
}

bool DesktopPublisherKit::InterstitialConditionsMet() { return settings_.interstitialConditionsMet; }
bool DesktopPublisherKit::InterstitialAvailable() { return settings_.interstitialAvailable; }

void DesktopPublisherKit::ShowRewardedVideo(RewardedCompletion onComplete, const std::string& placement) {
    core_.ShowRewarded(std::move(onComplete), placement);
}
bool DesktopPublisherKit::RewardedVideoAvailable(const std::string& placement) {
    return core_.RewardedAvailable(placement);
}
void DesktopPublisherKit::SetRewardedVideoRoute(RewardedVideoRoute route) { core_.SetRoute(std::move(route)); }

bool DesktopPublisherKit::IsPremium() { return settings_.premium; }
void DesktopPublisherKit::SetPremium(bool on) { settings_.premium = on; }
void DesktopPublisherKit::ShowBanner() {
    if (!settings_.premium) bannerRequested_ = true;
}

void DesktopPublisherKit::GameStarted(const std::string& levelNumber) {
    engine::Log::Info("kit: game started " + levelNumber);
}
void DesktopPublisherKit::GameFinished(bool levelComplete, int score, const std::string& levelNumber) {
    engine::Log::Info("kit: game finished " + levelNumber + " complete=" + ArgText(levelComplete) +
                      " score=" + ArgText(score));
}
void DesktopPublisherKit::CustomEvent(const CustomEventData& e) {
    engine::Log::Info("kit: event " + e.name + (e.properties.empty() ? "" : " " + ArgText(e.properties)) +
                      (e.publisherOnly ? " (publisher only)" : ""));
}
void DesktopPublisherKit::ResourceEvent(const ResourceEventData& e) {
    engine::Log::Info(std::string("kit: resource ") + ToString(e.flow) + " " + e.currency + " " +
                      ArgText(e.amount) + " " + e.itemType + "/" + e.itemId);
}
void DesktopPublisherKit::AnalyticsLog(const std::string& line) { engine::Log::Info("kit: " + line); }
void DesktopPublisherKit::ShowConsentSettings() { consentOpen_ = true; }

void DesktopPublisherKit::Update(float unscaledDt) {
    if (core_.IsInitialized()) return;
    if (std::isfinite(unscaledDt) && unscaledDt > 0.0f) untilReady_ -= unscaledDt;
    if (untilReady_ <= 0.0f) core_.FinishInit();
}

}  // namespace platform
