// The timed and repeated offers on a device clock the test sets: the rotating shelf on its calendar, the
// video-count gems, the 8-hour daily video with its badge, and the daily-rewards window and its prizes.
#include "ShopFixture.h"

#include <climits>

#include "engine/core/Clock.h"
#include "engine/ui/Button.h"
#include "shop/DailyRVNotif.h"
#include "shop/DailyRVShopButton.h"
#include "shop/DailyRewardsABManager.h"
#include "shop/IntegrationDailyRewards.h"
#include "shop/RVShopButton.h"
#include "shop/RVShopScriptable.h"
#include "shop/RotatingShop.h"
#include "shop/ShopButton.h"
#include "shop/ShopItem.h"

namespace {

using engine::DateTime;

// The tip with its two labels: number0 shows the reward itself and number1 the play-again bonus,
// for example "100" and "35".
struct RewardTipsParts {
    RewardTips* tips = nullptr;
    TextLabel* number0 = nullptr;
    TextLabel* number1 = nullptr;
};

// Fixture that replaces the device clock with one the test sets by hand, so calendar and
// waiting-time checks do not depend on the real date.
class RotatingOffersTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The Clock takes ownership on the next line. `clock` stays as a plain pointer for setting
        // the time and must not be deleted or used after TearDown.
        clock = new engine::ManualClock(DateTime{2021, 1, 1, 0, 0, 0});
        previousClock = engine::Clock::Set(std::unique_ptr<engine::DeviceClock>(clock));
        world->RegisterTemplate("UI/ShopButton", [](engine::World&, engine::SceneObject& root) {
            root.AddComponent<engine::Button>();
            root.AddComponent<ShopButton>();
            return engine::LoadResult{};
        });
    }
    void TearDown() override {
        // The base fixture is torn down first, while the manual clock is still in place. Only then
        // does the previous clock return, which also ends the life of the manual one.
        ShopTest::TearDown();
        engine::Clock::Set(std::move(previousClock));
    }

    // A shelf of `groups` groups of two entries each ("G<g>I<i>"), built in one batch.
    RotatingShop* MakeShelf(int groups, int hours = 24, const std::string& start = "Jan 1, 2021") {
        // Settings, labels and groups are all filled in before the batch ends, and the frame after
        // it lets the shelf choose its group and spawn its buttons.
        world->BeginBatch();
        engine::SceneObject* o = world->CreateObject("Shelf");
        auto* shelf = o->AddComponent<RotatingShop>();
        shelf->rotateHours = hours;
        shelf->startDatetime = start;
        shelf->buttonPrefab = {"UI/ShopButton"};
        shelf->timerText = Label(o, "Timer");
        for (int g = 0; g < groups; ++g) {
            RotatingShopGroup group;
            for (int i = 0; i < 2; ++i) {
                const std::string name = "G" + std::to_string(g) + "I" + std::to_string(i);
                auto* item = world->CreateObject(name)->AddComponent<ShopItem>();
                item->itemName = name;
                group.shopItems.emplace_back(item);
            }
            shelf->rotatingShopGroups.push_back(group);
        }
        world->EndBatch();
        Frames(1);
        return shelf;
    }
    // The entries the shelf's live buttons show, in order.
    std::vector<std::string> OnShelf(RotatingShop* shelf) {
        std::vector<std::string> out;
        // Buttons that are gone or on their way out are skipped, since around a change of group
        // the old ones can still exist for a moment.
        for (auto& h : shelf->spawned)
            if (h && !h->IsDestroying())
                if (ShopButton* b = h->GetComponent<ShopButton>(); b && b->shopItem)
                    out.push_back(b->shopItem->itemName);
        return out;
    }
    // Moves the clock only. The shelf notices the new time when a frame runs or SetIdx is called.
    void At(DateTime t) { clock->Set(t); }
    // A reward tip with its two amount labels.
    RewardTipsParts MakeTips() {
        RewardTipsParts p;
        world->BeginBatch();
        engine::SceneObject* root = world->CreateObject("RewardTips");
        engine::SceneObject* popup = world->CreateObject("Popup", &root->transform());
        p.number0 = Label(popup, "Num0");
        p.number1 = Label(popup, "Num1");
        p.tips = root->AddComponent<RewardTips>();
        p.tips->popup = popup;
        // The order matters: index 0 receives the reward and index 1 the bonus.
        p.tips->txtNums = {p.number0, p.number1};
        world->EndBatch();
        return p;
    }

    engine::ManualClock* clock = nullptr;
    // The clock that was installed before the test, kept alive here until TearDown puts it back.
    std::unique_ptr<engine::DeviceClock> previousClock;
};

