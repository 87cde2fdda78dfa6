// The coin carry-over: which band of previous-level coins decides the offer, when the panel appears at all, and
// paying it only for a watched video.
#include <climits>

#include "ShopFixture.h"

namespace {

// MakeCanvas wires a canvas by hand under an inactive root, Enable carries it past its delay, and
// the tests then read the panel, the wallet and the stored LastLevelCoins.
class CoinInheritTest : public ShopTest {
protected:
    // Built inactive, so enabling it (as a scene does) starts the 0.5 s wait.
    CoinInheritCanvas* MakeCanvas(std::vector<AllotStartCoins> bands) {
        world->BeginBatch();
        root = world->CreateObject("CoinInherit");
        root->SetActive(false);
        panel = MakePanel("InheritPopup");
        panel.popup->transform().SetParent(&root->transform(), false);
        reward = Label(panel.popup, "Reward");
        canvas = root->AddComponent<CoinInheritCanvas>();
        canvas->popup = panel.popup;
        canvas->coinReward = reward;
        canvas->rvButton = panel.rvButton;
        canvas->allotStartCoins = std::move(bands);
        world->EndBatch();
        return canvas;
    }
    // The half second covers the canvas's delay, and the extra frame makes sure the work due at
    // its very end has run before a test looks.
    void Enable() {
        root->SetActive(true);
        Seconds(0.5f);
        Frames(1);
    }
    // Each row holds the lowest and highest stored count, then the lowest and highest payout, all
    // inclusive. A stored 450 falls in 201 to 500 and so pays 150 to 300.
    static std::vector<AllotStartCoins> TwoBands() { return {{0, 200, 50, 100}, {201, 500, 150, 300}}; }

    engine::SceneObject* root = nullptr;
    Panel panel;
    TextLabel* reward = nullptr;
    CoinInheritCanvas* canvas = nullptr;
};

TEST_F(CoinInheritTest, TheBandIsTheFirstHoldingTheCountElseTheOneReachingHighest) {
    struct Case {
        const char* name;
        std::vector<AllotStartCoins> bands;
        int lastCoins;
        int low, high;
    };
    // When no band holds the count, the band with the largest upper end is taken, even for a count
    // below them all: 10 misses 100 to 200 and 300 to 400, and 400 beats 200, so the payout is 5
    // to 6.
    const Case cases[] = {
        {"inside the second band", TwoBands(), 450, 150, 300},
        {"upper end of the first band", TwoBands(), 200, 50, 100},
        {"lower end of the second band", TwoBands(), 201, 150, 300},
        {"zero", TwoBands(), 0, 50, 100},
        {"above every band", TwoBands(), 9000, 150, 300},
        {"below every band", {{100, 200, 1, 2}, {300, 400, 5, 6}}, 10, 5, 6},
        {"overlap: first in list order", {{0, 500, 1, 2}, {100, 200, 5, 6}}, 150, 1, 2},
        {"tie on the highest end: the first", {{0, 100, 1, 2}, {50, 100, 5, 6}}, 9000, 1, 2},
        {"ends given the wrong way round", {{0, 100, 30, 10}}, 50, 10, 30},
    };
    // The root stays inactive here, so no panel starts and GetStartCoins can be called directly
    // with the bands of each case.
    CoinInheritCanvas* c = MakeCanvas({});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c->allotStartCoins = k.bands;
        // The scripted source clamps to the range asked for: both ends must be reachable.
        random->PushInt(-1000000);
        EXPECT_EQ(c->GetStartCoins(k.lastCoins), k.low);
        random->PushInt(1000000);
        EXPECT_EQ(c->GetStartCoins(k.lastCoins), k.high);
    }
    // With no bands there is no range to draw from, so the result is 0 and no random value is
    // queued.
    c->allotStartCoins.clear();
    EXPECT_EQ(c->GetStartCoins(10), 0);
}

TEST_F(CoinInheritTest, APendingCarryOverShowsHalfASecondAfterEnablingWithItsAmount) {
    engine::Prefs::SetInt("LastLevelCoins", 450);
    MakeCanvas(TwoBands());
    // 222 lies inside 150 to 300, so the scripted source hands it out unchanged and the label can
    // be checked exactly.
    random->PushInt(222);
    root->SetActive(true);
    // Two steps of 0.25 s check both sides of the delay: nothing at half time, the panel once 0.5
    // s have passed.
    Seconds(0.25f);
    EXPECT_FALSE(canvas->showing);
    Seconds(0.25f);
    Frames(1);
    EXPECT_TRUE(canvas->showing);
    EXPECT_TRUE(panel.popup->activeSelf());
    EXPECT_EQ(canvas->GetCoins, 222);
    EXPECT_EQ(reward->text, "222");
}

