// The ad flag and the time scale around ads requested through the kit.
#include "FlagsFixture.h"

namespace {

// A kit that freezes the game while its ad call runs, as a pausing ad network would.
class FreezingKit : public platform::ScriptedPublisherKit {
public:
    // The scale is frozen before the base class runs, since the completion may fire inside that
    // call. Nothing here restores it, so a correct scale afterwards must be the helper's work.
    void ShowInterstitial(platform::InterstitialCompletion done, bool ignore, const std::string& type) override {
        engine::World::Current().SetTimeScale(0);
        ScriptedPublisherKit::ShowInterstitial(std::move(done), ignore, type);
    }
    void ShowRewardedVideo(platform::RewardedCompletion done, const std::string& placement) override {
        engine::World::Current().SetTimeScale(0);
        ScriptedPublisherKit::ShowRewardedVideo(std::move(done), placement);
    }
};

TEST_F(FlagsTest, InterstitialSetsIsInAdUntilTheKitCompletes) {
    // Held timing keeps the completion back until ReleaseHeld, which makes the state during the ad
    // observable.
    kit->answers.interstitialTiming = platform::Timing::Held();
    int completions = 0;
    BrindlekitHelper::ShowUnPausedInterstitial([&] { ++completions; }, true, "playerTriggerStay");
    EXPECT_TRUE(BrindlekitHelper::IsInAd);
    EXPECT_EQ(completions, 0);
    ASSERT_NE(kit->Calls().Last("ShowInterstitial"), nullptr);
    EXPECT_EQ(kit->Calls().Last("ShowInterstitial")->ToString(), "ShowInterstitial(true, playerTriggerStay)");
    kit->ReleaseHeld();
    EXPECT_FALSE(BrindlekitHelper::IsInAd);
    EXPECT_EQ(completions, 1);
}

TEST_F(FlagsTest, InterstitialThatCompletesAtOnceLeavesNoAdFlag) {
    // The completion arrives inside the call, so the flag must be raised before the kit is asked;
    // raised afterwards, it would stay on. A null callback is accepted too.
    BrindlekitHelper::ShowUnPausedInterstitial(nullptr, false, "AdTimer");
    EXPECT_FALSE(BrindlekitHelper::IsInAd);
}

TEST_F(FlagsTest, SkippedRewardedVideoCompletesFalseAndClearsTheFlag) {
    kit->FinishInit();
    kit->ScriptRewarded(false, platform::Timing::AfterFrames(1));
    int calls = 0;
    // Starts as true so that the false check proves the callback delivered the result.
    bool result = true;
    BrindlekitHelper::ShowUnPausedRewardedVideo([&](bool ok) { ++calls, result = ok; }, "DailyRVButton");
    EXPECT_TRUE(BrindlekitHelper::IsInAd);
    // One kit update counts as the single frame the scripted answer waits for.
    kit->Update(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result);
    EXPECT_FALSE(BrindlekitHelper::IsInAd);
}

TEST_F(FlagsTest, WatchedRewardedVideoPassesSuccessOn) {
    kit->FinishInit();
    kit->ScriptRewarded(true);
    bool result = false;
    BrindlekitHelper::ShowUnPausedRewardedVideo([&](bool ok) { result = ok; }, "DailyRVButton");
    EXPECT_TRUE(result);
    EXPECT_FALSE(BrindlekitHelper::IsInAd);
}

// Sets up its own world and services instead of using the shared fixture, because the installed
// kit has to be the freezing one.
TEST(BrindlekitHelperTimeScale, TimeScaleIsWhatItWasBeforeTheCall) {
    engine::Prefs::ScopedStore store;
    engine::World world;
    auto kit = std::make_shared<FreezingKit>();
    platform::Services services;
    services.kit = kit;
    platform::Services::Install(services);
    kit->FinishInit();
    kit->ScriptRewarded(true);

    // Half speed tells restoring the earlier value apart from simply setting the scale back to 1.
    world.SetTimeScale(0.5f);
    BrindlekitHelper::ShowUnPausedInterstitial(nullptr, false, "unlockArea");
    EXPECT_FLOAT_EQ(world.timeScale(), 0.5f);
    BrindlekitHelper::ShowUnPausedRewardedVideo(nullptr, "DailyRVButton");
    EXPECT_FLOAT_EQ(world.timeScale(), 0.5f);
    EXPECT_FALSE(BrindlekitHelper::IsInAd);
    // Installed services are global, so they are reset to keep this kit away from later tests.
    platform::Services::Reset();
}

}  // namespace