TEST_F(RotatingOffersTest, TheShelfShowsTheCalendarsGroupAndChangesAtTheBoundary) {
    At({2021, 1, 3, 2, 0, 0});  // 50 hours after the start
    // 50 hours at 24 per group make 2 full periods, and 2 mod 3 gives group 2. The third period
    // ends at hour 72, so 22 hours remain on the timer.
    RotatingShop* shelf = MakeShelf(3);
    EXPECT_EQ(shelf->rotateIdx, 2);
    EXPECT_EQ(OnShelf(shelf), (std::vector<std::string>{"G2I0", "G2I1"}));
    EXPECT_EQ(shelf->timerText->text, "刷新时间：22:00:00");

    At({2021, 1, 3, 23, 59, 59});
    Frames(1);
    EXPECT_EQ(shelf->rotateIdx, 2) << "still the third day";
    EXPECT_EQ(shelf->timerText->text, "刷新时间：00:00:01");
    // One second past hour 72 makes 3 full periods, and 3 mod 3 is group 0. The moment before, at
    // 71:59:59, still belongs to group 2.
    At({2021, 1, 4, 0, 0, 1});
    Frames(1);
    EXPECT_EQ(shelf->rotateIdx, 0) << "the fourth day wraps to the first group";
    // The index is checked after one frame and the buttons after another, which gives the old
    // buttons time to leave the world. The count of 2 below would be 4 if they had stayed.
    Frames(1);
    EXPECT_EQ(OnShelf(shelf), (std::vector<std::string>{"G0I0", "G0I1"}));
    EXPECT_EQ(world->FindAll<ShopButton>(false).size(), 2u) << "the old buttons went";
}

