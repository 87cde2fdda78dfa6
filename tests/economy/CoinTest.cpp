// Coin piles: touch and magnet collection, crediting each coin once, the landing multiplier, the payer's report.
#include <map>

#include "EconomyFixture.h"
#include "dining/ITable.h"
#include "economy/Coin.h"
#include "economy/CoinGroup.h"
#include "engine/prefs/Prefs.h"
#include "flow/CoinCount.h"
#include "flow/LevelManager.h"
#include "flow/SaveKeys.h"
#include "player/MainPlayer.h"

namespace {

// A payer that reopens once every coin it paid has been picked up, as tables do.
class CountingTable : public engine::Component, public ITable {
public:
    // Coins still to be collected. The test sets it to the size of the pile, and every report
    // lowers it by one.
    int coinsSpawned = 0;
    int reports = 0;
    bool reopened = false;

    std::map<Food*, int>& GetOrders() override { return orders; }
    void UpdateUI() override {}
    void ReportCoinCollected() override {
        ++reports;
        // The test is for zero or less, so a table whose count was left at 0 reopens on its first
        // report.
        if (--coinsSpawned <= 0) reopened = true;
    }
    engine::SceneObject* GetGameObject() override { return &sceneObject(); }

private:
    std::map<Food*, int> orders;
};

// These tests collect coin piles by touch, by direct call and by the magnet's delayed call, then
// let the flights land and compare the wallet. Collecting marks the pile first, the payer is told
// as each flight starts, and the money is credited on landing, so many tests act between those
// moments. Most of them guard against paying twice when two ways of collecting meet. A wallet and
// a player have to exist before the collection for coins to fly at all.
class CoinTest : public EconomyTest {};

TEST_F(CoinTest, TouchingOneCoinFliesTheWholePileAndCreditsEachCoinOnce) {
    CoinCount* wallet = MakeWallet();
    MainPlayer* player = MakePlayer();
    CoinGroup* pile = MakePile(10);
    Frame();

    // Walk onto the first coin, then on to the second while the pile is in the air.
    player->transform().SetPosition({0, 0, 0});
    // Two frames are enough for the touch to be noticed but not for the coins to land, so the pile
    // is caught in the air.
    Frame(2);
    ASSERT_TRUE(pile->IsCollected());
    for (auto& c : pile->coins) EXPECT_TRUE(c->IsCollected());
    player->transform().SetPosition({2, 0, 0});
    Seconds(1.5f);

    // The second touch must add nothing: ten coins of value 1 make 10, both in the wallet and in
    // the saved value.
    EXPECT_EQ(wallet->Count(), 10);
    EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::Coins), 10);
    for (auto& c : pile->coins) EXPECT_FALSE(c) << "every coin is destroyed once it lands";
}

TEST_F(CoinTest, ThePayersMultiplierAndDoubleEarningsAtLandingBothApply) {
    struct Case {
        int multiplier;
        int doubleEarnings;
        int expected;
    };
    for (const Case& k : {Case{1, 1, 4}, Case{3, 1, 12}, Case{3, 2, 24}, Case{1, 2, 8}}) {
        SCOPED_TRACE(testing::Message() << "x" << k.multiplier << " double " << k.doubleEarnings);
        // Each case needs an empty wallet and a new player, or the totals would run into each
        // other.
        Restart();
        CoinCount* wallet = MakeWallet();
        MainPlayer* player = MakePlayer();
        CoinGroup* pile = MakePile(4);
        Frame();
        // The payer's multiplier is passed in here, while double earnings come from the player
        // later. The two multiply, so four coins at 3 and 2 give 4 x 3 x 2 = 24.
        pile->CollectAll(k.multiplier);
        // Double earnings switched on mid-flight still count: the multiplier is read as each coin lands.
        Frame(3);
        player->coinMultiplier = k.doubleEarnings;
        Seconds(1.5f);
        EXPECT_EQ(wallet->Count(), k.expected);
    }
}

