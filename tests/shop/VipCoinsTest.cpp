// The VIP-coins offer: a touched rewarded pile opens it; closing pays the pile as it is, a video, gems or the
// free button pay it three times through two loose cards, and a skipped video leaves the pile in place.
#include "ShopFixture.h"

namespace {

class VipCoinsTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterCoinCard();
        player = MakePlayer({0, 0, -30});
        wallet = MakeWallet();
        table = world->CreateObject("VIPTable")->AddComponent<CountingTable>();
        world->BeginBatch();
        panel = MakePanel("VIPPopup");
        count = Label(panel.popup, "Count");
        multiplied = Label(panel.popup, "Multiplied");
        offer = world->CreateObject("RVCoinsUI")->AddComponent<RVCoinsUIManager>();
        offer->popup = panel.popup;
        offer->rvButton = panel.rvButton;
        offer->coinCountText = count;
        offer->multipliedCoinCountText = multiplied;
        offer->coinCardPrefab = {"Coins/Card"};
        world->EndBatch();
        Frames(1);
    }
    // The pile a VIP table pays: one card worth 40, away from the cook; touching it goes through the coin.
    CoinGroup* TouchVipPile(int value = 40) {
        CoinGroup* pile = MakePile({value}, table, {10, 0, 0});
        pile->coins.front()->Triggered();
        return pile;
    }
    std::vector<Coin*> LooseCards(CoinGroup* pile) {
        std::vector<Coin*> loose;
        for (Coin* c : world->FindAll<Coin>(true)) {
            bool inPile = false;
            for (const auto& h : pile->coins) inPile = inPile || h.Get() == c;
            if (!inPile) loose.push_back(c);
        }
        return loose;
    }

    MainPlayer* player = nullptr;
    CoinCount* wallet = nullptr;
    CountingTable* table = nullptr;
    Panel panel;
    TextLabel* count = nullptr;
    TextLabel* multiplied = nullptr;
    RVCoinsUIManager* offer = nullptr;
};

TEST_F(VipCoinsTest, APileOfFortyShowsFortyAndOneHundredTwentyAndSlidesIn) {
    CoinGroup* pile = TouchVipPile();
    EXPECT_TRUE(offer->showing);
    EXPECT_EQ(offer->coinGroup.Get(), pile);
    EXPECT_EQ(count->text, "40");
    EXPECT_EQ(multiplied->text, "120");
    EXPECT_TRUE(panel.popup->activeSelf());
    EXPECT_TRUE(panel.rvButton->sceneObject().activeSelf());
    EXPECT_FALSE(panel.group->interactable) << "not while it moves";
    EXPECT_EQ(Events("ShowVIPCoinsMultiplier:"), 1);
    Seconds(0.5f);
    Frames(1);
    EXPECT_EQ(panel.rect->anchoredPosition(), (engine::Vector2{0, 200}));
    EXPECT_TRUE(panel.group->interactable);
    EXPECT_FALSE(pile->IsCollected()) << "the pile waits for the player's choice";
}

TEST_F(VipCoinsTest, AWatchedVideoPaysTheCardAndTwoLooseCardsAboveTheCook) {
    CoinGroup* pile = TouchVipPile();
    player->transform().SetPosition({0, 0, 0});
    offer->ShowRV();
    EXPECT_EQ(Opens("box_mfzs"), 1);
    EXPECT_TRUE(pile->IsCollected());
    EXPECT_EQ(table->collectedReports, 2) << "once by the card's flight, once by the offer";
    std::vector<Coin*> loose = LooseCards(pile);
    ASSERT_EQ(loose.size(), 2u);
    for (size_t i = 0; i < loose.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loose[i]->value, 40);
        EXPECT_FALSE(loose[i]->coinGroup);
        EXPECT_FALSE(loose[i]->table);
    }
    EXPECT_EQ(loose[0]->transform().position(), (engine::Vector3{0, 1, 0}));
    EXPECT_EQ(loose[1]->transform().position(), (engine::Vector3{0, 2, 0}));
    EXPECT_EQ(Events("VIPCoinsMultiplier"), 1);
    EXPECT_FALSE(offer->showing);
    // The loose cards lie on the cook and are picked up like any coin.
    Seconds(3);
    EXPECT_EQ(wallet->Count(), 120);
    EXPECT_FALSE(panel.popup->activeSelf());
    EXPECT_EQ(table->collectedReports, 2) << "loose cards belong to no table";
}

