// Upgrade pads: prices by level, the level cap and the price-list clamp, saved progress, the entry delay.
#include "EconomyFixture.h"
#include "economy/UpgradeEnabler.h"
#include "economy/UpgradeLevel.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "flow/Global.h"
#include "kitchen/IdleBooth.h"

namespace {

class UpgradableTest : public EconomyTest {
protected:
    // Pays each level's full price in one go and returns what each level asked.
    std::vector<int> BuyEverything(Upgradable& pad) {
        std::vector<int> prices;
        // The loop relies on a full payment raising the level, after which the amount left is the
        // next level's price. It ends at the pad's last level or at the cap for the level being
        // played, whichever comes first.
        while (pad.HasUpgrade()) {
            prices.push_back(pad.GetAmountLeft());
            EXPECT_TRUE(pad.AddCoins(pad.GetAmountLeft()));
        }
        return prices;
    }
    bool ColliderOn(Upgradable& pad) { return pad.GetComponent<engine::Collider>()->enabled(); }
};

TEST_F(UpgradableTest, PricesByLevelStopAtTheCapOfTheLevelBeingPlayed) {
    struct Case {
        int levelNumber;
        int levels;
        Station station;
        std::vector<int> prices;
    };
    // A pad with 12 levels has 11 upgrades, so the first two rows end at the cap: five upgrades on
    // level 1 and seven on level 7. The short pads end because they run out of levels: 4 levels
    // give 3 prices.
    const Case cases[] = {
        {1, 12, Station::Cooker, {20, 50, 100, 150, 200}},
        {7, 12, Station::Cooker, {20, 50, 100, 150, 200, 270, 350}},
        // Past the end of the price list every level pays the last entry.
        {11, 13, Station::Cooker, {20, 50, 100, 150, 200, 270, 350, 420, 500, 500, 500}},
        {0, 4, Station::DrinkMachine, {15, 30, 50}},
        {0, 3, Station::Waiter, {40, 80}},
        {0, 3, Station::Unloader, {40, 80}},
        {0, 3, Station::Truck, {20, 50}},
    };
    int i = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "level " << k.levelNumber << ", " << k.levels << " levels");
        Restart();
        SetLevelNumber(k.levelNumber);
        PadParts p = MakePad("Pad" + std::to_string(i++), k.station, k.levels);
        Frame();
        EXPECT_EQ(BuyEverything(*p.pad), k.prices);
        const int top = static_cast<int>(k.prices.size());
        EXPECT_EQ(p.pad->GetUpgradeNum(), top);
        // The label counts from one while the upgrade number counts from zero, so five upgrades
        // show level 6.
        EXPECT_EQ(p.label.newLevelText->text, "等级" + std::to_string(top + 1));
        EXPECT_EQ(p.label.newMessageText->text, "满级");
        EXPECT_TRUE(p.label.newMessageText->enabled());
        EXPECT_FALSE(p.label.newCostText->enabled());
        EXPECT_FALSE(ColliderOn(*p.pad));
        EXPECT_FALSE(p.pad->AddCoins(5)) << "a capped pad takes nothing";
        EXPECT_EQ(p.pad->GetUpgradeNum(), top);
        // One root is visible at a time, the one whose index equals the number of upgrades bought.
        for (int r = 0; r < k.levels; ++r) EXPECT_EQ(p.roots[r]->activeSelf(), r == top) << "root " << r;
    }
}

TEST_F(UpgradableTest, APadWithoutAStationKeepsItsAuthoredCosts) {
    // The first authored cost belongs to the base level, which the player already has. Three
    // levels therefore ask for two prices, 7 and 9.
    PadParts p = MakePad("Sign", Station::None, 3, {0, 7, 9});
    Frame();
    EXPECT_EQ(BuyEverything(*p.pad), (std::vector<int>{7, 9}));
}