TEST_F(CoinTest, MagnetAndTouchTogetherCreditAPileOnce) {
    CoinCount* wallet = MakeWallet();
    MainPlayer* player = MakePlayer();
    CoinGroup* a = MakePile(3, 1, "PileA");
    CoinGroup* b = MakePile(2, 5, "PileB");
    // Ten units away, so the player's touch on pile A cannot reach this one and it has to wait for
    // the magnet.
    b->transform().SetPosition({0, 0, 10});
    a->AddCoinGroupList();
    b->AddCoinGroupList();
    // Adding pile A a second time must not list it twice, which the size check confirms.
    a->AddCoinGroupList();
    ASSERT_EQ(CoinGroup::AllCoinGroups.size(), 2u);
    Frame();

    // The magnet: every listed pile collected a second later.
    for (auto& h : CoinGroup::AllCoinGroups) h->CollectAllInSeconds(1);
    Seconds(0.5f);
    player->transform().SetPosition({0, 0, 0});  // touches pile A before the magnet gets to it
    Frame(2);
    EXPECT_TRUE(a->IsCollected());
    EXPECT_FALSE(b->IsCollected());
    // Lets the magnet's delay run out for both piles. Its call finds A already collected and does
    // nothing there, as does the direct call below.
    Seconds(3);
    a->CollectAll(1);
    // Pile A gives 3 x 1 and pile B gives 2 x 5, so 15 in total. A second collection of A would
    // make it 18.
    EXPECT_EQ(wallet->Count(), 3 + 10);
}

TEST_F(CoinTest, ThePayerIsToldOncePerCoinAsItsFlightStartsAndReopensWhenTheLastLeaves) {
    MakeWallet();
    MakePlayer();
    CoinGroup* pile = MakePile(3);
    auto* table = world->CreateObject("Table")->AddComponent<CountingTable>();
    table->coinsSpawned = 3;
    for (auto& c : pile->coins) c->table = table;
    Frame();

    // Triggering one coin sends off all three, so the payer gets three reports before a single
    // coin has landed.
    pile->coins[1]->Triggered();
    EXPECT_EQ(table->reports, 3) << "reported at the start of the flight, not on landing";
    EXPECT_TRUE(table->reopened);
    pile->coins[0]->Triggered();
    pile->CollectAll(1);
    Seconds(1.5f);
    // The repeated trigger and the second CollectAll add no reports. Extra ones would lower the
    // table's count again for coins it had already been told about.
    EXPECT_EQ(table->reports, 3);
}

TEST_F(CoinTest, VisualFlightsPulseButCreditNothing) {
    CoinCount* wallet = MakeWallet(7);
    MakePlayer();
    CoinGroup* pile = MakePile(2);
    // This coin flies for show. Starting from 7, only the other coin is credited, which gives 8.
    pile->coins[0]->addValue = false;
    Frame();
    pile->CollectAll(1);
    Seconds(1.5f);
    EXPECT_EQ(wallet->Count(), 8);
}

TEST_F(CoinTest, CoinsLandOneUnitAboveThePlayerBeforeTheyAreDeactivated) {
    MakeWallet();
    MainPlayer* player = MakePlayer({3, 0, 3});
    CoinGroup* pile = MakePile(1);
    Frame();
    Coin* coin = pile->coins[0].Get();
    // With false the coin is switched off after landing and not destroyed, so its final position
    // can still be read below.
    coin->Collect(false);
    // The coin hangs on the player during the flight, so its target is a local position, and it
    // arrives above the player even if the player moves.
    EXPECT_EQ(coin->transform().parent(), &player->transform());
    Seconds(1.5f);
    ASSERT_NE(pile->coins[0].Get(), nullptr);
    EXPECT_FALSE(coin->sceneObject().activeSelf());
    const engine::Vector3 p = coin->transform().localPosition();
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, 1, 1e-4f);
    EXPECT_NEAR(p.z, 0, 1e-4f);
}