TEST_F(CoinInheritTest, NothingPendingOrNoVideoReadyShowsNoPanelAtAll) {
    struct Case {
        const char* name;
        int stored;  // INT_MIN: absent
        bool videoLoaded;
        std::vector<AllotStartCoins> bands;
    };
    const Case cases[] = {
        {"absent", INT_MIN, true, TwoBands()},
        {"-1", -1, true, TwoBands()},
        {"any negative", -7, true, TwoBands()},
        {"no level_up video", 450, false, TwoBands()},
        {"no bands authored", 450, true, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine::Prefs::DeleteAll();
        // INT_MIN stands for a missing key because -1 and -7 are stored values under test
        // themselves.
        if (k.stored != INT_MIN) engine::Prefs::SetInt("LastLevelCoins", k.stored);
        channel->answers.loaded["level_up_mfzs"] = k.videoLoaded;
        MakeCanvas(k.bands);
        Enable();
        EXPECT_FALSE(canvas->showing);
        EXPECT_FALSE(panel.popup->activeSelf());
        // Each case builds its own root, so the old one is destroyed at once and its canvas cannot
        // take part in the next case.
        world->DestroyImmediate(root);
    }
}

TEST_F(CoinInheritTest, AWatchedVideoPaysTimesTheMultiplierOnceAndClearsThePending) {
    engine::Prefs::SetInt("LastLevelCoins", 450);
    CoinCount* wallet = MakeWallet();
    world->CreateObject("Cook")->AddComponent<MainPlayer>()->coinMultiplier = 2;
    MakeCanvas(TwoBands());
    random->PushInt(160);
    Enable();
    ASSERT_TRUE(canvas->showing);
    panel.rvButton->Click();
    // The panel shows before its slide has ended, and a click in that time must not open a video.
    // After another half second and a frame the same button works.
    EXPECT_EQ(Opens("level_up_mfzs"), 0) << "not while the panel slides in";
    Seconds(0.5f);
    Frames(1);
    panel.rvButton->Click();
    EXPECT_EQ(Opens("level_up_mfzs"), 1);
    // 160 drawn times the player's multiplier of 2 gives 320.
    EXPECT_EQ(wallet->Count(), 320);
    // The fallback of 0 differs from -1, so this proves that -1 was written and not that the key
    // was removed. A stored 0 would still count as pending, since the bands start at 0.
    EXPECT_EQ(engine::Prefs::GetInt("LastLevelCoins", 0), -1);
    EXPECT_FALSE(canvas->showing);
    // showing turns false at once, but the popup is checked only after a second, which gives the
    // closing slide time to end.
    Seconds(1);
    EXPECT_FALSE(panel.popup->activeSelf());
    // Enabled again, nothing is pending any more.
    root->SetActive(false);
    Enable();
    EXPECT_FALSE(canvas->showing);
}

TEST_F(CoinInheritTest, ASkippedVideoKeepsItOpenAndClosingKeepsItPendingForNextTime) {
    engine::Prefs::SetInt("LastLevelCoins", 100);
    CoinCount* wallet = MakeWallet();
    MakeCanvas(TwoBands());
    Enable();
    // The failed answer is set after the panel has opened and before the video is asked for, so it
    // affects only the request made by ShowRV.
    channel->answers.defaultResult = {platform::AdResult::Failed, false};
    canvas->ShowRV();
    EXPECT_TRUE(canvas->showing) << "stays open";
    EXPECT_EQ(wallet->Count(), 0);

    canvas->Close();
    Seconds(1);
    EXPECT_FALSE(panel.popup->activeSelf());
    // Closing pays nothing and must not clear the stored count, as the next enable reads it to
    // offer the panel again.
    EXPECT_EQ(engine::Prefs::GetInt("LastLevelCoins", 0), 100);
    root->SetActive(false);
    Enable();
    EXPECT_TRUE(canvas->showing) << "offered again";
}

TEST_F(CoinInheritTest, WithoutAWalletTheWatchedCarryOverStaysPending) {
    engine::Prefs::SetInt("LastLevelCoins", 100);
    // No MakeWallet call comes before this, so the video counts as watched but there is nowhere to
    // pay. The panel still closes, and the stored 100 is kept instead of being lost.
    MakeCanvas(TwoBands());
    Enable();
    engine::Log::Capture capture;
    canvas->ShowRV();
    EXPECT_TRUE(capture.Contains("no coin wallet"));
    EXPECT_EQ(engine::Prefs::GetInt("LastLevelCoins", 0), 100);
    EXPECT_FALSE(canvas->showing);
}

}  // namespace
