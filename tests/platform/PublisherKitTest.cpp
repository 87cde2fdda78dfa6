// Publisher kit contract, run against both kits: init-finished subscription rules and rewarded routing.
#include "platform/DesktopPublisherKit.h"
#include "platform/ScriptedPublisherKit.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::PublisherKit;
using platform::RewardedCompletion;
using platform::RewardedVideoRoute;
using testing::ElementsAre;

// Each kit starts not ready; MakeReady is whatever finishes its initialisation.
struct DesktopKitMaker {
    // A delay above zero is what makes this kit start unready; with 0 it would be initialised on
    // construction.
    static std::unique_ptr<PublisherKit> Make() {
        platform::DesktopKitSettings s;
        s.initDelay = 0.5f;
        return std::make_unique<platform::DesktopPublisherKit>(s);
    }
    // One update as long as the whole delay finishes the wait. Calling it again is allowed and
    // must not announce readiness twice.
    static void MakeReady(PublisherKit& kit) { kit.Update(0.5f); }
};
struct ScriptedKitMaker {
    static std::unique_ptr<PublisherKit> Make() { return std::make_unique<platform::ScriptedPublisherKit>(); }
    // The downcast is valid because the kit passed in comes from this maker's own Make.
    static void MakeReady(PublisherKit& kit) { static_cast<platform::ScriptedPublisherKit&>(kit).FinishInit(); }
};

template <class Maker>
class KitContract : public testing::Test {
protected:
    // A new kit for each test, so subscriptions, routes and the premium flag do not carry over.
    std::unique_ptr<PublisherKit> kit = Maker::Make();
    std::vector<std::string> calls;
    // Declared after the kit, so capturing starts once the kit is built and stops before the kit
    // is destroyed.
    engine::Log::Capture log;
    void MakeReady() { Maker::MakeReady(*kit); }
};
using Kits = testing::Types<DesktopKitMaker, ScriptedKitMaker>;
// Each TYPED_TEST below is instantiated once per maker, so a rule stated there binds both kits.
TYPED_TEST_SUITE(KitContract, Kits);

TYPED_TEST(KitContract, HandlersRunOnceWhenReadyAndAtOnceWhenSubscribedLate) {
    // The fixture is a base class that depends on the type parameter, so its members are found
    // only through this->.
    auto& kit = *this->kit;
    auto& calls = this->calls;
    kit.SubscribeInitFinished([&] { calls.push_back("early"); });
    const auto dropped = kit.SubscribeInitFinished([&] { calls.push_back("dropped"); });
    // Cancelled before the kit is ready, so this handler must not appear in any later list.
    kit.UnsubscribeInitFinished(dropped);
    EXPECT_FALSE(kit.IsInitialized());
    EXPECT_TRUE(calls.empty());

    this->MakeReady();
    ASSERT_TRUE(kit.IsInitialized());
    EXPECT_THAT(calls, ElementsAre("early"));

    // The kit is ready, so the handler runs inside the subscribe call, before the id is returned.
    // A caller must have its state in place before subscribing.
    const auto late = kit.SubscribeInitFinished([&] { calls.push_back("late"); });
    EXPECT_THAT(calls, ElementsAre("early", "late"));
    kit.UnsubscribeInitFinished(late);  // already spent: harmless

    // Nothing fires a second time, however the kit is pumped or re-finished.
    kit.Update(10.0f);
    this->MakeReady();
    EXPECT_THAT(calls, ElementsAre("early", "late"));
}

// Traces a dispatch that edits its own list. The first handler removes itself, cancels victim
// before its turn, and adds a handler that runs at once because the kit already counts as ready.
// That entry therefore lands before "last", which must still get its turn.
TYPED_TEST(KitContract, UnsubscribingAndSubscribingDuringDispatchIsSafe) {
    auto& kit = *this->kit;
    auto& calls = this->calls;
    // Declared ahead of the handlers, which capture them by reference. The ids are filled in when
    // each subscribe call returns, and the handlers first run in MakeReady, so they see the final
    // values.
    platform::SubscriptionId self = 0, victim = 0;
    self = kit.SubscribeInitFinished([&] {
        calls.push_back("self");
        kit.UnsubscribeInitFinished(self);
        kit.UnsubscribeInitFinished(victim);
        kit.SubscribeInitFinished([&] { calls.push_back("added during dispatch"); });
    });
    victim = kit.SubscribeInitFinished([&] { calls.push_back("victim"); });
    kit.SubscribeInitFinished([&] { calls.push_back("last"); });

    this->MakeReady();
    EXPECT_THAT(calls, ElementsAre("self", "added during dispatch", "last"));
}

