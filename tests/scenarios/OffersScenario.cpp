// The restaurant's pop-up offers as a player taps them: a panel on its way out takes no more taps, so nothing is paid
// or charged twice.
#include "tests/scenarios/Scenario.h"

#include "economy/CoinGroup.h"
#include "engine/prefs/Prefs.h"
#include "flow/CoinCount.h"
#include "flow/PlayerProfile.h"
#include "shop/CoinInheritCanvas.h"
#include "shop/RVCoinsUIManager.h"

namespace {

class OffersScenario : public Scenario {
protected:
    // Taps a button of a panel, then again twice while the panel slides away (0.5 s).
    void TapThrice(const char* button) {
        engine::SceneObject* b = Find(button);
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(TapObject(*b));
        Frames(2);
        ASSERT_TRUE(TapObject(*b));
        Frames(2);
        ASSERT_TRUE(TapObject(*b));
    }
    int Coins() const { return CoinCount::Instance ? CoinCount::Instance->GetCoins() : -1; }
};

TEST_F(OffersScenario, TheVipOfferChargesItsGemsOnce) {
    Start();
    Seconds(1.5f);  // the kit and the "box_mfzs" video are ready by now
    // The level's start coins, paid the way a VIP table pays: a pile that opens the offer when touched.
    CoinGroup* pile = nullptr;
    for (CoinGroup* g : All<CoinGroup>())
        if (g->isInitialCoions) pile = g;
    ASSERT_NE(pile, nullptr);
    pile->rewardedMultiplier = true;
    // A paid pile removes itself.
    const engine::Handle<CoinGroup> pileHandle(pile);
    PlayerProfile::Instance()->AddGems(100);
    const int gems = PlayerProfile::Instance()->gems();

    ASSERT_TRUE(WalkTo(pile->transform().position(), 10, 0.5f));
    ASSERT_TRUE(RunUntil([] { return RVCoinsUIManager::Instance && RVCoinsUIManager::Instance->showing; }, 2))
        << "the pile did not open the VIP offer";
    Seconds(0.6f);  // slid in
    TapThrice("Offers/VIPCoins/GemButton");
    Seconds(1);
    EXPECT_EQ(PlayerProfile::Instance()->gems(), gems - RVCoinsUIManager::GemPrice);
    EXPECT_TRUE(!pileHandle || pileHandle->IsCollected()) << "the pile was not paid";
    EXPECT_FALSE(Find("Offers/VIPCoins")->activeSelf());
}

TEST_F(OffersScenario, TheCarryOverPaysOnceForOneWatchedVideo) {
    Boot boot;
    boot.ints = {{"LastLevelCoins", 450}};
    boot.flags = {"--channel.rewardedSeconds=1"};
    Start(boot);
    CoinInheritCanvas* offer = CoinInheritCanvas::Instance.Get();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(RunUntil([offer] { return offer->showing; }, 3)) << "the carry-over was not offered";
    Seconds(0.6f);
    const int offered = offer->GetCoins;
    EXPECT_GE(offered, 150);
    EXPECT_LE(offered, 300);
    const int before = Coins();

    engine::SceneObject* rv = Find("Offers/CarryOver/RVButton");
    ASSERT_NE(rv, nullptr);
    ASSERT_TRUE(TapObject(*rv));
    ASSERT_TRUE(RunUntil([this, before] { return Coins() != before; }, 3)) << "the watched video paid nothing";
    // The panel is sliding away now; the player taps the video button again, and again.
    TapThrice("Offers/CarryOver/RVButton");
    Seconds(3);
    EXPECT_EQ(Coins(), before + offered);
    EXPECT_EQ(engine::Prefs::GetInt("LastLevelCoins", 0), -1);
    EXPECT_FALSE(game->services().channel->ModalAd().has_value()) << "a second video was started";
}

}  // namespace
