// The process-wide services of the shipped game: start-up settings, haptics across launches, the timer service
// across scene changes and the timed interstitial paced by the channel's "jg" value.
#include "tests/scenarios/Scenario.h"

#include <map>
#include <memory>
#include <string>

#include "channel/SDKManager.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PreferenceStore.h"
#include "ui/HapticManager.h"
#include "util/TimerManager.h"

namespace {

// Boots the whole game headless and checks its long-lived services from outside, through the
// services object, the static managers and the preferences file. The two helpers turn service
// state into yes-or-no answers, so they can be asserted directly or polled by RunUntil. Two tests
// run a table of cases inside one body. Each pass there tears the game down and clears the data
// folder path, so that the next Start begins with a new store. Start has to come before any
// helper, since both read through the running game.
class ServicesScenario : public Scenario {
protected:
    bool ShakesOnAPulse() {
        HapticManager::HapticMedium();
        return game->services().haptics->IsShaking();
    }
    bool TimedInterstitialUp() const {
        const auto& modal = game->services().channel->ModalAd();
        return modal && modal->placement == SDKManager::Int_Gaming;
    }
};

TEST_F(ServicesScenario, AFreshInstallIsMarkedPlayedWithHapticsOffAndTheKitBanner) {
    Start();
    Seconds(5);
    EXPECT_TRUE(game->services().kit->BannerRequested());
    EXPECT_FALSE(ShakesOnAPulse());
    // The game must be stopped before the file is opened, so that the check sees what shutdown
    // left on disk and not values in memory.
    Stop();
    // Read back from the file, as the next launch will.
    engine::PreferenceStore store(dataDir / engine::DataDirectory::kPrefsFileName);
    // The fallbacks are the opposite of the expected values (0 where 1 is expected, 1 where 0 is),
    // so a key that was never written fails the check instead of passing by default.
    EXPECT_EQ(store.GetInt("hasPlayed", 0), 1);
    EXPECT_EQ(store.GetInt("haptic", 1), 0);
}

TEST_F(ServicesScenario, ABoughtNoAdsFlagTurnsTheKitsPremiumOnAtLaunch) {
    Boot boot;
    boot.ints = {{"boughtNoAds", 1}, {"hasPlayed", 1}};
    Start(boot);
    EXPECT_TRUE(game->services().kit->IsPremium());
    EXPECT_FALSE(game->services().kit->BannerRequested()) << "a premium kit shows no banner";
}

TEST_F(ServicesScenario, TheStoredHapticsSwitchHoldsOnEveryLaunch) {
    struct Case {
        const char* what;
        std::map<std::string, int> stored;
        bool restartFirst;
        bool shakes;
    };
    const Case cases[] = {
        {"a new install, launched again", {}, true, false},
        {"a returning player who switched haptics off", {{"hasPlayed", 1}, {"haptic", 0}}, false, false},
        {"a returning player with haptics on", {{"hasPlayed", 1}, {"haptic", 1}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot boot;
        boot.ints = c.stored;
        Start(boot);
        // An empty boot writes nothing over the store, so this second launch runs purely on what
        // the first one saved.
        if (c.restartFirst) Restart();
        Seconds(1);
        EXPECT_EQ(ShakesOnAPulse(), c.shakes);
        // Called by hand to end this case's game; the test framework calls it once more after the
        // body. Clearing the path afterwards keeps one case's stored switch from reaching the
        // next.
        TearDown();
        dataDir.clear();
    }
}

TEST_F(ServicesScenario, PendingTimerCallsOutliveTheSceneTheyWereMadeIn) {
    Start();
    TimerManager* timers = TimerManager::Instance();
    ASSERT_NE(timers, nullptr);
    // The restaurant's own repeating calls (the shop button's check) come and go with it.
    const int restaurantLoops = timers->LoopCount();
    // The counters are shared and captured by value because the timer service holds the callbacks
    // and may still run them after this body's locals are gone.
    auto fired = std::make_shared<int>(0);
    auto ticks = std::make_shared<int>(0);
    timers->AddDelayInvoke(1.0f, [fired] { ++*fired; });
    timers->AddLoopInvoke(0, 0.5f, {[ticks] { ++*ticks; }});
    // Three frames are 0.1 s, so the one-second call is still pending when the scene changes.
    Frames(3);
    const int ticksBefore = *ticks;

    world().LoadScene("TownScene");
    Seconds(2);
    ASSERT_EQ(world().activeSceneName(), "TownScene");
    EXPECT_EQ(*fired, 1) << "the one-shot call was dropped with the restaurant";
    // Two seconds hold four half-second periods; asking for three leaves room for the frames spent
    // changing scenes.
    EXPECT_GE(*ticks, ticksBefore + 3) << "the repeating call stopped with the restaurant";
    EXPECT_EQ(TimerManager::Instance(), timers);

    world().LoadScene("SampleScene");
    Seconds(1);
    EXPECT_EQ(TimerManager::Instance(), timers) << "the restaurant's own timer service took over";
    // The reloaded restaurant registers its own loops once more, and the extra one is this test's
    // loop, still alive after two scene changes.
    EXPECT_EQ(timers->LoopCount(), restaurantLoops + 1);
}

TEST_F(ServicesScenario, TheFirstTimedInterstitialComesOneIntervalAfterTheRestaurantAndTheValueAreBothThere) {
    struct Case {
        const char* what;
        const char* fetchDelay;
        bool arrivesInTheRestaurant;
    };
    const Case cases[] = {
        {"the value is there before the restaurant loads", "--channel.configFetchDelay=0.2", false},
        {"the value arrives after the restaurant has loaded", "--channel.configFetchDelay=4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot boot;
        boot.flags = {"--channel.config.jg=10", c.fetchDelay, "--channel.interstitialSeconds=1"};
        Start(boot);
        const double loaded = world().time().time;
        // Guards the premise of the case: with a 0.2 s delay the value must already be there when
        // Start returns, with 4 s it must not.
        ASSERT_EQ(SDKManager::GamingIntIntervalTimes.has_value(), !c.arrivesInTheRestaurant);
        ASSERT_TRUE(RunUntil([] { return SDKManager::GamingIntIntervalTimes.has_value(); }, 10));
        // The interval counts from whichever came last, the restaurant or the value.
        const double from = c.arrivesInTheRestaurant ? world().time().time : loaded;
        ASSERT_TRUE(RunUntil([this] { return TimedInterstitialUp(); }, 20));
        EXPECT_NEAR(world().time().time - from, 10, 0.15);
        // And every interval after that.
        const double first = world().time().time;
        // Waits for the first ad to close; otherwise the next wait would return at once on the
        // same ad.
        ASSERT_TRUE(RunUntil([this] { return !TimedInterstitialUp(); }, 5));
        ASSERT_TRUE(RunUntil([this] { return TimedInterstitialUp(); }, 20));
        // Measured from one appearance to the next. The ad itself lasts 1 s, so an interval
        // counted from its closing would give about 11 and miss the 0.15 s tolerance.
        EXPECT_NEAR(world().time().time - first, 10, 0.15);
        TearDown();
        dataDir.clear();
    }
}

}  // namespace
