// Rewarded videos through the ad service: results, callbacks, the reward tip, readiness and the kit's route.
#include "ChannelFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {

// The tests drive SDKManager::ShowVideo, SDKManager::IsAdReady and the kit's helper against a test
// channel that gives scripted answers and logs the calls made to it. A test first sets
// channel->answers, then makes the request, then reads what came back: callback counters, the
// reward tip's counters, the overlay label and the log. The constructor puts the reward tips and
// an overlay into the world so that successes and failures both leave something to read. Results
// arrive inside the call unless the open timing is set to held, in which case they wait for
// ReleaseHeld.
class RewardedVideoTest : public ChannelTest {
protected:
    RewardedVideoTest() {
        tips = world->CreateObject("RewardTips")->AddComponent<RewardTips>();
        auto* overlay = world->CreateObject("Overlay");
        auto* tipsObj = world->CreateObject("Tips", &overlay->transform());
        // Hidden from the start, so an active tip object later in a test means that a request
        // showed it.
        tipsObj->SetActive(false);
        auto* canvas = overlay->AddComponent<OvelCanvas>();
        canvas->objTips = tipsObj;
        canvas->txtTips = tipsObj->AddComponent<engine::Text>();
        // Set by hand so that failure texts land in the label that tipLabel points to.
        OvelCanvas::Instance = canvas;
        tipLabel = canvas->txtTips.Get();
    }
    RewardTips* tips = nullptr;
    engine::Text* tipLabel = nullptr;
};

