// Scene-load reactions and the pay-in counter's pair of interstitials.
#include "FlowFixture.h"
#include "engine/core/Log.h"

namespace {

// Checks how Global reacts to scene loads and counts pay-ins, mostly by counting calls on the
// scripted channel. Boot loads a scene that holds the Global object, which moves to the persistent
// scene and so sees later loads. The pay-in counter is static and works without that object, as
// the first test shows.
class GlobalTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        for (const char* name : {"SampleScene", "TownScene", "MapScene 1"})
            world.RegisterScene(name, [](engine::World&, engine::Scene&) { return engine::LoadResult{}; });
        world.RegisterScene("Boot", [](engine::World& w, engine::Scene&) {
            w.CreateObject("Global")->AddComponent<Global>();
            return engine::LoadResult{};
        });
    }
    void Boot() {
        ASSERT_TRUE(world.LoadSceneNow("Boot").ok);
        Frame();
    }
    void Load(const char* name) {
        ASSERT_TRUE(world.LoadSceneNow(name).ok);
        Frame();
    }
    int Opens(const std::string& placement) {
        int n = 0;
        for (const auto& c : services.channel->Calls().Calls())
            if (c.name == "OpenAd" && !c.args.empty() && c.args[0] == placement) ++n;
        return n;
    }
};

TEST_F(GlobalTest, EveryThirdPayInRequestsOneInterstitialPerChannel) {
    for (const char* channel : {"oppo", "vivo"}) {
        SCOPED_TRACE(channel);
        services.channel->answers.channelName = channel;
        // The log and the counter are both cleared for each channel, so the second pass does not
        // inherit calls from the first.
        services.channel->Calls().Clear();
        Global::ResetGameUpgradeOrUnlockTimes();
        Global::AddGameUpgradeOrUnlockTimes();
        Global::AddGameUpgradeOrUnlockTimes();
        EXPECT_EQ(Opens("level_win"), 0);
        Global::AddGameUpgradeOrUnlockTimes();
        // Both variants were requested; the channel filter lets exactly one through on each channel.
        EXPECT_EQ(services.channel->Calls().Count("ChannelName"), 2);
        EXPECT_EQ(Opens("level_win"), 1);
        // The third pay-in returns the counter to 0, so the fourth starts a new group at 1.
        EXPECT_EQ(Global::GameUpgradeOrUnlockTimes, 0);
        Global::AddGameUpgradeOrUnlockTimes();
        EXPECT_EQ(Global::GameUpgradeOrUnlockTimes, 1);
    }
}

TEST_F(GlobalTest, ArrivingInTheTownResetsTheCounterAndSendsHomeOnce) {
    Boot();
    Global::AddGameUpgradeOrUnlockTimes();
    Global::AddGameUpgradeOrUnlockTimes();
    Load("TownScene");
    // Two pay-ins were pending; without the reset on arrival, the next one would be the third and
    // ask for an ad.
    EXPECT_EQ(Global::GameUpgradeOrUnlockTimes, 0);
    Global::AddGameUpgradeOrUnlockTimes();
    EXPECT_EQ(Global::GameUpgradeOrUnlockTimes, 1);
    Load("SampleScene");
    // The second arrival in the town must not send the event again.
    Load("TownScene");
    EXPECT_EQ(services.channel->Calls().Count("CustomEvent"), 1);
    EXPECT_EQ(services.channel->Calls().Last("CustomEvent")->ToString(), "CustomEvent(app_home_show, {})");
}

TEST_F(GlobalTest, SceneLoadsLogShowTheBannerOnceAndHideTheMiniVideoTwice) {
    engine::Log::Capture log;
    Boot();
    EXPECT_TRUE(log.Contains("@@## SceneName"));
    EXPECT_TRUE(log.Contains("@@## SceneName: Boot"));
    EXPECT_EQ(Opens("banner"), 1);
    auto* global = world.FindFirst<Global>();
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->sceneObject().scene(), world.persistentScene());

    world.Advance(1.0f);  // the boot scene's own second hide
    services.channel->Calls().Clear();
    Load("SampleScene");
    EXPECT_TRUE(log.Contains("@@## SceneName: SampleScene"));
    EXPECT_TRUE(global->showGamingInterstitial);
    EXPECT_EQ(services.channel->Calls().Count("CloseAd"), 1);
    // Added to the frame already stepped by Load, this passes the half-second delay of the second
    // hide.
    world.Advance(0.5f);
    EXPECT_EQ(services.channel->Calls().Count("CloseAd"), 2);
    // The boot request was cleared from the log, so 0 means that this load did not ask for the
    // banner again.
    EXPECT_EQ(Opens("banner"), 0);

    Load("MapScene 1");
    EXPECT_FALSE(global->showGamingInterstitial);
}

TEST_F(GlobalTest, TimedInterstitialRunsOnlyInTheRestaurantAndOnlyWithAServerInterval) {
    Boot();
    Load("SampleScene");
    world.Advance(50.0f);
    EXPECT_EQ(Opens("level_win"), 0);  // no "jg" value: never

    // The interval is set before the restaurant is loaded again, so the new visit starts with it.
    // The 44 seconds plus one frame stay short of 45, and 2 more pass it.
    SDKManager::GamingIntIntervalTimes = 45.0f;
    Load("SampleScene");
    world.Advance(44.0f);
    EXPECT_EQ(Opens("level_win"), 0);
    world.Advance(2.0f);
    EXPECT_EQ(Opens("level_win"), 1);
    Load("TownScene");
    // This is more than two further intervals, so an unchanged count shows that leaving the
    // restaurant stops the timed requests.
    world.Advance(100.0f);
    EXPECT_EQ(Opens("level_win"), 1);
}

}  // namespace