TEST_F(RotatingOffersTest, NoDateTakesTheShelfOutsideItsList) {
    struct Case {
        const char* name;
        DateTime now;
        int hours;
        const char* start;
        int idx;
        DateTime next;
    };
    // Periods are rounded down, also before the start: one hour early is period -1, which wraps to
    // group 2 of 3 and ends at the start itself. With 12-hour periods, 13 hours after the start is
    // period 1, ending at hour 24. An unreadable start gives the same result as Jan 1, 2021: 25
    // hours, so group 1 until Jan 3. The 2400 case also crosses a leap day.
    const Case cases[] = {
        {"one hour before the start", {2020, 12, 31, 23, 0, 0}, 24, "Jan 1, 2021", 2, {2021, 1, 1, 0, 0, 0}},
        {"a clock years behind", {1999, 6, 1, 12, 0, 0}, 24, "Jan 1, 2021", 2, {1999, 6, 2, 0, 0, 0}},
        {"far ahead", {2400, 2, 29, 5, 0, 0}, 24, "Jan 1, 2021", 2, {2400, 3, 1, 0, 0, 0}},
        {"zero hours read as 24", {2021, 1, 2, 1, 0, 0}, 0, "Jan 1, 2021", 1, {2021, 1, 3, 0, 0, 0}},
        {"negative hours read as 24", {2021, 1, 2, 1, 0, 0}, -5, "Jan 1, 2021", 1, {2021, 1, 3, 0, 0, 0}},
        {"a start that cannot be read", {2021, 1, 2, 1, 0, 0}, 24, "someday", 1, {2021, 1, 3, 0, 0, 0}},
        {"Feb 30 cannot be read", {2021, 1, 2, 1, 0, 0}, 24, "Feb 30, 2021", 1, {2021, 1, 3, 0, 0, 0}},
        {"a dated start", {2021, 3, 1, 13, 0, 0}, 12, "2021-03-01 00:00:00", 1, {2021, 3, 2, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        At(c.now);
        // The capture is there to be counted as well: the two frames below must not log another
        // rotation, which would mean the next change time already lay in the past.
        engine::Log::Capture quiet;
        RotatingShop* shelf = MakeShelf(3, c.hours, c.start);
        EXPECT_EQ(shelf->rotateIdx, c.idx);
        EXPECT_EQ(shelf->nextRotateTime, c.next);
        EXPECT_EQ(OnShelf(shelf).size(), 2u);
        Frames(2);
        EXPECT_EQ(quiet.Count("should rotate shop"), 0) << "a bad setting must not respawn every frame";
        // Each case removes its shelf, so the next one starts with no other shelf reacting to the
        // moved clock.
        world->Destroy(&shelf->sceneObject());
        Frames(1);
    }
    // Every hour of two years lands inside the list, also across the start.
    RotatingShop* shelf = MakeShelf(3);
    // Steps of 7 hours share no factor with 24, so they reach each hour of the day while keeping
    // the loop to about 2,500 samples from a year before the start to a year after it.
    for (int64_t h = -24 * 365; h < 24 * 365; h += 7) {
        At(DateTime::FromSeconds(DateTime{2021, 1, 1, 0, 0, 0}.ToSeconds() + h * 3600));
        // Calling SetIdx directly tests the calendar arithmetic without running a frame for each
        // date. The ASSERTs stop at the first index outside 0 to 2.
        shelf->SetIdx();
        ASSERT_GE(shelf->rotateIdx, 0);
        ASSERT_LT(shelf->rotateIdx, 3);
    }
}

TEST_F(RotatingOffersTest, AShelfWithoutGroupsOrTemplateStaysEmpty) {
    engine::Log::Capture capture;
    // With no groups there is no valid index to compute, so the index stays 0, nothing is spawned
    // and the shelf reports it in the log.
    RotatingShop* shelf = MakeShelf(0);
    EXPECT_EQ(shelf->rotateIdx, 0);
    EXPECT_TRUE(shelf->spawned.empty());
    EXPECT_TRUE(capture.Contains("has no groups"));
}

// A video-count offer on its own object, with a button and both labels.
RVShopButton* MakeVideoOffer(engine::World& world, int required, int reward) {
    world.BeginBatch();
    engine::SceneObject* o = world.CreateObject("FreeGems" + std::to_string(required));
    auto* offer = o->AddComponent<RVShopButton>();
    offer->button = o->AddComponent<engine::Button>();
    offer->txtTitle = world.CreateObject("Title", &o->transform())->AddComponent<TextLabel>();
    offer->txtWatchVideoTimes = world.CreateObject("Times", &o->transform())->AddComponent<TextLabel>();
    // The required count also picks the stored counter: an offer for 3 videos keeps its progress
    // under "ShopDiamond3".
    offer->requiredVideoTimes = required;
    offer->reward = reward;
    world.EndBatch();
    return offer;
}

TEST_F(RotatingOffersTest, VideoCountGemsRewardOnTheThirdVideoWithThePlayAgainBonus) {
    RewardTipsParts tips = MakeTips();
    RVShopButton* offer = MakeVideoOffer(*world, 3, 100);
    Frames(1);
    EXPECT_EQ(offer->txtTitle->text, "100钻石");
    EXPECT_EQ(offer->txtWatchVideoTimes->text, "0/3");
    // Each click plays one video to its end at once here, so two clicks bring the count to 2 of 3
    // without gems or a tip.
    offer->button->Click();
    offer->button->Click();
    EXPECT_EQ(offer->txtWatchVideoTimes->text, "2/3");
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(tips.tips->showCount, 0) << "no tip before the reward";
    EXPECT_EQ(Opens("shop_mfzs"), 2);

    // The third video pays the reward of 100 and the play-again bonus of 35 together, 135 in all,
    // and sets the stored count back to 0.
    channel->answers.defaultResult.playAgain = true;
    offer->button->Click();
    EXPECT_EQ(Gems(), 135);
    EXPECT_EQ(offer->txtWatchVideoTimes->text, "0/3");
    EXPECT_EQ(engine::Prefs::GetInt("ShopDiamond3"), 0);
    EXPECT_EQ(tips.tips->showCount, 1);
    EXPECT_EQ(tips.number0->text, "100");
    EXPECT_EQ(tips.number1->text, "35");
    EXPECT_TRUE(tips.tips->lastHasBonus);

    // A play-again before the reward: the bonus alone, and a tip for it.
    channel->answers.defaultResult.playAgain = true;
    // This is the first video of a new round, so only the bonus is paid: 135 + 35 = 170.
    offer->button->Click();
    EXPECT_EQ(Gems(), 170);
    EXPECT_EQ(tips.tips->showCount, 2);
}

TEST_F(RotatingOffersTest, AVideoCountsOnlyWhenWatchedAndOneTapIsOneVideo) {
    RVShopButton* offer = MakeVideoOffer(*world, 3, 100);
    Frames(1);
    channel->answers.defaultResult.code = platform::AdResult::Failed;
    offer->button->Click();
    EXPECT_EQ(offer->txtWatchVideoTimes->text, "0/3");
    channel->answers.defaultResult.code = platform::AdResult::Success;
    // Held videos do not finish until ReleaseHeld, so the second tap really falls while the first
    // video is open. The two openings counted are the failed video and this one.
    channel->answers.openTiming = platform::Timing::Held();
    offer->button->Click();
    offer->button->Click();
    channel->ReleaseHeld();
    EXPECT_EQ(offer->txtWatchVideoTimes->text, "1/3") << "a tap while the video plays counts nothing";
    EXPECT_EQ(Opens("shop_mfzs"), 2);

    // Buttons with the same count share it; a damaged count is one short of the reward, never past it.
    engine::Prefs::SetInt("ShopDiamond3", 99);
    // The stored 99 is read as 2, one below the required 3, so one more video still has to be
    // watched. The negative count further down is read as 0.
    EXPECT_EQ(MakeVideoOffer(*world, 3, 100)->GetCount(), 2);
    engine::Prefs::SetInt("ShopDiamond3", -4);
    EXPECT_EQ(offer->GetCount(), 0);
}

// Fixture for the daily video: the shop offer and the badge are separate objects that agree only
// through the value stored in the prefs.
class DailyOfferTest : public RotatingOffersTest {
protected:
    struct Daily {
        DailyRVShopButton* button = nullptr;
        DailyRVNotif* notif = nullptr;
        engine::SceneObject* badge = nullptr;
    };
    // The offer in the shop and its badge in the HUD, each with its own data object naming the same PrefID.
    Daily MakeDaily() {
        Daily d;
        world->BeginBatch();
        engine::SceneObject* o = world->CreateObject("DailyRV");
        d.button = o->AddComponent<DailyRVShopButton>();
        // The data object is attached before the batch ends, as are the docks and labels, so the
        // offer is complete by the first frame.
        d.button->Data = o->AddComponent<RVShopScriptable>();
        d.button->Button = o->AddComponent<engine::Button>();
        d.button->RVDock = world->CreateObject("RVDock", &o->transform());
        d.button->TimerDock = world->CreateObject("TimerDock", &o->transform());
        d.button->LockedDock = world->CreateObject("LockedDock", &o->transform());
        d.button->AmountTExt = Label(o, "Amount");
        d.button->TimerTExt = Label(o, "Timer");
        engine::SceneObject* hud = world->CreateObject("HudDaily");
        d.notif = hud->AddComponent<DailyRVNotif>();
        d.notif->Data = hud->AddComponent<RVShopScriptable>();
        d.badge = world->CreateObject("Badge", &hud->transform());
        d.notif->Notif = d.badge;
        world->EndBatch();
        Frames(1);
        return d;
    }
    // The offer counts as open only when the button can be pressed and the video dock is showing,
    // so a half-updated state fails the check.
    bool Open(const Daily& d) { return d.button->Button->interactable && d.button->RVDock->activeSelf(); }
};

TEST_F(DailyOfferTest, AFirstLaunchIsAvailableAndAWatchedVideoLocksItForEightHoursAcrossRestarts) {
    kit->ScriptRewarded(true);
    Daily d = MakeDaily();
    EXPECT_EQ(d.button->AmountTExt->text, "30Gems");
    EXPECT_TRUE(Open(d));
    EXPECT_TRUE(d.badge->activeSelf());

    d.button->Button->Click();
    // The second click comes before any frame has refreshed the button, so the offer itself must
    // refuse it. Two rewards would give 60.
    d.button->Button->Click();
    EXPECT_EQ(Gems(), 30) << "one tap, one video, one reward";
    Frames(1);
    EXPECT_FALSE(Open(d));
    EXPECT_TRUE(d.button->TimerDock->activeSelf());
    EXPECT_TRUE(d.button->LockedDock->activeSelf());
    EXPECT_EQ(d.button->TimerTExt->text, "08:00:00");
    EXPECT_FALSE(d.badge->activeSelf());

    Restart();
    // The manual clock survives the restart. After 28,799 of the 28,800 seconds one second
    // remains, and at exactly eight hours the offer opens again.
    clock->AddSeconds(8 * 3600 - 1);
    d = MakeDaily();
    EXPECT_FALSE(Open(d)) << "the wait is stored";
    EXPECT_EQ(d.button->TimerTExt->text, "00:00:01");
    clock->AddSeconds(1);
    Frames(1);
    EXPECT_TRUE(Open(d));
    EXPECT_TRUE(d.badge->activeSelf());
}

TEST_F(DailyOfferTest, AFailedVideoLeavesTheOfferAvailable) {
    // The video ends without a reward, so no gems are paid and no waiting time may begin.
    kit->ScriptRewarded(false);
    Daily d = MakeDaily();
    d.button->Button->Click();
    Frames(1);
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(Open(d));
    EXPECT_TRUE(d.badge->activeSelf());
}

TEST_F(DailyOfferTest, ABadStoredDateMakesTheOfferAvailableAndAClockSetBackNeverLocksItLonger) {
    const DateTime now{2026, 5, 1, 12, 0, 0};
    At(now);
    // Besides plain text, the list has digits followed by letters, a number too large for 64 bits,
    // a negative one, and one that fits 64 bits but must still be refused.
    const std::string cases[] = {"", "garbage", "12abc", "99999999999999999999999", "-1", "4611686018427387903"};
    for (const std::string& stored : cases) {
        SCOPED_TRACE("stored '" + stored + "'");
        engine::Prefs::SetString("DailyRVShop", stored);
        // The restart makes the new objects read the stored text afresh.
        Restart();
        engine::Log::Capture quiet;
        Daily d = MakeDaily();
        EXPECT_TRUE(Open(d));
        // An unreadable value counts as a use one day ago, here April 30 at 12:00. That is longer
        // than the eight-hour wait, so the offer is open.
        EXPECT_EQ(d.button->Data->LastBuy(), DateTime::FromSeconds(now.ToSeconds() - 86400));
    }
    // The packed form round-trips, and a last use in the future counts as now.
    EXPECT_EQ(RVShopScriptable::Unpack(RVShopScriptable::Pack(now)), now);
    // A last use in 2030 would otherwise lock the offer for years. Read as now, it costs at most
    // the usual eight hours.
    engine::Prefs::SetString("DailyRVShop", RVShopScriptable::Pack({2030, 1, 1, 0, 0, 0}));
    Restart();
    Daily d = MakeDaily();
    EXPECT_EQ(d.button->Data->LastBuy(), now);
    EXPECT_EQ(d.button->TimerTExt->text, "08:00:00");
}

// Fixture for the daily-rewards window and its prizes. The manager handles visits, the window and
// its ads, the integration pays out claims, and each can be built without the other.
class DailyRewardsTest : public RotatingOffersTest {
protected:
    DailyRewardsABManager* MakeManager() {
        // Creating the manager is what counts a visit: DR_SESSIONS has already gone up when this
        // returns, with no frame run.
        return world->CreateObject("DailyRewardsAB")->AddComponent<DailyRewardsABManager>();
    }
    IntegrationDailyRewards* MakeIntegration() {
        world->BeginBatch();
        engine::SceneObject* o = world->CreateObject("DailyRewards");
        auto* r = o->AddComponent<IntegrationDailyRewards>();
        // The integration is given a starting point and one destination each for coins and gems,
        // which its prize flights use.
        r->Origin = world->CreateObject("Origin", &o->transform())->AddComponent<engine::RectTransform>();
        r->CoinsDestination = world->CreateObject("Coins", &o->transform())->AddComponent<engine::RectTransform>();
        r->GemsDestination = world->CreateObject("Gems", &o->transform())->AddComponent<engine::RectTransform>();
        world->EndBatch();
        return r;
    }
};

TEST_F(DailyRewardsTest, TheWindowOpensFromTheThirdVisitOnWithItsInterstitialsAndNativeAd) {
    channel->answers.channelName = "oppo";
    for (int visit = 1; visit <= 3; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        // The session count is kept in the prefs and so goes on across restarts: 1, 2, then 3,
        // when the window first opens.
        Restart();
        MakeManager();
        EXPECT_EQ(engine::Prefs::GetInt("DR_SESSIONS"), visit);
        EXPECT_EQ(dailyRewards->IsWindowShown(), visit == 3);
    }
    Seconds(0.6f);
    EXPECT_EQ(Opens("activity_fail"), 1) << "the oppo channel's interstitial as the window opens";
    EXPECT_EQ(Count("OpenAdInRect", "load_msg"), 0) << "the native ad waits for the window's set-up";
    // This update runs the window's set-up, and only then is the native ad requested.
    dailyRewards->Update(0);
    EXPECT_EQ(Count("OpenAdInRect", "load_msg"), 1);

    dailyRewards->PressClaim();
    EXPECT_EQ(Count("CloseAd", "load_msg"), 0) << "claiming keeps the window and its native ad";
    // Closing, unlike claiming, takes down the window and its native ad. On oppo it asks for no
    // second interstitial, since the opening already did.
    dailyRewards->PressClose();
    Seconds(0.6f);
    EXPECT_FALSE(dailyRewards->IsWindowShown());
    EXPECT_EQ(Count("CloseAd", "load_msg"), 1);
    EXPECT_EQ(Opens("activity_fail"), 1) << "the buttons' requests are the other channels' ones";

    // On the other channels the buttons ask for the interstitial, not the opening.
    channel->answers.channelName = "vivo";
    // The ad counts carry on across the restart: the fourth visit opens the window with the
    // interstitials still at 1, and closing it makes 2.
    Restart();
    MakeManager();
    Seconds(0.6f);
    EXPECT_EQ(engine::Prefs::GetInt("DR_SESSIONS"), 4);
    EXPECT_EQ(Opens("activity_fail"), 1);
    dailyRewards->PressCloseWindow();
    Seconds(0.6f);
    EXPECT_EQ(Opens("activity_fail"), 2);
    EXPECT_EQ(Count("CloseAd", "load_msg"), 2);
}

TEST_F(DailyRewardsTest, ADamagedSessionCountStartsAgainAndNeverWraps) {
    // A negative count is treated as 0, so this visit becomes the first and the window stays shut.
    engine::Prefs::SetInt("DR_SESSIONS", -7);
    MakeManager();
    EXPECT_EQ(engine::Prefs::GetInt("DR_SESSIONS"), 1);
    EXPECT_FALSE(dailyRewards->IsWindowShown());
    Restart();
    // Adding one to INT_MAX would overflow, so the count stays where it is. It is still past the
    // third visit, and the window opens.
    engine::Prefs::SetInt("DR_SESSIONS", INT_MAX);
    MakeManager();
    EXPECT_EQ(engine::Prefs::GetInt("DR_SESSIONS"), INT_MAX);
    EXPECT_TRUE(dailyRewards->IsWindowShown());
}

TEST_F(DailyRewardsTest, PrizesByTypeAndTheReplacementOnceEveryDayWasClaimed) {
    using platform::PrizeType;
    // Coins go to the wallet and the x2 booster to the player, so both must exist before any
    // claim.
    MakeWallet();
    MakePlayer();
    IntegrationDailyRewards* rewards = MakeIntegration();
    Frames(1);
    // Claim days start at 1: day 1 is the 500 coins, day 2 the 20 gems with 50 gems as
    // replacement, day 3 the booster and day 4 the negative amount.
    dailyRewards->answers.prizes = {{PrizeType::Coins, 500}, {PrizeType::Gems, 20, true, PrizeType::Gems, 50},
                                    {PrizeType::BoosterX2, 3}, {PrizeType::Gems, -10}};
    dailyRewards->answers.claimDay = 1;
    dailyRewards->PressClaim();
    EXPECT_EQ(CoinCount::Instance->Count(), 500);
    EXPECT_EQ(Events("DailyRewards:1"), 1);
    EXPECT_FALSE(rewards->lastAnimationGem);

    dailyRewards->answers.claimDay = 2;
    dailyRewards->PressClaim();
    EXPECT_EQ(Gems(), 20);
    // With every day claimed, day 2 pays its replacement of 50 instead of 20: 20 + 50 = 70. The
    // flag stays set for the rest of the test.
    dailyRewards->answers.claimedAll = true;
    dailyRewards->PressClaim();
    EXPECT_EQ(Gems(), 70) << "the replacement amount once every day was claimed";
    EXPECT_EQ(rewards->lastAnimationAmount, 50) << "and its flight shows the same amount";
    EXPECT_TRUE(rewards->lastAnimationGem);

    // This prize names no replacement, so it is still paid as it is even though every day has been
    // claimed.
    dailyRewards->answers.claimDay = 3;
    dailyRewards->PressClaim();
    EXPECT_EQ(MainPlayer::Instance->coinMultiplier, 2);

    engine::Log::Capture capture;
    dailyRewards->answers.claimDay = 4;
    dailyRewards->PressClaim();
    EXPECT_EQ(Gems(), 70) << "a negative prize takes nothing away";
    // Day 9 lies beyond the four prizes. It must pay nothing and be logged, not read past the end
    // of the list.
    dailyRewards->answers.claimDay = 9;
    dailyRewards->PressClaim();
    EXPECT_TRUE(capture.Contains("no prize for day 9"));

    // Disabled, it hears no claims.
    rewards->SetEnabled(false);
    dailyRewards->answers.claimDay = 2;
    dailyRewards->PressClaim();
    EXPECT_EQ(Gems(), 70);
}

}  // namespace
