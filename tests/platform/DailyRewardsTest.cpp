// Daily-rewards window: the desktop calendar, its notifications and buttons, and the scripted double.
#include "platform/DesktopDailyRewards.h"
#include "platform/ScriptedDailyRewards.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using platform::DailyPrize;
using platform::DailyRewardsButton;
using platform::DesktopDailyRewards;
using platform::PrizeType;
using testing::ElementsAre;

// Runs a three-day prize calendar on a clock and a store that belong to the test. The calendar
// reads the day from today and keeps its progress in store, so a test can jump to any date, plant
// a bad value or inspect what was saved. Its three notifications are written to events as text,
// which makes their order visible. Claims need an open window, so ShowWindow comes before
// PressClaim.
class DesktopCalendar : public testing::Test {
protected:
    int today = 20000;
    std::map<std::string, int> store;
    std::vector<std::string> events;
    // Declared after the members its callbacks use, so they exist before it is built and outlive
    // it. The third prize is a skin with 50 gems as its replacement.
    DesktopDailyRewards rewards{
        {{{PrizeType::Coins, 100}, {PrizeType::Gems, 10}, {PrizeType::Skin, 1, true, PrizeType::Gems, 50}}},
        {[this](const std::string& k, int fallback) { return store.count(k) ? store[k] : fallback; },
         [this](const std::string& k, int v) { store[k] = v; }},
        [this] { return today; }};

    void SetUp() override {
        rewards.SubscribePrizeClaimed([this](int day) { events.push_back("claimed " + std::to_string(day)); });
        rewards.SubscribeButton([this](DailyRewardsButton b) { events.push_back(platform::ToString(b)); });
        rewards.SubscribeSetUp([this] { events.push_back("set up"); });
    }
    // The day is set before the window opens. No update runs before the close, so these visits add
    // no set-up event.
    void ClaimOn(int day) {
        today = day;
        rewards.ShowWindow();
        rewards.PressClaim();
        rewards.PressClose();
    }
};

TEST_F(DesktopCalendar, OneClaimPerLocalDayInTableOrder) {
    rewards.ShowWindow();
    EXPECT_TRUE(events.empty());
    rewards.Update(0.03f);
    rewards.Update(0.03f);
    EXPECT_THAT(events, ElementsAre("set up")) << "once, on the frame after showing";
    EXPECT_TRUE(rewards.CanClaim());
    EXPECT_EQ(rewards.CurrentDay(), 1);

    // A claim is announced before the button press that caused it, and it leaves the window open.
    rewards.PressClaim();
    rewards.PressClaim();  // same day: the button still reports, nothing is claimed
    EXPECT_THAT(events, ElementsAre("set up", "claimed 1", "Claim", "Claim"));
    EXPECT_TRUE(rewards.IsWindowShown());
    rewards.PressCloseWindow();
    EXPECT_FALSE(rewards.IsWindowShown());

    events.clear();
    ClaimOn(20003);  // days missed do not reset the run
    ClaimOn(19990);  // a clock set back gives nothing
    // Day 20003 takes the second prize. Day 19990 lies before the last claim, so only its buttons
    // report and the stored progress stays as it was.
    EXPECT_THAT(events, ElementsAre("claimed 2", "Claim", "Close", "Claim", "Close"));
    EXPECT_EQ(store["DR_NextDay"], 3);
    EXPECT_EQ(store["DR_LastClaimDay"], 20003);
}

// After the third of three prizes the day wraps to 1, while the claimed-all mark is kept in the
// store. Prize days count from 1, so 0 and 4 give nothing.
TEST_F(DesktopCalendar, ClaimingTheLastDaySetsClaimAllAndStartsOver) {
    ClaimOn(1);
    ClaimOn(2);
    EXPECT_FALSE(rewards.ClaimedAll());
    ClaimOn(3);
    EXPECT_TRUE(rewards.ClaimedAll());
    EXPECT_EQ(store["ClaimAllDailyRewards"], 1);
    rewards.ShowWindow();
    EXPECT_EQ(rewards.CurrentDay(), 1);
    EXPECT_EQ(rewards.Prize(3), (DailyPrize{PrizeType::Skin, 1, true, PrizeType::Gems, 50}));
    EXPECT_FALSE(rewards.Prize(0));
    EXPECT_FALSE(rewards.Prize(4));
}

// With the window hidden a press does not even report its button. A stored day of 99 is outside 1
// to 3, so it is logged and day 1 is claimed instead.
TEST_F(DesktopCalendar, HiddenWindowIgnoresButtonsAndStoredNonsenseStartsAtDayOne) {
    rewards.PressClaim();
    rewards.PressClose();
    EXPECT_TRUE(events.empty());

    store["DR_NextDay"] = 99;
    engine::Log::Capture log;
    rewards.ShowWindow();
    rewards.PressClaim();
    EXPECT_THAT(events, ElementsAre("claimed 1", "Claim"));
    EXPECT_TRUE(log.Contains("outside the table"));
}

// The set-up notice waits for the next frame, and hiding the window first cancels it.
TEST_F(DesktopCalendar, HidingBeforeTheNextFrameSkipsTheSetUp) {
    rewards.ShowWindow();
    rewards.HideWindow();
    rewards.Update(0.03f);
    EXPECT_TRUE(events.empty());
}

TEST(ScriptedDailyRewards, ScriptedClaimsAndSetUpTiming) {
    platform::ScriptedDailyRewards rewards;
    rewards.answers.prizes = {{PrizeType::Gems, 30}};
    // The scripted claim reports this day as it stands, although the table holds just one prize.
    rewards.answers.claimDay = 4;
    rewards.answers.setUpTiming = platform::Timing::Held();
    std::vector<std::string> events;
    rewards.SubscribePrizeClaimed([&](int day) { events.push_back("claimed " + std::to_string(day)); });
    const auto id = rewards.SubscribeSetUp([&] { events.push_back("set up"); });
    rewards.ShowWindow();
    rewards.PressClaim();
    // The set-up was held when the window opened, so it arrives after the claim.
    EXPECT_EQ(rewards.ReleaseHeld(), 1);
    rewards.UnsubscribeSetUp(id);
    EXPECT_THAT(events, ElementsAre("claimed 4", "set up"));
    EXPECT_EQ(rewards.Prize(1), (DailyPrize{PrizeType::Gems, 30}));
    EXPECT_THAT(rewards.Calls().Lines(),
                ElementsAre("SubscribePrizeClaimed()", "SubscribeSetUp()", "ShowWindow()", "PressClaim()",
                            "UnsubscribeSetUp(" + std::to_string(id) + ")", "Prize(1)"));
}

}  // namespace