TEST_F(RewardedVideoTest, ResultsOverTestModeSecondCallbackAndResultCode) {
    struct Case {
        const char* name;
        bool testMode;
        bool withSecond;
        // The first member is the result code, where 0 is success. The flag behind it reaches
        // either the tip's bonus or the second callback's argument, as the two pairs of "watched"
        // rows show.
        platform::AdResult result;
        int succ, fail;
        int secondCalls;
        bool secondArg;
        int tipShows;
        bool tipBonus;
        const char* overlayTip;
    };
    // On success a second callback replaces both the success callback and the tip: {0, true} with
    // one gives succ 0, second 1 and no tip. On failure it is not called and the fail callback
    // runs as usual. In test mode the flag is false even though the scripted answer says true,
    // because the channel is not asked.
    const Case cases[] = {
        {"test mode", true, false, {0, true}, 1, 0, 0, false, 1, false, ""},
        {"test mode, second callback", true, true, {0, true}, 0, 0, 1, false, 0, false, ""},
        {"watched", false, false, {0, false}, 1, 0, 0, false, 1, false, ""},
        {"watched, play again", false, false, {0, true}, 1, 0, 0, false, 1, true, ""},
        {"watched, second callback", false, true, {0, true}, 0, 0, 1, true, 0, false, ""},
        {"watched once, second callback", false, true, {0, false}, 0, 0, 1, false, 0, false, ""},
        {"failed", false, false, {1, false}, 0, 1, 0, false, 0, false, "广告加载失败"},
        {"not loaded", false, false, {-1, false}, 0, 1, 0, false, 0, false, "广告未加载"},
        {"not loaded, second callback", false, true, {-1, false}, 0, 1, 0, false, 0, false, "广告未加载"},
        {"unknown code", false, false, {7, false}, 0, 1, 0, false, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDKManager::TestMode = c.testMode;
        channel->answers.defaultResult = c.result;
        // All rows share one world, so whatever a row leaves behind has to be cleared. The
        // "unknown code" row expects an empty label and would otherwise still find the text of the
        // row before it.
        log->Clear();
        tips->showCount = 0;
        tips->lastHasBonus = false;
        tipLabel->SetText("");
        int succ = 0, fail = 0, second = 0;
        bool secondArg = false;
        // Stays empty for rows without a second callback, and an empty std::function is how
        // ShowVideo is told that there is none.
        std::function<void(bool)> secondCallback;
        if (c.withSecond) secondCallback = [&](bool again) {
            ++second;
            secondArg = again;
        };
        SDKManager::ShowVideo("box_mfzs", [&] { ++succ; }, [&] { ++fail; }, secondCallback);
        EXPECT_EQ(succ, c.succ);
        EXPECT_EQ(fail, c.fail);
        EXPECT_EQ(second, c.secondCalls);
        EXPECT_EQ(secondArg, c.secondArg);
        EXPECT_EQ(tips->showCount, c.tipShows);
        // lastAdType is not reset between rows, so it means something only when this row showed a
        // tip.
        if (c.tipShows) {
            EXPECT_EQ(tips->lastAdType, "box_mfzs");
            EXPECT_EQ(tips->lastHasBonus, c.tipBonus);
        }
        EXPECT_EQ(tipLabel->text, c.overlayTip);
        EXPECT_EQ(log->Count("OpenAd"), c.testMode ? 0 : 1);
    }
}

// The failure comes first and the success second, so the single tip belongs to the success: the
// tip does not depend on a callback being passed.
TEST_F(RewardedVideoTest, AbsentCallbacksAreSkipped) {
    channel->answers.defaultResult = {1, false};
    SDKManager::ShowVideo("box_mfzs", nullptr, nullptr, nullptr);
    channel->answers.defaultResult = {0, true};
    SDKManager::ShowVideo("box_mfzs", nullptr, nullptr, nullptr);
    EXPECT_EQ(tips->showCount, 1);
}

TEST_F(RewardedVideoTest, OnlyPairedPlacementsRecordTheirWatchTime) {
    CreateManager();
    // Moves the clock away from zero, so the recorded time can be told from a default-constructed
    // map entry.
    world->Advance(3.0f);
    // A failed video of a paired placement and a video of an unpaired one both have to leave the
    // map empty.
    channel->answers.results["shop_mfzs"] = {1, false};
    SDKManager::ShowVideo("shop_mfzs", nullptr, nullptr, nullptr);
    SDKManager::ShowVideo("box_mfzs", nullptr, nullptr, nullptr);
    EXPECT_TRUE(SDKManager::dicVideoWatchTimes.empty());
    // Without its own entry the placement falls back to the default answer, and the same request
    // now records its time.
    channel->answers.results.erase("shop_mfzs");
    SDKManager::ShowVideo("shop_mfzs", nullptr, nullptr, nullptr);
    // The size is asserted before the lookup because operator[] would insert a missing key.
    ASSERT_EQ(SDKManager::dicVideoWatchTimes.size(), 1u);
    EXPECT_NEAR(SDKManager::dicVideoWatchTimes["shop_mfzs"], 3.0f, 0.05f);
}

// The second failure comes 1.5 s after the first. At 1.8 s after the second, which is 3.3 s after
// the first, the tip must still be up, so the first countdown may not hide it. At 2.2 s after the
// second it must be gone.
TEST_F(RewardedVideoTest, FailureTipIsReplacedAndHiddenAfterTwoSeconds) {
    auto* tipsObj = OvelCanvas::Instance->objTips.Get();
    world->BeginBatch();  // the kind is set before the overlay's callbacks run, as content would
    auto* counter = world->CreateObject("TipsCounter")->AddComponent<OvelCanvas>();
    counter->CanvasType = OvelCanvasType::tips;
    world->EndBatch();
    channel->answers.defaultResult = {1, false};
    SDKManager::ShowVideo("box_mfzs", nullptr, nullptr, nullptr);
    EXPECT_TRUE(tipsObj->activeSelf());
    world->Advance(1.5f);
    channel->answers.defaultResult = {-1, false};
    SDKManager::ShowVideo("box_mfzs", nullptr, nullptr, nullptr);
    EXPECT_EQ(tipLabel->text, "广告未加载");
    world->Advance(1.8f);
    EXPECT_TRUE(tipsObj->activeSelf());
    world->Advance(0.4f);
    EXPECT_FALSE(tipsObj->activeSelf());
}

TEST_F(RewardedVideoTest, ReadinessAsksTheChannelAndReportsEveryReadyCheck) {
    channel->answers.loaded["shop_mfzs"] = true;
    channel->answers.loaded["box_mfzs"] = false;
    EXPECT_TRUE(SDKManager::IsAdReady("shop_mfzs", true));
    EXPECT_TRUE(SDKManager::IsAdReady("shop_mfzs", true));
    EXPECT_TRUE(SDKManager::IsAdReady("shop_mfzs", false));
    EXPECT_FALSE(SDKManager::IsAdReady("box_mfzs", true));
    // Four checks give two events: the call that passes false and the placement that is not loaded
    // report nothing.
    EXPECT_EQ(log->Count("CustomEvent"), 2);
    EXPECT_EQ(log->Last("CustomEvent")->ToString(), "CustomEvent(ad_video_ready, {label=shop_mfzs})");
    log->Clear();
    // The same placement that was just refused now counts as ready, and the channel is neither
    // asked nor sent an event.
    SDKManager::TestMode = true;
    EXPECT_TRUE(SDKManager::IsAdReady("box_mfzs", true));
    EXPECT_TRUE(log->Calls().empty());
}

TEST_F(RewardedVideoTest, KitRequestsAreServedByTheChannelOnceTheKitIsReady) {
    CreateManager();
    // Starts as true so that the false expected below proves the callback ran.
    bool got = true;
    {
        engine::Log::Capture capture;
        BrindlekitHelper::ShowUnPausedRewardedVideo([&](bool watched) { got = watched; }, "DailyRVButton");
        EXPECT_TRUE(capture.Contains("Mediation adapter not initialized yet"));
    }
    EXPECT_FALSE(got);
    EXPECT_FALSE(BrindlekitHelper::IsInAd);
    EXPECT_EQ(Opens("DailyRVButton"), 0);

    kit->FinishInit();
    channel->answers.loaded["DailyRVButton"] = true;
    EXPECT_TRUE(kit->RewardedVideoAvailable("DailyRVButton"));
    EXPECT_EQ(log->Last("CustomEvent")->ToString(), "CustomEvent(ad_video_ready, {label=DailyRVButton})");

    // A held answer keeps the ad open after the call returns, which is the only moment when IsInAd
    // can be seen as true from here.
    channel->answers.openTiming = platform::Timing::Held();
    BrindlekitHelper::ShowUnPausedRewardedVideo([&](bool watched) { got = watched; }, "DailyRVButton");
    EXPECT_TRUE(BrindlekitHelper::IsInAd);
    channel->ReleaseHeld();
    EXPECT_TRUE(got);
    EXPECT_FALSE(BrindlekitHelper::IsInAd);

    // got is still true from the watched video, so a false now comes from this failure. A failed
    // request has to clear IsInAd as well.
    channel->answers.openTiming = platform::Timing::Now();
    channel->answers.defaultResult = {-1, false};
    BrindlekitHelper::ShowUnPausedRewardedVideo([&](bool watched) { got = watched; }, "DailyRVButton");
    EXPECT_FALSE(got);
    EXPECT_FALSE(BrindlekitHelper::IsInAd);
}

}  // namespace