TEST_F(CoinTest, WithoutWalletOrPlayerCoinsStayPutAndThePileCannotBeCollectedAgain) {
    CoinGroup* pile = MakePile(2);
    Frame();
    pile->CollectAll(1);
    // The pile counts as collected even though no coin could fly. The wallet and player added
    // afterwards do not bring it back, and its coins remain its children.
    EXPECT_TRUE(pile->IsCollected());
    CoinCount* wallet = MakeWallet();
    MakePlayer();
    Frame();
    pile->CollectAll(1);
    pile->coins[0]->Triggered();
    Seconds(1.5f);
    EXPECT_EQ(wallet->Count(), 0);
    EXPECT_EQ(pile->coins[0]->transform().parent(), &pile->transform());
}

TEST_F(CoinTest, TheStartingPileIsRememberedAsCollectedForItsLevel) {
    // The level number is set before the LevelManager is created, and the save key below is built
    // from the number the manager reports.
    SetLevelNumber(4);
    world->CreateObject("LevelManager")->AddComponent<LevelManager>();
    MakeWallet();
    MakePlayer();
    CoinGroup* pile = MakePile(1);
    Frame();
    ASSERT_TRUE(LevelManager::Instance);
    pile->CollectAll(1);
    EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::InitialCoins(LevelManager::Instance->LevelNumber()), 0), 0)
        << "an ordinary pile stores nothing";
    CoinGroup* start = MakePile(1, 1, "StartCoins");
    start->isInitialCoions = true;
    Frame();
    start->CollectAll(1);
    // Only the pile marked as the starting one writes its flag, and it does so under a key for
    // this level.
    EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::InitialCoins(LevelManager::Instance->LevelNumber()), 0), 1);
}

TEST_F(CoinTest, APileDestroyedAfterCollectLeavesTheMagnetListWhileItsCoinsFlyOn) {
    CoinCount* wallet = MakeWallet();
    MakePlayer();
    CoinGroup* pile = MakePile(3, 2);
    pile->destroyAfterCollect = true;
    pile->AddCoinGroupList();
    // A handle turns empty when its object is destroyed, so the pile can be tested after it is
    // gone, which a raw pointer would not allow.
    engine::Handle<CoinGroup> handle(pile);
    Frame();
    pile->CollectAll(1);
    Frame();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(CoinGroup::AllCoinGroups.empty());
    Seconds(1.5f);
    // Flying coins belong to the player and no longer to the pile, so destroying the pile does not
    // take them along: 3 x 2 = 6 still arrives.
    EXPECT_EQ(wallet->Count(), 6);
}

TEST_F(CoinTest, ARewardedPileWithoutAVideoIsCollectedAtOnce) {
    CoinCount* wallet = MakeWallet();
    MakePlayer();
    CoinGroup* pile = MakePile(1, 9);
    pile->rewardedMultiplier = true;
    int raised = 0;
    Coin::CollectCoinsInvoke.Subscribe([&] { ++raised; });
    Frame();
    pile->coins[0]->Triggered();
    // The second trigger must neither raise the event again nor credit the coin twice, so the
    // count stays at 1 and the wallet at 9.
    pile->coins[0]->Triggered();
    EXPECT_TRUE(pile->IsCollected());
    EXPECT_EQ(raised, 1);
    Seconds(1.5f);
    EXPECT_EQ(wallet->Count(), 9);
}

TEST_F(CoinTest, ShowAdRequestsTheUnpausedInterstitial) {
    CoinGroup* pile = MakePile(1);
    pile->ShowAd();
    const platform::Call* call = log->Last("ShowInterstitial");
    ASSERT_NE(call, nullptr);
    // The last argument names the placement the ad is requested for.
    EXPECT_EQ(call->args.back(), "collectCoinGroup");
}

}  // namespace