TEST_F(UpgradableTest, TheIdleBoothsPadTakesItsListFromTheBoothAbove) {
    world->BeginBatch();
    auto* booth = world->CreateObject("Booth");
    booth->AddComponent<IdleBooth>();
    world->EndBatch();
    PadParts p = MakePad("BoothPad", Station::None, 4);
    // The pad is placed under the booth before its first frame, so that the booth can be found
    // above it when the prices are set. With no station of its own, it would otherwise keep its
    // authored costs.
    p.pad->transform().SetParent(&booth->transform());
    // The custom prefix takes the place of the level number and pad name, so the key read below is
    // the same on whichever level is played.
    p.pad->SetCustomSavePrefix("IdleBooth");
    Frame();
    EXPECT_EQ(BuyEverything(*p.pad), (std::vector<int>{50, 75, 100}));
    EXPECT_EQ(engine::Prefs::GetInt("IdleBoothcurrIdx"), 3);
}

TEST_F(UpgradableTest, PartialPaymentsAndTheLevelSurviveARestart) {
    SetLevelNumber(3);
    PadParts p = MakePad("Grill", Station::Cooker, 6);
    Frame();
    // The first 20 buys level 1, whose next price is 50. Paying 30 leaves 20, and that remainder
    // together with index 1 must come back after the restart. Another 20 then completes the level
    // and the price becomes 100.
    EXPECT_TRUE(p.pad->AddCoins(20));
    EXPECT_FALSE(p.pad->AddCoins(30));
    EXPECT_EQ(p.label.newCostText->text, "20");
    EXPECT_EQ(engine::Prefs::GetInt("LVL3GrillamtLeft"), 20);
    EXPECT_EQ(engine::Prefs::GetInt("LVL3GrillcurrIdx"), 1);
    Restart();
    p = MakePad("Grill", Station::Cooker, 6);
    Frame();
    EXPECT_EQ(p.pad->GetUpgradeNum(), 1);
    EXPECT_EQ(p.pad->GetAmountLeft(), 20);
    EXPECT_EQ(p.label.newCostText->text, "20");
    EXPECT_EQ(p.label.newLevelText->text, "等级2");
    EXPECT_TRUE(p.roots[1]->activeSelf());
    EXPECT_FALSE(p.roots[0]->activeSelf());
    EXPECT_TRUE(p.pad->AddCoins(20));
    EXPECT_EQ(p.pad->GetAmountLeft(), 100);
}

TEST_F(UpgradableTest, AStoredLevelBelowZeroStartsAtTheBase) {
    // A negative index would point before the first root, so it must be raised to 0, with the
    // first price of 20 due.
    engine::Prefs::SetInt("LVL0GrillcurrIdx", -4);
    PadParts p = MakePad("Grill", Station::Cooker, 3);
    Frame();
    EXPECT_EQ(p.pad->GetUpgradeNum(), 0);
    EXPECT_TRUE(p.roots[0]->activeSelf());
    EXPECT_EQ(p.pad->GetAmountLeft(), 20);
}

TEST_F(UpgradableTest, EntryIsRefusedForOneSecondAfterEnablingAndAfterEachUpgrade) {
    PadParts p = MakePad("Grill", Station::Cooker, 5);
    Frame();
    EXPECT_FALSE(p.pad->CanTrigger());
    // The two waits add up to 1.1 seconds and straddle the delay of one second. The upgrade below
    // starts the delay anew, so the same pair is repeated after it.
    Seconds(0.9f);
    EXPECT_FALSE(p.pad->CanTrigger());
    Seconds(0.2f);
    EXPECT_TRUE(p.pad->CanTrigger());
    p.pad->AddCoins(20);
    EXPECT_FALSE(p.pad->CanTrigger());
    Seconds(0.9f);
    EXPECT_FALSE(p.pad->CanTrigger());
    Seconds(0.2f);
    EXPECT_TRUE(p.pad->CanTrigger());
}

