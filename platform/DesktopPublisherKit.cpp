// Desktop publisher kit: delayed readiness, settings-driven answers, analytics written to the log.
#include "platform/DesktopPublisherKit.h"

#include "platform/CallLog.h"

#include "engine/core/Log.h"

#include <cmath>
#include <utility>

namespace platform {

// Counts down a start delay, completes initialization when it runs out, and stands in for the
// remote side with log lines and plain flags. The constructor starts the countdown and Update
// drains it, so without Update calls a positive delay never ends. A non-finite delay counts as
// zero, and a delay of zero or less finishes initialization in the constructor.
DesktopPublisherKit::DesktopPublisherKit(DesktopKitSettings settings)
    : KitCore(settings_), settings_(std::move(settings)) {
    untilReady_ = std::isfinite(settings_.initDelay) ? settings_.initDelay : 0.0f;
    if (untilReady_ <= 0.0f) FinishInit();
}

void DesktopPublisherKit::SetInterstitialConditions(const InterstitialConditions& c) {
    conditions_ = c;
    engine::Log::Info("kit: interstitial conditions " + ArgText(c.firstDelaySeconds) + ", " +
                      ArgText(c.betweenDelaySeconds) + ", " + ArgText(c.maxGamesBetween) + ", " +
                      ArgText(c.rewardedToInterstitialSeconds));
}

// The callback runs before this call returns, so the caller must finish its own setup first. The
// stored conditions are not consulted.
void DesktopPublisherKit::ShowInterstitial(InterstitialCompletion onComplete, bool, const std::string&) {
    if (onComplete) onComplete();
}

void DesktopPublisherKit::ShowBanner() {
    // With premium set the request is dropped, so BannerRequested stays false.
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
    if (IsInitialized()) return;
    // A NaN step would make the countdown NaN, which never compares as <= 0, so readiness would
    // never come. With 0.5 left and steps of 0.2, the third call finishes.
    if (std::isfinite(unscaledDt) && unscaledDt > 0.0f) untilReady_ -= unscaledDt;
    if (untilReady_ <= 0.0f) FinishInit();
}

}  // namespace platform
