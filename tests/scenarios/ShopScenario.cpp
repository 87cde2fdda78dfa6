// The gem shop and its offers as a player meets them in the shipped game: the HUD's shop button, one purchase per tap
// in every currency, the rotating shelf and the daily video on a clock the test sets, the daily-rewards window, the
// not-enough-gems route from the booster offer, no-ads, the exit popup, and the cheat panel only in cheat builds.
#include "tests/scenarios/Scenario.h"

#include "boosters/Booster.h"
#include "boosters/BoosterManager.h"
#include "boosters/RVUIManager.h"
#include "channel/AndroidManager.h"
#include "channel/CheatPanel.h"
#include "channel/PopupExitGame.h"
#include "channel/SDKManager.h"
#include "engine/core/Clock.h"
#include "engine/prefs/Prefs.h"
#include "flow/CoinCount.h"
#include "flow/PlayerProfile.h"
#include "shop/RotatingShop.h"
#include "shop/ShopButton.h"
#include "shop/ShopItem.h"
#include "shop/ShopManager.h"

namespace {

// Drives the shop through real taps and walking, then checks the outcome in balances, stored
// preferences, object visibility and drawn texts. Most paths go from a tapped entry through a few
// frames, and for video prices through a modal ad that has to end, before the reward is compared
// with a balance read earlier. The fixture also swaps the process-wide device clock, which
// outlives a restart of the game and so has to be put back after the test. Entry paths are
// relative to this panel.
constexpr const char* Panel = "ShopManager/Panel";

class ShopScenario : public Scenario {
protected:
    void TearDown() override {
        // The game shuts down first, while the test's clock is still installed; only then does the
        // earlier clock return. Nothing is restored when the test never set one.
        Scenario::TearDown();
        if (previousClock) engine::Clock::Set(std::move(previousClock));
    }
    // The device clock from here on, for this test.
    engine::ManualClock* SetClock(engine::DateTime t) {
        auto* clock = new engine::ManualClock(t);
        // Clock::Set takes ownership and hands back the clock it replaced, so the returned raw
        // pointer is only good until the next SetClock or TearDown.
        auto old = engine::Clock::Set(std::unique_ptr<engine::DeviceClock>(clock));
        // Only the first replaced clock is kept. On a second call the replaced one is this test's
        // own manual clock, which must not be restored at the end.
        if (!previousClock) previousClock = std::move(old);
        return clock;
    }
    // Without a coin counter this gives -1, which cannot be mistaken for an empty purse.
    int Coins() const { return CoinCount::Instance ? CoinCount::Instance->GetCoins() : -1; }
    int Gems() const { return PlayerProfile::Instance()->gems(); }
    bool ShopOpen() const { return ShopManager::Instance && ShopManager::Instance->IsOpen(); }
    // Opens the shop from the HUD's button and waits for the slide.
    void OpenShop() {
        ASSERT_TRUE(RunUntil([this] { return Find("HUD/ShopButton")->activeInHierarchy(); }, 4))
            << "the shop button never showed";
        ASSERT_TRUE(TapObject(*Find("HUD/ShopButton")));
        Seconds(0.6f);
        ASSERT_TRUE(ShopOpen());
    }
    // Returns void because the fatal assertions need it; the path is added to each message to tell
    // which entry failed.
    void TapEntry(const std::string& path) {
        engine::SceneObject* o = Find(std::string(Panel) + "/" + path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(TapObject(*o)) << path;
    }
    // The entries the rotating shelf shows now.
    std::vector<std::string> Shelf() {
        std::vector<std::string> out;
        for (const auto& h : Get<RotatingShop>(std::string(Panel) + "/Shelf")->spawned)
            if (h && !h->IsDestroying())
                if (auto* b = h->GetComponent<ShopButton>(); b && b->shopItem) out.push_back(b->shopItem->sceneObject().name());
        return out;
    }

    std::unique_ptr<engine::DeviceClock> previousClock;
};

TEST_F(ShopScenario, EveryCurrencyBuysOncePerTap) {
    Boot boot;
    boot.ints = {{"levelNumber", 2}, {"hasPlayed", 1}};
    boot.flags = {"--channel.rewardedSeconds=0.5"};
    Start(boot);
    PlayerProfile::Instance()->AddGems(100);
    OpenShop();
    const int coins = Coins();

    // Gems: one tap, one purchase of 500 coins for 20 gems.
    TapEntry("Grid/Coins500");
    Frames(2);
    EXPECT_EQ(Gems(), 80);
    EXPECT_EQ(Coins(), coins + 500);

    // Videos: a tap starts one video; taps while it plays count nothing; the view counts once watched.
    TapEntry("Grid/Gems20");
    Frames(2);
    EXPECT_TRUE(game->services().channel->ModalAd()) << "a video-priced entry plays its video first";
    // The fallback 2 is the full price in views, so this holds whether the key is still missing or
    // already stored untouched.
    EXPECT_EQ(engine::Prefs::GetInt("cost-left-Gems20", 2), 2) << "no view counted before the video was watched";
    TapEntry("Grid/Gems20");
    TapEntry("Grid/Gems20");
    EXPECT_EQ(Gems(), 80);
    ASSERT_TRUE(RunUntil([this] { return !game->services().channel->ModalAd(); }, 3));
    Frames(2);
    EXPECT_EQ(engine::Prefs::GetInt("cost-left-Gems20"), 1) << "one view counted for three taps";
    // The price is two views, so the first one lowers the count but pays nothing yet.
    EXPECT_EQ(Gems(), 80);
    TapEntry("Grid/Gems20");
    ASSERT_TRUE(RunUntil([this] { return !game->services().channel->ModalAd(); }, 3));
    Frames(2);
    EXPECT_EQ(Gems(), 100) << "the second watched video buys the 20 gems";

    // Money: the no-ads offer; afterwards no interstitial and no banner, and the offers for it are gone.
    TapEntry("NoAds/Buy");
    Frames(2);
    EXPECT_EQ(engine::Prefs::GetInt("boughtNoAds"), 1);
    EXPECT_FALSE(Find(std::string(Panel) + "/NoAds")->activeSelf());
    EXPECT_FALSE(Find("HUD/NoAdsButton")->activeSelf());
    // Asks for both ads directly, so the check covers the ad calls themselves and not just the
    // game's decision to make them.
    SDKManager::ShowInterstitial(SDKManager::Int_Gaming, false, 0, false, false);
    SDKManager::ShowBanner();
    Frames(2);
    EXPECT_FALSE(game->services().channel->ModalAd()) << "an interstitial after no-ads";
    for (const auto& docked : game->services().channel->DockedPanels())
        EXPECT_NE(docked.placement, "banner") << "a banner after no-ads";
    // Rewarded videos stay.
    TapEntry("FreeGems/OneVideo");
    Frames(2);
    EXPECT_TRUE(game->services().channel->ModalAd()) << "a free-gems video after no-ads";
}

TEST_F(ShopScenario, TooFewGemsForABoosterOpenTheShopWithTheTip) {
    Start(2);
    Seconds(1.5f);  // the free-gems video is loaded by now
    ASSERT_FALSE(ShopOpen());
    RVUIManager* offer = RVUIManager::Instance.Get();
    ASSERT_NE(offer, nullptr);
    BoosterManager::Instance->CreateBoosterImmediately();
    ASSERT_TRUE(RunUntil([] { return BoosterManager::Instance->currBooster() != nullptr; }, 2));
    Booster* pad = BoosterManager::Instance->currBooster()->GetComponent<Booster>();
    // Marks the free first use of this booster as spent, so the offer shows its default side with
    // the gem button. It has to be stored before the cook reaches the pad, because that opens the
    // offer.
    engine::Prefs::SetInt(RVUIManager::FreeUseKey(pad->boosterName), 1);
    ASSERT_TRUE(WalkTo(pad->transform().position(), 20, 0.5f));
    ASSERT_TRUE(RunUntil([this] { return Find("Offers/BoosterOffer")->activeSelf(); }, 2));
    Seconds(0.6f);
    ASSERT_EQ(Gems(), 0);
    ASSERT_TRUE(TapObject(*Find("Offers/BoosterOffer/Default/GemButton")));
    Seconds(0.6f);
    EXPECT_TRUE(ShopOpen()) << "too few gems must open the shop";
    EXPECT_TRUE(FindText("钻石不足！")) << "and show the tip";
    EXPECT_EQ(Gems(), 0);
}

TEST_F(ShopScenario, TheFreeFirstUseStaysWithoutALoadedVideo) {
    Boot boot;
    boot.ints = {{"levelNumber", 2}, {"hasPlayed", 1}};
    // Every placement listed is reported as not loaded, so the result does not depend on which
    // booster happens to be created.
    for (const char* placement : {"gift_mfzs", "double_mfzs", "dj_mfzs", "buff_mfzs", "skin_mfzs", "home_mfzs"})
        boot.flags.push_back(std::string("--channel.ads.") + placement + "=notLoaded");
    Start(boot);
    BoosterManager::Instance->CreateBoosterImmediately();
    ASSERT_TRUE(RunUntil([] { return BoosterManager::Instance->currBooster() != nullptr; }, 2));
    Booster* pad = BoosterManager::Instance->currBooster()->GetComponent<Booster>();
    ASSERT_TRUE(WalkTo(pad->transform().position(), 20, 0.5f));
    ASSERT_TRUE(RunUntil([this] { return Find("Offers/BoosterOffer")->activeSelf(); }, 2));
    ASSERT_TRUE(Find("Offers/BoosterOffer/FirstTime")->activeInHierarchy()) << "a first use";
    // Looks at the button's own flag: its parent may be hidden during a first use, and
    // activeInHierarchy would then be false whatever the button's state.
    EXPECT_FALSE(Find("Offers/BoosterOffer/Default/RVButton")->activeSelf()) << "no video to offer";
    EXPECT_TRUE(Find("Offers/BoosterOffer/FirstTime/FreeButton")->activeInHierarchy())
        << "the free first use needs no video";
}

TEST_F(ShopScenario, TheRotatingShelfChangesAtMidnightAndTheDailyVideoWaitsEightHours) {
    // Set before Start so that the launch already reads this date.
    engine::ManualClock* clock = SetClock({2021, 1, 3, 23, 59, 0});  // the third day: the third group
    Boot boot;
    boot.flags = {"--channel.rewardedSeconds=0.5"};
    Start(boot);
    Frames(2);
    EXPECT_TRUE(Find("HUD/DailyBadge/Dot")->activeSelf()) << "a first launch has the daily video ready";
    OpenShop();
    EXPECT_EQ(Shelf(), (std::vector<std::string>{"Skates5", "SkinVideo", "Coins500"}));
    // 23:59:00 plus 61 s is 00:00:01 on the fourth, just past midnight. The shop stays open, so
    // the shelf has to change in place.
    clock->AddSeconds(61);
    Frames(2);
    EXPECT_EQ(Shelf(), (std::vector<std::string>{"Coins500", "Double5", "SkinBlue"})) << "the fourth day wraps";

    const int gems = Gems();
    TapEntry("FreeGems/DailyVideo");
    Frames(2);
    // A second tap while the video is up; the check below allows 30 gems in total, not 60.
    TapEntry("FreeGems/DailyVideo");
    ASSERT_TRUE(RunUntil([this] { return !game->services().channel->ModalAd(); }, 3));
    Frames(2);
    EXPECT_EQ(Gems(), gems + 30) << "one video, one reward";
    EXPECT_FALSE(Find("HUD/DailyBadge/Dot")->activeSelf());
    EXPECT_TRUE(Find(std::string(Panel) + "/FreeGems/DailyVideo/TimerDock")->activeSelf());

    Restart();
    // The manual clock stays installed across the restart. This puts it at 28,795 s after the
    // claim, five short of eight hours, and the later step lands exactly on 28,800, so both sides
    // of the limit are checked.
    clock->AddSeconds(8 * 3600 - 5);
    Frames(2);
    EXPECT_FALSE(Find("HUD/DailyBadge/Dot")->activeSelf()) << "the wait outlives a restart";
    clock->AddSeconds(5);
    Frames(2);
    EXPECT_TRUE(Find("HUD/DailyBadge/Dot")->activeSelf());
}

TEST_F(ShopScenario, TheDailyRewardsWindowOpensOnTheThirdVisitAndPaysItsPrize) {
    Start();
    EXPECT_FALSE(game->services().dailyRewards->IsWindowShown()) << "first visit";
    // Each start on the same store counts as one visit, so the count has to come from what was
    // saved.
    Restart();
    EXPECT_FALSE(game->services().dailyRewards->IsWindowShown()) << "second visit";
    Restart();
    ASSERT_TRUE(game->services().dailyRewards->IsWindowShown()) << "third visit";
    const int coins = Coins();
    game->services().dailyRewards->PressClaim();  // day 1 of the default table: 100 coins
    Frames(2);
    EXPECT_EQ(Coins(), coins + 100);
    game->services().dailyRewards->PressClose();
    Frames(2);
    EXPECT_FALSE(game->services().dailyRewards->IsWindowShown());
}

TEST_F(ShopScenario, EscapeOpensTheExitPopupAndConfirmingAsksToQuit) {
    Start();
    Seconds(0.5f);
    input->PressKey("escape");
    Frames(3);
    EXPECT_TRUE(PopupExitGame::IsActive);
    EXPECT_TRUE(FindText("确定要退出游戏吗？"));
    ASSERT_TRUE(TapObject(*Find("OvelCanvas/ExitPopup/Box/Cancel")));
    Frames(2);
    EXPECT_FALSE(PopupExitGame::IsActive);
    EXPECT_FALSE(FindText("确定要退出游戏吗？"));
    // Opens the popup a second time, which also shows that cancelling left the escape key working.
    input->PressKey("escape");
    Frames(3);
    ASSERT_TRUE(TapObject(*Find("OvelCanvas/ExitPopup/Box/Sure")));
    Frames(2);
    // Confirming is seen as a raised flag, so the test process itself goes on running.
    EXPECT_TRUE(PopupExitGame::QuitRequested);
}

TEST_F(ShopScenario, OnlyACheatBuildHasTheCheatPanel) {
    Start();
    EXPECT_FALSE(Find("OvelCanvas/CheatButton")->activeInHierarchy());
    // Calls the panel directly, past the hidden button, to show that the panel itself refuses to
    // open in a normal build.
    Get<CheatPanel>("OvelCanvas/CheatPanel")->Show();
    Frames(1);
    EXPECT_FALSE(Find("OvelCanvas/CheatPanel")->activeInHierarchy()) << "a normal build opens no cheat panel";

    Boot boot;
    boot.flags = {std::string("--android.customSettings=PackageMode_cheat") + AndroidManager::PWD_PACKAGEMODE};
    // The package mode is passed as a start-up flag, so the running game has to end before one
    // with the cheat setting can start.
    Stop();
    Start(boot);
    ASSERT_TRUE(Find("OvelCanvas/CheatButton")->activeInHierarchy());
    ASSERT_TRUE(TapObject(*Find("OvelCanvas/CheatButton")));
    Frames(2);
    EXPECT_TRUE(Find("OvelCanvas/CheatPanel")->activeInHierarchy());
    const int gems = Gems();
    ASSERT_TRUE(TapObject(*Find("OvelCanvas/CheatPanel/AddGems")));
    Frames(1);
    EXPECT_EQ(Gems(), gems + 1000);
}

}  // namespace
