// Interstitial rules of the ad service: the conditions in their order, delays in game time, the pause, the timer.
#include <cmath>

#include "ChannelFixture.h"
#include "engine/core/Log.h"
#include "util/TimerManager.h"

namespace {

using InterstitialTest = ChannelTest;

// Each condition stops the request before the later ones are asked: the channel name is the third test, so a
// request stopped by the first two never asks for it.
TEST_F(InterstitialTest, ConditionsAreTestedInOrder) {
    struct Case {
        const char* name;
        bool testMode;
        std::string type;
        int storedLevel;  // -1: no level manager
        float realSecondsFirst;
        bool isOppo;
        int expectedChannelQueries;
        int expectedOpens;
    };
    // The two expected counts tell where a request stopped. 0 queries means that it ended before
    // the channel name was asked; 1 query with 0 opens, as in the oppo row, means that the name
    // itself ruled it out. The level 0 rows differ only in elapsed time: 0 s is inside the first
    // minute, 61 s is past it.
    const Case cases[] = {
        {"test mode", true, "game_fail", -1, 0, false, 0, 0},
        {"empty placement", false, "", -1, 0, false, 0, 0},
        {"first minute of level 0", false, "game_fail", 0, 0, false, 0, 0},
        {"level 0 after the first minute", false, "game_fail", 0, 61, false, 1, 1},
        {"level 1 in the first minute", false, "game_fail", 1, 0, false, 1, 1},
        {"oppo variant on another channel", false, "game_fail", -1, 0, true, 1, 0},
        {"no level manager", false, "game_fail", -1, 0, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The outcome depends on elapsed time and on whether a level manager exists, so each row
        // starts with reset statics and a new world.
        ResetChannelStatics();
        world = std::make_unique<engine::World>();
        if (c.storedLevel >= 0) {
            // Stored before the component is added, so the level is already there whenever the
            // manager reads it.
            engine::Prefs::SetInt("levelNumber", c.storedLevel);
            world->CreateObject("LevelManager")->AddComponent<LevelManager>();
        }
        if (c.realSecondsFirst > 0) world->Advance(c.realSecondsFirst);
        // Cleared after the setup, so only the request itself is counted.
        log->Clear();
        SDKManager::TestMode = c.testMode;
        // With no delay and no pause the ad opens within this call, so no frames are needed before
        // the checks.
        SDKManager::ShowInterstitial(c.type, c.isOppo, 0, false, false);
        EXPECT_EQ(log->Count("ChannelName"), c.expectedChannelQueries);
        EXPECT_EQ(Opens(c.type), c.expectedOpens);
    }
}

TEST_F(InterstitialTest, EachChannelTakesOneSideOfAPairedRequest) {
    for (const char* name : {"oppo", "vivo"}) {
        SCOPED_TRACE(name);
        channel->answers.channelName = name;
        log->Clear();
        // On "oppo" the request with isOppo false is refused and the one with true opens; on
        // "vivo" it is the other way round. A caller can therefore send both variants and get one
        // ad.
        const bool onOppo = std::string(name) == "oppo";
        SDKManager::ShowInterstitial("game_fail", !onOppo, 0.5f, false, false);
        // 30 frames are 1 s of game time, twice the delay. With fewer, zero opens could just mean
        // that the delay was still running.
        Frame(30);
        EXPECT_EQ(Opens("game_fail"), 0);
        SDKManager::ShowInterstitial("game_fail", onOppo, 0.5f, false, false);
        Frame(30);
        EXPECT_EQ(Opens("game_fail"), 1);
    }
}

TEST_F(InterstitialTest, ClosingTheShopRightAfterItsVideoShowsNoInterstitial) {
    CreateManager();  // adds the "shop_mfzs" -> "activity_win" pair
    SDKManager::ShowVideo("shop_mfzs", [] {}, [] {}, nullptr);
    // Without this record the interstitial below would not be held back, and the test would fail
    // for a misleading reason.
    ASSERT_EQ(SDKManager::dicVideoWatchTimes.count("shop_mfzs"), 1u);

    // The two advances bracket the limit: at 14.9 s after the video the request is refused, at
    // 16.0 s it goes through.
    world->Advance(14.9f);
    SDKManager::ShowInterstitial("activity_win", false, 0, true, false);
    EXPECT_EQ(Opens("activity_win"), 0);
    // The rule belongs to closing the shop only: without showByNoVideo the interstitial shows.
    SDKManager::ShowInterstitial("activity_win", false, 0, false, false);
    EXPECT_EQ(Opens("activity_win"), 1);
    // Unpaired interstitials are never held back.
    SDKManager::ShowInterstitial("game_fail", false, 0, true, false);
    EXPECT_EQ(Opens("game_fail"), 1);

    world->Advance(1.1f);
    SDKManager::ShowInterstitial("activity_win", false, 0, true, false);
    // One of the two opens is from the earlier request without showByNoVideo.
    EXPECT_EQ(Opens("activity_win"), 2);
}

TEST_F(InterstitialTest, DelayedOpenCountsScaledGameTime) {
    SDKManager::ShowInterstitial("game_fail", false, 0.5f, false, false);
    // At scale 0 the 60 frames, 2 s of real time, add nothing to the delay.
    world->SetTimeScale(0);
    Frame(60);
    EXPECT_EQ(Opens("game_fail"), 0);
    world->SetTimeScale(0.5f);
    Frame(29);  // 29 frames x 1/30 s x 0.5 < 0.5 s of game time
    EXPECT_EQ(Opens("game_fail"), 0);
    // 31 frames x 1/30 s x 0.5 is about 0.517 s, just past the delay.
    Frame(2);
    EXPECT_EQ(Opens("game_fail"), 1);
    EXPECT_EQ(log->Last("OpenAd")->ToString(), "OpenAd(game_fail, false)");
}

TEST_F(InterstitialTest, PausedInterstitialFreezesTimeUntilItCloses) {
    channel->answers.openTiming = platform::Timing::Held();
    // A scale other than 1 shows that closing the ad restores the former value and does not simply
    // set 1.
    world->SetTimeScale(0.5f);
    SDKManager::ShowInterstitial("game_fail", false, 3.0f, false, true);
    // Opened at once, without the delay, with a completion.
    EXPECT_EQ(log->Last("OpenAd")->ToString(), "OpenAd(game_fail, true)");
    EXPECT_EQ(world->timeScale(), 0.0f);
    // The answer is still held, so running frames must not bring the time scale back.
    Frame(5);
    EXPECT_EQ(world->timeScale(), 0.0f);
    channel->ReleaseHeld();
    EXPECT_EQ(world->timeScale(), 0.5f);
}

// "jg" from the channel's configuration: only a positive number starts the timed interstitial.
TEST_F(InterstitialTest, TimedInterstitialFollowsTheRemoteInterval) {
    struct Case {
        const char* name;
        bool fetchSucceeds;
        const char* jg;  // null: the key is absent
        std::optional<float> expected;
    };
    // The whole text has to be a finite number above zero, apart from blanks around it: "45s" is
    // refused for its tail, and "nan" and "inf" are refused although they parse as floats.
    const Case cases[] = {
        {"45", true, "45", 45.0f},
        {"decimal with blanks", true, " 12.25 ", 12.25f},
        {"absent", true, nullptr, std::nullopt},
        {"fetch failed", false, "45", std::nullopt},
        {"malformed", true, "45s", std::nullopt},
        {"text", true, "abc", std::nullopt},
        {"zero", true, "0", std::nullopt},
        {"negative", true, "-3", std::nullopt},
        {"not a number", true, "nan", std::nullopt},
        {"infinite", true, "inf", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetChannelStatics();
        world = std::make_unique<engine::World>();
        channel->answers.config.clear();
        // The answers are set before CreateManager because creating the manager is what fetches
        // the configuration.
        if (c.jg) channel->answers.config["jg"] = c.jg;
        channel->answers.configSucceeds = c.fetchSucceeds;
        engine::Log::Capture capture;
        CreateManager();
        EXPECT_TRUE(capture.Contains(c.fetchSucceeds ? "@@## Server Result True" : "@@## Server Result False"));
        EXPECT_EQ(SDKManager::GamingIntIntervalTimes, c.expected);
        // The log line belongs to a fetch that worked but gave no usable interval, so the failed
        // fetch is left out.
        if (c.fetchSucceeds && !c.expected) {
            EXPECT_TRUE(capture.Contains("no timed interstitial"));
        }

        log->Clear();
        SDKManager::StartCountGamingInterstitialTimes();
        // 3000 frames are 100 s, with a request before every frame. An interval of 45 opens at
        // about 45 s and 90 s, so 2 times; 12.25 opens 8 times, the last at about 98 s.
        for (int i = 0; i < 30 * 100; ++i) {
            SDKManager::ShowInterstitialByServerTimes("level_win");
            Frame();
        }
        EXPECT_EQ(Opens("level_win"), c.expected ? static_cast<int>(100.0f / *c.expected) : 0);
    }
}

TEST_F(InterstitialTest, TimedInterstitialIgnoresTestModeAndStandsStillAtTimeScaleZero) {
    channel->answers.config["jg"] = "45";
    CreateManager();
    // Test mode stops the ordinary interstitial, yet the timed one is still expected to open at
    // the end of this test.
    SDKManager::TestMode = true;
    SDKManager::StartCountGamingInterstitialTimes();
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            SDKManager::ShowInterstitialByServerTimes("level_win");
            Frame();
        }
    };
    // 44 s of play, then 60 s at scale 0, then 2 s of play make 46 s of game time: one opening at
    // 45 s. If the frozen minute counted, the ad would already show during it.
    run(30 * 44);
    world->SetTimeScale(0);
    run(30 * 60);
    EXPECT_EQ(Opens("level_win"), 0);
    world->SetTimeScale(1);
    run(30 * 2);
    EXPECT_EQ(Opens("level_win"), 1);
}

}  // namespace
