// Scripted publisher kit for tests: call records, scripted answers, scripted completion timing.
#include "platform/ScriptedPublisherKit.h"

#include <utility>

namespace platform {

// Logs the service calls made on it instead of doing real ad or analytics work. Interstitial and
// rewarded completions go through deferred_ with their scripted timing, and those that wait for
// frames run when Update pumps it. Interstitial conditions are stored only for the test to read
// back. A log given to the constructor puts this kit's calls in one sequence with those of other
// doubles sharing it.
ScriptedPublisherKit::ScriptedPublisherKit(std::shared_ptr<CallLog> log)
    : KitCore(answers), log_(log ? std::move(log) : std::make_shared<CallLog>()) {}

void ScriptedPublisherKit::ScriptRewarded(bool watched, Timing timing, bool ready) {
    // The route goes through the recorded entry point, so the test sees it like the ad service's.
    RewardedVideoRoute route;
    // Requests already posted keep the `watched` they were made with, even if another route is
    // installed afterwards. The captured `this` means the route must not outlive the kit.
    route.show = [this, watched, timing](const std::string&, RewardedCompletion done) {
        deferred_.Post(timing, [done, watched] { done(watched); });
    };
    route.isReady = [ready](const std::string&) { return ready; };
    SetRewardedVideoRoute(std::move(route));
}

void ScriptedPublisherKit::SetInterstitialConditions(const InterstitialConditions& c) {
    Record("SetInterstitialConditions", {ArgText(c.firstDelaySeconds), ArgText(c.betweenDelaySeconds),
                                         ArgText(c.maxGamesBetween), ArgText(c.rewardedToInterstitialSeconds)});
    conditions_ = c;
}
void ScriptedPublisherKit::ShowInterstitial(InterstitialCompletion onComplete, bool ignoreConditions,
                                            const std::string& interstitialType) {
    Record("ShowInterstitial", {ArgText(ignoreConditions), interstitialType});
    // The call is already logged, but without a completion there is nothing to queue.
    if (!onComplete) return;
    // Neither ignoreConditions nor conditions_ holds the completion back; its timing comes from
    // the answers alone.
    deferred_.Post(answers.interstitialTiming, std::move(onComplete));
}

void ScriptedPublisherKit::ShowBanner() { Record("ShowBanner"); }

void ScriptedPublisherKit::GameStarted(const std::string& levelNumber) { Record("GameStarted", {levelNumber}); }
void ScriptedPublisherKit::GameFinished(bool levelComplete, int score, const std::string& levelNumber) {
    Record("GameFinished", {ArgText(levelComplete), ArgText(score), levelNumber});
}
void ScriptedPublisherKit::CustomEvent(const CustomEventData& e) {
    Record("CustomEvent", {e.name, ArgText(e.properties), ArgText(e.publisherOnly)});
}
void ScriptedPublisherKit::ResourceEvent(const ResourceEventData& e) {
    Record("ResourceEvent", {ToString(e.flow), e.currency, ArgText(e.amount), e.itemType, e.itemId});
}
void ScriptedPublisherKit::AnalyticsLog(const std::string& line) { Record("AnalyticsLog", {line}); }
void ScriptedPublisherKit::ShowConsentSettings() { Record("ShowConsentSettings"); }

void ScriptedPublisherKit::Update(float unscaledDt) { deferred_.Update(unscaledDt); }

}  // namespace platform