TEST_F(UpgradableTest, BoosterUpgradesSkipInterstitialPacing) {
    PadParts p = MakePad("Grill", Station::Cooker, 6);
    Frame();
    // A booster upgrade still asks for an interstitial but leaves the pacing counter at 0. The two
    // paid upgrades that follow bring it to 2, not 3.
    p.pad->Upgrade(true);
    EXPECT_EQ(p.pad->GetUpgradeNum(), 1);
    EXPECT_EQ(Global::GameUpgradeOrUnlockTimes, 0);
    EXPECT_EQ(log->Last("ShowInterstitial")->args.back(), "upgradable");
    p.pad->AddCoins(p.pad->GetAmountLeft());
    p.pad->AddCoins(p.pad->GetAmountLeft());
    EXPECT_EQ(Global::GameUpgradeOrUnlockTimes, 2);
}

TEST_F(UpgradableTest, AHiddenPadWaitsForItsEnabler) {
    PadParts p = MakePad("Grill", Station::Cooker, 3);
    // Called before the first frame, so the pad starts up hidden. Its level stays readable while
    // the price, arrow and collider are off.
    p.pad->SetCanUpgrade(false);
    Frame();
    EXPECT_FALSE(ColliderOn(*p.pad));
    EXPECT_FALSE(p.label.newCostText->enabled());
    EXPECT_EQ(p.label.newLevelText->text, "等级1");
    // With no price beside it, the level text is centred on the label. Once the pad is enabled, it
    // moves back to make room for the price; depth stays the same in both layouts.
    EXPECT_EQ(p.label.newLevelText->transform().parent()->localPosition(), (engine::Vector3{0, 0, -0.5f}));
    EXPECT_EQ(p.label.levelText->transform().parent()->localPosition(), (engine::Vector3{0, 0, -1.2f}));
    EXPECT_FALSE(p.label.arrow->activeSelf());
    world->BeginBatch();
    auto* holder = world->CreateObject("Holder");
    holder->AddComponent<UpgradeEnabler>()->upgradable = p.pad;
    // The enabler acts as the batch closes, so the pad is expected to be open without a frame in
    // between.
    world->EndBatch();
    EXPECT_TRUE(ColliderOn(*p.pad));
    EXPECT_TRUE(p.label.newCostText->enabled());
    EXPECT_EQ(p.label.newCostText->text, "20");
    EXPECT_EQ(p.label.newLevelText->transform().parent()->localPosition(), (engine::Vector3{0, -15, -0.5f}));
    EXPECT_EQ(p.label.levelText->transform().parent()->localPosition(), (engine::Vector3{-9.24f, -15.3f, -1.2f}));
    EXPECT_TRUE(p.label.arrow->activeSelf());
    EXPECT_TRUE(p.label.upgradeDock->activeSelf());
    EXPECT_FALSE(p.label.unlockDock->activeSelf());
}

TEST_F(UpgradableTest, SetCostsClampsAndClearForgetsBothKeys) {
    PadParts p = MakePad("Grill", Station::None, 4);
    Frame();
    // The list is shorter than the pad's four levels, so its last entry is repeated for the rest:
    // {0, 5} becomes 0, 5, 5, 5.
    p.pad->SetCosts({0, 5});
    std::vector<int> costs;
    for (auto& lvl : p.pad->upgradeLevels) costs.push_back(lvl->cost);
    EXPECT_EQ(costs, (std::vector<int>{0, 5, 5, 5}));
    p.pad->Upgrade(false);
    // Clear removes the stored progress but leaves the running pad as it is: the upgrade made just
    // before still shows the second root.
    p.pad->Clear();
    EXPECT_FALSE(engine::Prefs::HasKey("LVL0GrillamtLeft"));
    EXPECT_FALSE(engine::Prefs::HasKey("LVL0GrillcurrIdx"));
    ASSERT_NE(p.pad->GetCurrent(), nullptr);
    EXPECT_EQ(p.pad->GetCurrent()->root.Get(), p.roots[1]);
}

}  // namespace
