// Coins, gems and stars.
#include "FlowFixture.h"
#include "flow/GemCount.h"
#include "ui/TextLabel.h"

namespace {

class WalletTest : public FlowTest {
protected:
    // The amount is stored before the component is created, and the label is attached before the
    // frame runs. That frame lets the wallet read the store and write its first text.
    CoinCount* MakeCoins(int stored) {
        engine::Prefs::SetInt("CoinCount", stored);
        auto* obj = world.CreateObject("Coins");
        auto* label = obj->AddComponent<TextLabel>();
        auto* coins = obj->AddComponent<CoinCount>();
        coins->coinCountText = label;
        Frame();
        return coins;
    }
};

TEST_F(WalletTest, CoinsLoadFromTheStoreAndShowOnTheLabel) {
    CoinCount* coins = MakeCoins(17);
    EXPECT_EQ(coins->Count(), 17);
    EXPECT_EQ(coins->coinCountText->text, "17");
    coins->AddCoins(5);
    EXPECT_EQ(coins->GetCoins(), 22);
    EXPECT_EQ(engine::Prefs::GetInt("CoinCount"), 22);
    EXPECT_EQ(coins->coinCountText->text, "22");
    coins->Reset();
    EXPECT_EQ(coins->Count(), 0);
    EXPECT_EQ(engine::Prefs::GetInt("CoinCount", -1), 0);
    EXPECT_EQ(coins->coinCountText->text, "22");  // refreshed only at the next change
}

// A spend succeeds when it is above zero and no larger than the amount held. Zero, negative and
// too large amounts return false and leave both the count and the stored value as they were.
TEST_F(WalletTest, UseCoinsEdges) {
    struct Case {
        int held, spend;
        bool ok;
        int left;
    };
    for (const Case& c : {Case{10, 0, false, 10}, Case{0, 0, false, 0}, Case{10, 11, false, 10},
                          Case{10, 10, true, 0}, Case{10, 3, true, 7}, Case{10, -5, false, 10}}) {
        SCOPED_TRACE(std::to_string(c.held) + " - " + std::to_string(c.spend));
        CoinCount* coins = MakeCoins(c.held);
        EXPECT_EQ(coins->UseCoins(c.spend), c.ok);
        EXPECT_EQ(coins->Count(), c.left);
        EXPECT_EQ(engine::Prefs::GetInt("CoinCount"), c.left);
        // Destroyed at once, so the wallet of the next row does not run beside this one.
        world.DestroyImmediate(&coins->sceneObject());
    }
}

// The later call has the shorter delay, so its 20 arrive first, at 0.5 s. The 10 follow at 1 s,
// and the last step shows that neither is credited twice.
TEST_F(WalletTest, EachDelayedAddCreditsItsOwnAmountAtItsOwnTime) {
    CoinCount* coins = MakeCoins(0);
    coins->DelayedAddCoins(10, 1.0f);
    coins->DelayedAddCoins(20, 0.5f);
    world.Advance(0.6f);
    EXPECT_EQ(coins->Count(), 20);
    world.Advance(0.5f);
    EXPECT_EQ(coins->Count(), 30);
    world.Advance(1.0f);
    EXPECT_EQ(coins->Count(), 30);
}

// The two calls are one frame apart, so both are pending together. Neither replaces the other, and
// the result is 5 + 10 + 20 = 35.
TEST_F(WalletTest, DelayedAddsOfOneDelayTogetherCreditTheirSum) {
    CoinCount* coins = MakeCoins(5);
    coins->DelayedAddCoins(10, 0.5f);
    Frame();
    coins->DelayedAddCoins(20, 0.5f);
    coins->sceneObject().SetActive(false);  // delayed calls keep running on an inactive wallet
    world.Advance(1.0f);
    EXPECT_EQ(coins->Count(), 35);
    EXPECT_EQ(engine::Prefs::GetInt("CoinCount"), 35);
}

// A negative stored value is read as zero. Spending zero gems succeeds, unlike spending zero
// coins, while negative amounts and amounts above the balance are refused without changing it.
TEST_F(WalletTest, GemsPersistAndNeverLoadNegative) {
    engine::Prefs::SetInt("gems", -5);
    EXPECT_EQ(PlayerProfile::Instance()->gems(), 0);
    EXPECT_TRUE(PlayerProfile::Instance()->UseGems(0));
    EXPECT_FALSE(PlayerProfile::Instance()->UseGems(1));
    PlayerProfile::Instance()->AddGems(12);
    EXPECT_EQ(engine::Prefs::GetInt("gems"), 12);
    EXPECT_FALSE(PlayerProfile::Instance()->UseGems(13));
    EXPECT_EQ(PlayerProfile::Instance()->gems(), 12);
    EXPECT_FALSE(PlayerProfile::Instance()->UseGems(-3));  // a spend never grants
    EXPECT_FALSE(PlayerProfile::Instance()->UseStars(-3));
    EXPECT_EQ(PlayerProfile::Instance()->gems(), 12);
    EXPECT_TRUE(PlayerProfile::Instance()->UseGems(12));
    EXPECT_EQ(PlayerProfile::Instance()->gems(), 0);

    PlayerProfile::Instance()->AddGems(7);
    // Dropping the instance forces the next call to build a new profile, so the 7 gems can come
    // only from the store.
    PlayerProfile::ResetForTests();  // a new run
    EXPECT_EQ(PlayerProfile::Instance()->gems(), 7);
}

// Stars are written to the store but not read back: 25 - 5 leaves 20 stored, yet a new profile
// starts at 25 again, and adding 3 stores 28.
TEST_F(WalletTest, StarsStartAtTwentyFiveEveryRun) {
    PlayerProfile* p = PlayerProfile::Instance();
    EXPECT_EQ(p->sceneObject().name(), "PlayerProfile");
    // The profile belongs to the persistent scene, so replacing the active scene does not remove
    // it.
    EXPECT_EQ(p->sceneObject().scene(), world.persistentScene());
    EXPECT_EQ(p->stars(), 25);
    EXPECT_TRUE(p->UseStars(5));
    EXPECT_EQ(engine::Prefs::GetInt("stars"), 20);
    EXPECT_FALSE(p->UseStars(21));
    EXPECT_EQ(p->stars(), 20);
    PlayerProfile::ResetForTests();
    EXPECT_EQ(PlayerProfile::Instance()->stars(), 25);
    PlayerProfile::Instance()->AddStars(3);
    EXPECT_EQ(engine::Prefs::GetInt("stars"), 28);
}

// No label is assigned here, so the component has to find the one on its own object. The text
// follows the profile on the next frame, not inside AddGems.
TEST_F(WalletTest, GemLabelFollowsTheProfile) {
    auto* obj = world.CreateObject("Gems");
    auto* label = obj->AddComponent<TextLabel>();
    obj->AddComponent<GemCount>();
    Frame();
    EXPECT_EQ(label->text, "0");
    PlayerProfile::Instance()->AddGems(40);
    Frame();
    EXPECT_EQ(label->text, "40");
}

}  // namespace