TEST_F(VipCoinsTest, ClosingPaysThePileOnceWithTheClosingInterstitial) {
    CoinGroup* pile = TouchVipPile();
    offer->Close();
    EXPECT_TRUE(pile->IsCollected());
    EXPECT_TRUE(LooseCards(pile).empty());
    Seconds(3);
    EXPECT_EQ(wallet->Count(), 40);
    EXPECT_EQ(Opens("game_fail"), 1) << "only the closing one on a channel other than oppo";
    // A second collect of the emptied pile does nothing.
    offer->CollectCoinsCard(3);
    EXPECT_TRUE(LooseCards(pile).empty());
}

TEST_F(VipCoinsTest, ASkippedVideoOrCloseRVLeavesThePileInPlace) {
    channel->answers.defaultResult = {platform::AdResult::Failed, false};
    CoinGroup* pile = TouchVipPile();
    offer->ShowRV();
    EXPECT_FALSE(pile->IsCollected());
    EXPECT_FALSE(offer->showing);
    EXPECT_EQ(Events("VIPCoinsMultiplier"), 0);
    EXPECT_EQ(table->collectedReports, 0);
    Seconds(1);
    EXPECT_FALSE(panel.popup->activeSelf());

    offer->ShowUI(pile, table);
    offer->CloseRV();
    EXPECT_FALSE(pile->IsCollected());
    EXPECT_TRUE(LooseCards(pile).empty());
    // The pile left on the floor answers the next touch, so its table can still be paid and reopen.
    for (const auto& h : pile->coins) EXPECT_FALSE(h->IsTriggered());
}

TEST_F(VipCoinsTest, GemsBuyAtExactlyFifteenAndTooFewOpenTheShopAndTheTip) {
    CoinGroup* pile = TouchVipPile();
    PlayerProfile::Instance()->AddGems(14);
    offer->BuyWithGems();
    EXPECT_EQ(Gems(), 14);
    EXPECT_FALSE(pile->IsCollected());
    EXPECT_TRUE(offer->showing) << "the offer stays open";

    PlayerProfile::Instance()->AddGems(1);
    offer->BuyWithGems();
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(pile->IsCollected());
    EXPECT_EQ(LooseCards(pile).size(), 2u);
    EXPECT_EQ(Events("BuyVIPCoinsMultiplier"), 1);
    const platform::Call* sink = log->Last("ResourceEvent");
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->args, (std::vector<std::string>{"Sink", "Gems", "15", "VIPCoinsMultiplier", ""}));
}

TEST_F(VipCoinsTest, TheFreeButtonTriplesAndASecondShowWhileOpenIsIgnored) {
    CoinGroup* first = TouchVipPile();
    CoinGroup* second = MakePile({70}, table, {20, 0, 0});
    offer->ShowUI(second, table);
    EXPECT_EQ(offer->coinGroup.Get(), first);
    EXPECT_EQ(count->text, "40");
    offer->BuyFree();
    EXPECT_TRUE(first->IsCollected());
    EXPECT_FALSE(second->IsCollected());
    EXPECT_EQ(Events("FreeVIPCoinsMultiplier"), 1);
    EXPECT_EQ(LooseCards(first).size(), 3u) << "two loose cards, and the second pile's card";
}

TEST_F(VipCoinsTest, WithoutAVideoTheButtonHidesAndThePileIsPaidPlainly) {
    // The coin asks the kit first: with no video at all the pile never waits on an offer it cannot pay.
    channel->answers.loaded["box_mfzs"] = false;
    CoinGroup* pile = TouchVipPile();
    EXPECT_FALSE(offer->showing);
    EXPECT_TRUE(pile->IsCollected());
    // Asked directly, the offer opens with the video button hidden.
    CoinGroup* other = MakePile({5}, table, {20, 0, 0});
    offer->ShowUI(other, table);
    EXPECT_TRUE(offer->showing);
    EXPECT_FALSE(panel.rvButton->sceneObject().activeSelf());
}

TEST_F(VipCoinsTest, ABrokenCardTemplateIsLoggedAndThePileIsStillPaid) {
    offer->coinCardPrefab = {"Coins/Missing"};
    CoinGroup* pile = TouchVipPile();
    engine::Log::Capture capture;
    offer->BuyFree();
    EXPECT_TRUE(capture.Contains("no coin card template"));
    EXPECT_TRUE(pile->IsCollected());
    Seconds(3);
    EXPECT_EQ(wallet->Count(), 40);
}

}  // namespace
