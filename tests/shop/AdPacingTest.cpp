// Ad pacing: the first interstitial of a player's life waits for two minutes of real play, the no-ads flag hides
// the no-ads offers, and the side button's flash.
#include "ShopFixture.h"

#include "engine/content/Content.h"
#include "shop/NoAdsManager.h"
#include "shop/NoAdsSideButton.h"
#include "shop/RemoveAdsDisabler.h"
#include "shop/ShopUI.h"

namespace {

// The tests count entries in the platform call log rather than trusting the guard's own state, so
// an interstitial counts as asked for only if the request reached the kit.
class AdPacingTest : public ShopTest {
protected:
    CustomAdManager* MakeGuard() {
        CustomAdManager* guard = world->CreateObject("CustomAdManager")->AddComponent<CustomAdManager>();
        Frames(1);
        return guard;
    }
    // Asks for the interstitial; true when the kit was asked and the completion ran.
    bool Ask(CustomAdManager* guard) {
        // The log keeps the requests of earlier calls, so only the growth from this count tells
        // whether this call got through. That lets one test call Ask several times.
        const int before = log->Count("ShowInterstitial");
        bool completed = false;
        // The completion captures a local by reference and the result is read on the next lines,
        // so it has to run before ShowInterstitial returns. A refused request must not run it at
        // all, which the EXPECT_EQ below checks for both outcomes.
        guard->ShowInterstitial([&] { completed = true; });
        const bool asked = log->Count("ShowInterstitial") > before;
        EXPECT_EQ(asked, completed);
        return asked;
    }
};

TEST_F(AdPacingTest, TheFirstInterstitialWaitsForTwoMinutesOfRealTimeEvenWhilePaused) {
    CustomAdManager* guard = MakeGuard();
    // At time scale 0 scaled time stands still, so the seconds below can only reach the guard's
    // timer as unscaled time.
    world->SetTimeScale(0);
    Seconds(119);
    {
        engine::Log::Capture capture;
        EXPECT_FALSE(Ask(guard));
        EXPECT_TRUE(capture.Contains("not enough time for first ad ever: 119"));
        EXPECT_TRUE(capture.Contains("/120"));
    }
    // A refusal must leave the stored flag alone. If it were set here, the next request would pass
    // without the wait.
    EXPECT_EQ(engine::Prefs::GetInt("hasShownFirstAd", 0), 0);
    // 119 + 1.5 = 120.5 s, just past the limit of 120.
    Seconds(1.5f);
    EXPECT_TRUE(Ask(guard));
    const platform::Call* call = log->Last("ShowInterstitial");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->args, (std::vector<std::string>{"false", "customAdManager"}));
    EXPECT_EQ(engine::Prefs::GetInt("hasShownFirstAd", 0), 1);
    // Allowed for good: the timer no longer matters.
    EXPECT_TRUE(Ask(guard));
}

TEST_F(AdPacingTest, ARestartCountsAgainFromZeroUntilTheFirstWasAllowedThenNeverWaits) {
    MakeGuard();
    Seconds(100);
    Restart();
    CustomAdManager* guard = MakeGuard();
    // MakeGuard has already run a frame, so the timer need not be exactly 0. The bound only has to
    // rule out the 100 s of the run before.
    EXPECT_LT(guard->firstAdTimer, 1.0f);
    // Both runs together make 130 s, yet the request is refused because this run has only 30. The
    // next 90 bring this run alone to 120.
    Seconds(30);
    EXPECT_FALSE(Ask(guard));
    Seconds(90);
    EXPECT_TRUE(Ask(guard));

    Restart();
    guard = MakeGuard();
    // The flag is stored in the prefs and survives the restart while the timer does not, so the
    // new guard may show at once.
    EXPECT_TRUE(guard->hasShownFirstAd);
    EXPECT_TRUE(Ask(guard));
}

TEST_F(AdPacingTest, DisablingTheTimerAllowsAtOnceAndASecondGuardStepsAside) {
    CustomAdManager* guard = MakeGuard();
    guard->DisableCustomFirstAdTimer();
    EXPECT_FLOAT_EQ(guard->timeBeforeFirstAd, 0.0f);
    EXPECT_EQ(engine::Prefs::GetInt("hasShownFirstAd", 0), 1);
    EXPECT_TRUE(Ask(guard));

    // A handle is used because the second guard is gone after the next frame: the handle then
    // tests false, where a raw pointer would dangle.
    engine::Handle<CustomAdManager> second(world->CreateObject("Another")->AddComponent<CustomAdManager>());
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(CustomAdManager::Instance.Get(), guard);
}

TEST_F(AdPacingTest, TheNoAdsFlagHidesEveryDisablerAndTheShopsNoAdsGroup) {
    for (bool bought : {false, true}) {
        SCOPED_TRACE(bought);
        // Clearing the prefs lets each pass start without the flag. The objects of the first pass
        // stay in the world, so the checks use the pointers made in this pass.
        engine::Prefs::DeleteAll();
        if (bought) NoAdsManager::RemoveAds();
        EXPECT_EQ(NoAdsManager::HasBoughtNoAds(), bought);
        engine::SceneObject* sideButton = world->CreateObject("NoAdsSide");
        sideButton->AddComponent<RemoveAdsDisabler>();
        engine::SceneObject* banner = world->CreateObject("NoAdsBanner");
        banner->AddComponent<RemoveAdsDisabler>();
        engine::SceneObject* shop = world->CreateObject("ShopUI");
        engine::SceneObject* noAds = world->CreateObject("NoAdsGroup", &shop->transform());
        // The group is assigned only after AddComponent has returned. Switching the shop off and
        // on then gives ShopUI an enable with the field already set.
        shop->AddComponent<ShopUI>()->noAdsGroup = noAds;
        // Content sets fields after creation: the first frame and each refresh apply the flag.
        shop->SetActive(false);
        shop->SetActive(true);
        Frames(1);
        EXPECT_EQ(sideButton->activeSelf(), !bought);
        EXPECT_EQ(banner->activeSelf(), !bought);
        EXPECT_EQ(noAds->activeSelf(), !bought);
    }
}

TEST_F(AdPacingTest, TheSideButtonPulsesThreeTimesInThreeSeconds) {
    engine::SceneObject* button = world->CreateObject("NoAds");
    button->transform().SetLocalPosition({5, 6, 0});
    auto* side = button->AddComponent<NoAdsSideButton>();
    Frames(1);
    EXPECT_EQ(side->startLocalPos, (engine::Vector3{5, 6, 0}));
    side->Flash();
    Frames(1);
    float peak = 0;
    int peaks = 0;
    bool rising = true;
    float last = 1;
    // 96 frames, 32 for each of the three pulses.
    for (int i = 0; i < 3 * 32; ++i) {
        Frames(1);
        const float x = button->transform().localScale().x;
        peak = std::max(peak, x);
        // A peak is counted at the first fall after a rise: 1.0, 1.2, 1.35, 1.2 counts once, at
        // the last value. Equal neighbours take neither branch, so a flat top is not counted
        // twice.
        if (rising && x < last) {
            ++peaks;
            rising = false;
        } else if (!rising && x > last) {
            rising = true;
        }
        last = x;
    }
    EXPECT_NEAR(peak, 1.35f, 0.01f);
    EXPECT_EQ(peaks, 3);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
    // A flash during a flash starts over from rest instead of stacking.
    side->Flash();
    // 0.75 s lands inside the first flash. If the second one took the scale of that moment as its
    // rest size, the button would not end at 1.0.
    Seconds(0.75f);
    side->Flash();
    Seconds(3.1f);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
}

}  // namespace