TYPED_TEST(KitContract, EarlyRewardedRequestCompletesFalseAndLogs) {
    auto& kit = *this->kit;
    int routed = 0;
    // This route would answer true, so a false result can only come from the kit itself.
    kit.SetRewardedVideoRoute({[&](const std::string&, RewardedCompletion done) {
                                   ++routed;
                                   done(true);
                               },
                               [](const std::string&) { return true; }});
    std::vector<bool> results;
    kit.ShowRewardedVideo([&](bool watched) { results.push_back(watched); }, "shop_mfzs");
    // The request is answered during the call and is not queued for later. A caller waiting for
    // the completion is released at once.
    EXPECT_THAT(results, ElementsAre(false));
    EXPECT_EQ(routed, 0);
    EXPECT_TRUE(this->log.Contains("Mediation adapter not initialized yet"));
    // The route's own availability check returns true, but before initialisation the kit must not
    // pass that on.
    EXPECT_FALSE(kit.RewardedVideoAvailable("shop_mfzs"));

    this->MakeReady();
    // The route set before initialisation is still in place and needs no second registration.
    kit.ShowRewardedVideo([&](bool watched) { results.push_back(watched); }, "shop_mfzs");
    EXPECT_THAT(results, ElementsAre(false, true));
    EXPECT_TRUE(kit.RewardedVideoAvailable("shop_mfzs"));
}

