// The ad service's first operations: channel pairing, test mode, delays and once-per-process events.
#include <gtest/gtest.h>

#include <memory>

#include "channel/OvelCanvas.h"
#include "channel/SDKManager.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "platform/ScriptedChannelSdk.h"
#include "platform/Services.h"

namespace {

class SDKManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDKManager::ResetForTests();
        channel = std::make_shared<platform::ScriptedChannelSdk>();
        platform::Services s;
        s.channel = channel;
        platform::Services::Install(s);
    }
    void TearDown() override {
        platform::Services::Reset();
        SDKManager::ResetForTests();
    }
    int Opens(const std::string& placement) {
        int n = 0;
        for (const auto& c : channel->Calls().Calls())
            if (c.name == "OpenAd" && c.args[0] == placement) ++n;
        return n;
    }

    engine::Prefs::ScopedStore store;
    engine::World world;
    std::shared_ptr<platform::ScriptedChannelSdk> channel;
};

TEST_F(SDKManagerTest, EachChannelTakesOneSideOfAPairedRequest) {
    for (const char* name : {"oppo", "vivo"}) {
        SCOPED_TRACE(name);
        channel->answers.channelName = name;
        channel->Calls().Clear();
        const bool onOppo = std::string(name) == "oppo";
        SDKManager::ShowInterstitial("game_fail", !onOppo, 0, false, false);
        EXPECT_EQ(Opens("game_fail"), 0);
        SDKManager::ShowInterstitial("game_fail", onOppo, 0, false, false);
        EXPECT_EQ(Opens("game_fail"), 1);
    }
}

TEST_F(SDKManagerTest, DelayedInterstitialOpensAfterItsDelayInGameTime) {
    world.CreateObject("SDK")->AddComponent<SDKManager>();
    SDKManager::ShowInterstitial("game_fail", false, 0.5f, false, false);
    world.Advance(0.4f);
    EXPECT_EQ(Opens("game_fail"), 0);
    world.Advance(0.2f);
    EXPECT_EQ(Opens("game_fail"), 1);
}

TEST_F(SDKManagerTest, TestModeAndEmptyPlacementRequestNothing) {
    SDKManager::ShowInterstitial("", false, 0, false, false);
    SDKManager::TestMode = true;
    SDKManager::ShowInterstitial("game_fail", false, 0, false, false);
    SDKManager::HomeEvents();
    SDKManager::FinishLevelEvents("3");
    OvelCanvas::ShowBanner();
    EXPECT_EQ(channel->Calls().Count("OpenAd"), 0);
    EXPECT_EQ(channel->Calls().Count("CustomEvent"), 0);
    EXPECT_EQ(channel->Calls().Count("LevelFinish"), 0);
}

TEST_F(SDKManagerTest, HomeEventIsSentOncePerProcessAndLevelEventsCarryTheirText) {
    SDKManager::HomeEvents();
    SDKManager::HomeEvents();
    EXPECT_EQ(channel->Calls().Count("CustomEvent"), 1);
    SDKManager::FinishLevelEvents("3");
    EXPECT_EQ(channel->Calls().Last("LevelFinish")->ToString(), "LevelFinish(L_3, )");
    SDKManager::CustomFinishLevel(3, 1800.0f);
    EXPECT_EQ(channel->Calls().Last("CustomEvent")->ToString(), "CustomEvent(self_InGame, {level=3, time=1800})");
    SDKManager::CustomFinishLevel(3, 12.99f);
    EXPECT_EQ(channel->Calls().Last("CustomEvent")->ToString(), "CustomEvent(self_InGame, {level=3, time=12})");
}

TEST_F(SDKManagerTest, HidingTheMiniVideoClosesItAndClearsTheFlag) {
    OvelCanvas::IsShowingMiniVideo = true;
    OvelCanvas::HideMiniVideo();
    EXPECT_FALSE(OvelCanvas::IsShowingMiniVideo);
    EXPECT_EQ(channel->Calls().Last("CloseAd")->ToString(), "CloseAd(mini_video)");
}

}  // namespace