// The kit hands the route a completion that passes on the first answer, ignores later ones, and
// answers false if its last copy is destroyed unused. The caller therefore gets one result
// whatever the route does.
TYPED_TEST(KitContract, RewardedCompletionRunsExactlyOnceWhateverTheRouteDoes) {
    auto& kit = *this->kit;
    this->MakeReady();
    struct Case {
        const char* name;
        // Takes the completion by value, so a route that ignores it lets its copy die, which is
        // what the "dropped unanswered" case relies on.
        std::function<void(RewardedCompletion)> route;
        std::vector<bool> expected;
    };
    const std::vector<Case> cases = {
        {"watched", [](RewardedCompletion done) { done(true); }, {true}},
        {"skipped", [](RewardedCompletion done) { done(false); }, {false}},
        {"answered twice", [](RewardedCompletion done) { done(true); done(false); }, {true}},
        {"dropped unanswered", [](RewardedCompletion) {}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda refers to this iteration's case, so it must be used before the loop moves on.
        // The route is replaced on each pass and again below, before the next request. The
        // availability function may be left null.
        kit.SetRewardedVideoRoute({[&](const std::string&, RewardedCompletion done) { c.route(done); }, nullptr});
        std::vector<bool> results;
        kit.ShowRewardedVideo([&](bool watched) { results.push_back(watched); }, "box_mfzs");
        EXPECT_EQ(results, c.expected);
    }
    // A completion kept for later answers once, later; its copies dying afterwards add nothing.
    RewardedCompletion kept;
    std::vector<bool> late;
    // Copying the completion out keeps it alive after the route returns, so returning without an
    // answer does not count as dropping it.
    kit.SetRewardedVideoRoute({[&](const std::string&, RewardedCompletion done) { kept = done; }, nullptr});
    kit.ShowRewardedVideo([&](bool watched) { late.push_back(watched); }, "box_mfzs");
    EXPECT_TRUE(late.empty());
    kept(true);
    // Releases the stored copy after it has answered. Were the false answer sent for a spent
    // completion too, late would hold true, false.
    kept = nullptr;
    EXPECT_THAT(late, ElementsAre(true));
    // Only the "answered twice" case calls a completion a second time; dropping one is not logged
    // as a repeat.
    EXPECT_EQ(this->log.Count("called again"), 1);
}

// Being ready is not enough: with no route set, the request still gets its one answer, false, and
// the placement is reported as unavailable.
TYPED_TEST(KitContract, RewardedWithoutRouteCompletesFalseAndIsUnavailable) {
    auto& kit = *this->kit;
    this->MakeReady();
    std::vector<bool> results;
    kit.ShowRewardedVideo([&](bool watched) { results.push_back(watched); }, "gift_mfzs");
    EXPECT_THAT(results, ElementsAre(false));
    EXPECT_FALSE(kit.RewardedVideoAvailable("gift_mfzs"));
}

// Everything here nests in the first ShowRewardedVideo: route a answers, its completion clears the
// route and asks for b, and b gets false because no route is left. The kit must not hold state
// across the completion that a nested request would upset.
TYPED_TEST(KitContract, CompletionMayIssueTheNextRequestAndReplaceTheRoute) {
    auto& kit = *this->kit;
    this->MakeReady();
    std::vector<std::string> calls;
    kit.SetRewardedVideoRoute({[&](const std::string& p, RewardedCompletion done) {
                                   calls.push_back("route " + p);
                                   done(true);
                               },
                               nullptr});
    kit.ShowRewardedVideo(
        [&](bool) {
            calls.push_back("first done");
            // Runs while the old route is still on the call stack, inside its done(true), so
            // replacing the route must not disturb the call in progress.
            kit.SetRewardedVideoRoute({});
            kit.ShowRewardedVideo([&](bool w) { calls.push_back(std::string("second ") + (w ? "true" : "false")); },
                                  "b");
        },
        "a");
    EXPECT_THAT(calls, ElementsAre("route a", "first done", "second false"));
}

// Game flow continues from the completion, so a premium player's request must still complete even
// though premium is set. Both values of the flag argument are tried, and both completions arrive
// without an Update.
TYPED_TEST(KitContract, InterstitialCompletesEvenWhenPremium) {
    auto& kit = *this->kit;
    this->MakeReady();
    kit.SetPremium(true);
    EXPECT_TRUE(kit.IsPremium());
    int done = 0;
    kit.ShowInterstitial([&] { ++done; }, false, "playerTriggerStay");
    kit.ShowInterstitial([&] { ++done; }, true, "customAdManager");
    EXPECT_EQ(done, 2);
}

// The clock adds up only usable frame times: 0.3 + 0.2 reaches the 0.5 s delay. Had the -5
// counted, the total would end at -4.5; had the NaN counted, the sum would stay NaN and no
// comparison with the delay would succeed.
TEST(DesktopPublisherKit, BecomesReadyAfterItsDelayInRealTime) {
    platform::DesktopKitSettings s;
    s.initDelay = 0.5f;
    platform::DesktopPublisherKit kit(s);
    int ready = 0;
    kit.SubscribeInitFinished([&] { ++ready; });
    kit.Update(0.3f);
    kit.Update(-5.0f);  // a bad frame time counts nothing
    kit.Update(std::nanf(""));
    EXPECT_EQ(ready, 0);
    kit.Update(0.2f);
    EXPECT_EQ(ready, 1);

    s.initDelay = 0.0f;
    platform::DesktopPublisherKit immediate(s);
    // A delay of zero needs no Update: the kit is ready when its constructor returns.
    EXPECT_TRUE(immediate.IsInitialized());
}

// The desktop kit has no backend here, so its answers are whatever the settings held when it was
// built.
TEST(DesktopPublisherKit, AnswersFromSettings) {
    platform::DesktopKitSettings s;
    s.initDelay = 0.0f;
    s.cohort = "AdFreqMoon";
    s.remoteConfigInUse = true;
    s.interstitialAvailable = true;
    platform::RemoteRecord record;
    record.Set("ABTestGAName", "Desk");
    // Records are looked up by item name first and by field name second. An unknown item gives an
    // empty result, which callers must test before dereferencing.
    s.remoteItems["ABTestRemoteConfig"] = record;
    platform::DesktopPublisherKit kit(s);

    EXPECT_EQ(kit.Cohort(), "AdFreqMoon");
    EXPECT_TRUE(kit.RemoteConfigInUse());
    EXPECT_TRUE(kit.InterstitialAvailable());
    // Availability and the conditions are separate answers; setting the first to true leaves the
    // second false.
    EXPECT_FALSE(kit.InterstitialConditionsMet());
    ASSERT_TRUE(kit.RemoteItem("ABTestRemoteConfig"));
    EXPECT_EQ(kit.RemoteItem("ABTestRemoteConfig")->Get<std::string>("ABTestGAName", "Default"), "Desk");
    EXPECT_FALSE(kit.RemoteItem("Other"));

    kit.SetInterstitialConditions({90, 60, 5, -1});
    ASSERT_TRUE(kit.Conditions());
    // The values are kept and handed back unchanged, including the negative one.
    EXPECT_EQ(*kit.Conditions(), (platform::InterstitialConditions{90, 60, 5, -1}));
    kit.SetPremium(true);
    kit.ShowBanner();
    // Under premium a banner call leaves no request behind.
    EXPECT_FALSE(kit.BannerRequested());
}

// Queries such as Cohort are recorded along with commands, in one list, so order across both kinds
// can be checked. FinishInit drives the double and leaves no line. Completions are not part of a
// line, which shows just the plain arguments.
TEST(ScriptedPublisherKit, RecordsEveryCallInOrderWithArguments) {
    platform::ScriptedPublisherKit kit;
    kit.answers.cohort = "Stars";
    kit.FinishInit();
    kit.SetInterstitialConditions({120, 90, 5, -1});
    EXPECT_EQ(kit.Cohort(), "Stars");
    // A null completion is accepted here and for the rewarded request below; there is simply
    // nobody to answer.
    kit.ShowInterstitial(nullptr, false, "unlockArea");
    kit.GameStarted("3");
    kit.GameFinished(true, 42, "3");
    kit.CustomEvent({.name = "OpenShop", .properties = {{"source", "ShopButton"}}, .publisherOnly = true});
    kit.ResourceEvent({platform::ResourceFlow::Sink, "Gems", 25, "Booster", "Magnet"});
    kit.AnalyticsLog("@@## Analytic");
    kit.ShowRewardedVideo(nullptr, "DailyRVButton");
    EXPECT_THAT(kit.Calls().Lines(),
                ElementsAre("SetInterstitialConditions(120, 90, 5, -1)", "Cohort()",
                            "ShowInterstitial(false, unlockArea)", "GameStarted(3)", "GameFinished(true, 42, 3)",
                            "CustomEvent(OpenShop, {source=ShopButton}, true)",
                            "ResourceEvent(Sink, Gems, 25, Booster, Magnet)", "AnalyticsLog(@@## Analytic)",
                            "ShowRewardedVideo(DailyRVButton)"));
}

// Both requests are made before any frame passes, then finish separately: the interstitial on the
// second Update, the rewarded one only when released by hand.
TEST(ScriptedPublisherKit, CompletionTimingIsScripted) {
    platform::ScriptedPublisherKit kit;
    kit.FinishInit();
    std::vector<std::string> done;

    kit.answers.interstitialTiming = platform::Timing::AfterFrames(2);
    kit.ShowInterstitial([&] { done.push_back("interstitial"); }, false, "AdTimer");
    // The result is scripted along with its timing, and has to be set before the request that uses
    // it.
    kit.ScriptRewarded(true, platform::Timing::Held());
    kit.ShowRewardedVideo([&](bool w) { done.push_back(w ? "watched" : "not watched"); }, "double_mfzs");

    // First of two frames. The count is in Update calls, so nothing may complete yet.
    kit.Update(0.033f);
    EXPECT_TRUE(done.empty());
    kit.Update(0.033f);
    EXPECT_THAT(done, ElementsAre("interstitial"));
    EXPECT_EQ(kit.PendingCompletions(), 1u);
    // Returns how many held completions it ran; here it delivers the scripted true, seen as
    // "watched".
    EXPECT_EQ(kit.ReleaseHeld(), 1);
    EXPECT_THAT(done, ElementsAre("interstitial", "watched"));
}

}  // namespace
