// Unlock pads: prices, partial payments across restarts, the purchase and the quiet restore, availability.
#include "EconomyFixture.h"
#include "economy/EffectsManager.h"
#include "economy/UnlockEnabler.h"
#include "economy/UpgradeGroup.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/Global.h"

namespace {

// An empty component that marks streamer copies, so they can be counted by type.
class StreamersMark : public engine::Component {};

class UnlockAreaTest : public EconomyTest {
protected:
    // Registers a streamer template and a manager that uses it. Tests call it just before the step
    // whose streamers they want to count.
    void MakeEffects() {
        world->RegisterTemplate("Effects/Streamers", [](engine::World&, engine::SceneObject& root) {
            root.AddComponent<StreamersMark>();
            return engine::LoadResult{};
        });
        auto* fx = world->CreateObject("Effects")->AddComponent<EffectsManager>();
        fx->streamersPrefab.path = "Effects/Streamers";
    }
    int Streamers() const { return static_cast<int>(world->FindAll<StreamersMark>().size()); }
};

TEST_F(UnlockAreaTest, StationAreasTakeTheFixedPriceOthersKeepTheAuthoredOne) {
    struct Case {
        Station station;
        int authored;
        int expected;
    };
    // The authored 99 differs from each fixed price, so an area that kept it would be noticed.
    // Without a station, the authored 35 must stay.
    const Case cases[] = {{Station::None, 35, 35},          {Station::Cooker, 99, 10},
                          {Station::Unloader, 99, 20},      {Station::Waiter, 99, 20},
                          {Station::Truck, 99, 10},         {Station::DrinkMachine, 99, 10},
                          {Station::CookerAndUnloader, 99, 10}};
    int i = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(i);
        // A new name for each area gives it its own stored keys, so no case picks up the payments
        // of another.
        AreaParts a = MakeArea("Area" + std::to_string(i++), k.station, k.authored);
        Frame();
        EXPECT_EQ(a.area->GetAmountLeft(), k.expected);
        EXPECT_EQ(a.area->cost, k.expected);
        EXPECT_EQ(a.label.newCostText->text, std::to_string(k.expected));
        EXPECT_EQ(a.label.costText->text, std::to_string(k.expected));
        EXPECT_EQ(a.label.newLevelText->text, "花费");
        EXPECT_TRUE(a.label.unlockDock->activeSelf());
        EXPECT_FALSE(a.label.upgradeDock->activeSelf());
        EXPECT_FALSE(a.content->activeSelf());
        EXPECT_TRUE(a.visualRoot->activeSelf());
    }
}

TEST_F(UnlockAreaTest, EveryPartialPaymentSurvivesARestart) {
    SetLevelNumber(2);
    // Pays a price of 10 one coin at a time with a restart after each coin. In round 4, for
    // example, the area must come back with 7 left and store 6 after the payment. The last round
    // stores 0, and that payment alone returns true.
    for (int paid = 1; paid <= 10; ++paid) {
        SCOPED_TRACE(paid);
        AreaParts a = MakeArea("Grill", Station::Cooker);
        Frame();
        ASSERT_EQ(a.area->GetAmountLeft(), 10 - (paid - 1));
        EXPECT_EQ(a.label.newCostText->text, std::to_string(10 - (paid - 1)));
        EXPECT_EQ(a.area->AddCoins(1), paid == 10);
        EXPECT_EQ(engine::Prefs::GetInt("LVL2GrillamtLeft", -99), 10 - paid);
        Restart();
    }
    // The tenth payment was followed by a restart too, so this area is opened from the store and
    // not by a payment.
    AreaParts a = MakeArea("Grill", Station::Cooker);
    Frame();
    EXPECT_TRUE(a.area->IsUnlocked());
    EXPECT_TRUE(a.content->activeSelf());
}

TEST_F(UnlockAreaTest, SevenOfTenThenThreeAfterARestart) {
    // The authored 500 gives way to the station's price of 10, so payments of 4 and 3 leave 3.
    AreaParts a = MakeArea("Grill", Station::Cooker, 500);
    Frame();
    EXPECT_FALSE(a.area->AddCoins(4));
    EXPECT_FALSE(a.area->AddCoins(3));
    EXPECT_EQ(a.label.newCostText->text, "3");
    Restart();
    a = MakeArea("Grill", Station::Cooker, 500);
    Frame();
    EXPECT_EQ(a.label.newCostText->text, "3");
    EXPECT_TRUE(a.area->AddCoins(3));
    EXPECT_EQ(engine::Prefs::GetInt("LVL0Grillunlocked"), 1);
}

TEST_F(UnlockAreaTest, APurchaseBouncesTheContentInWithStreamersAndCountsForPacing) {
    MakeEffects();
    AreaParts a = MakeArea("Grill", Station::Cooker);
    Frame();
    // Counted beforehand because building the area may already have asked for an interstitial. The
    // purchase must add exactly one request.
    const int requestsBefore = log->Count("ShowInterstitial");
    EXPECT_TRUE(a.area->AddCoins(10));
    EXPECT_EQ(Global::GameUpgradeOrUnlockTimes, 1);
    EXPECT_FALSE(a.visualRoot->activeSelf());
    EXPECT_TRUE(a.content->activeSelf());
    EXPECT_FALSE(a.area->GetComponent<engine::Collider>()->enabled());
    // The bounce starts from scale 0 in the same call that switches the content on, so it is not
    // seen at full size first. After 1.2 seconds it has settled at 1.
    EXPECT_EQ(a.content->transform().localScale().x, 0);
    EXPECT_EQ(Streamers(), 1);
    EXPECT_EQ(log->Count("ShowInterstitial"), requestsBefore + 1);
    EXPECT_EQ(log->Last("ShowInterstitial")->args.back(), "unlockArea");
    Seconds(1.2f);
    EXPECT_NEAR(a.content->transform().localScale().x, 1, 1e-4f);
}

TEST_F(UnlockAreaTest, ARestoredUnlockShowsTheContentAtFullSizeWithoutStreamersOrBounce) {
    AreaParts a = MakeArea("Table1", Station::None, 40);
    Frame();
    // The purchase happens before the restart, which leaves the stored unlock as the one thing the
    // rebuilt area has to go by.
    a.area->AddCoins(40);
    Restart();

    MakeEffects();
    world->BeginBatch();
    auto* groupObject = world->CreateObject("Tables");
    auto* group = groupObject->AddComponent<UpgradeGroup>();
    for (int i = 0; i < 2; ++i) group->upgradeGOs.emplace_back(world->CreateObject("T" + std::to_string(i)));
    world->EndBatch();
    a = MakeArea("Table1", Station::None, 40);
    // The group is attached before the first frame, since the restore runs in that frame and
    // advances the group from index 0 to 1.
    a.area->upgradeGroup = group;
    Frame();

    EXPECT_TRUE(a.area->IsUnlocked());
    EXPECT_TRUE(a.content->activeSelf());
    EXPECT_FALSE(a.visualRoot->activeSelf());
    EXPECT_FALSE(a.area->GetComponent<engine::Collider>()->enabled());
    Frame();
    // A bounce would have started from 0 and still be growing after two frames, so an exact 1
    // shows that none was started.
    EXPECT_EQ(a.content->transform().localScale().x, 1);
    EXPECT_EQ(Streamers(), 0);
    EXPECT_EQ(group->CurrentIndex(), 1) << "a restored unlock advances its group again";
    EXPECT_EQ(Global::GameUpgradeOrUnlockTimes, 0) << "only purchases count for pacing";
    EXPECT_EQ(log->Last("ShowInterstitial")->args.back(), "unlockArea");
}

TEST_F(UnlockAreaTest, AStoredUnlockedValueOtherThanOneCountsAsLocked) {
    // The stored flag is compared with 1 and not merely tested for being non-zero, so a 2 leaves
    // the area locked.
    engine::Prefs::SetInt("LVL0Grillunlocked", 2);
    AreaParts a = MakeArea("Grill", Station::Cooker);
    Frame();
    EXPECT_FALSE(a.area->IsUnlocked());
    EXPECT_FALSE(a.content->activeSelf());
}

TEST_F(UnlockAreaTest, ASwitchedOffAreaWaitsForItsEnablerAndABoughtOneStaysClosed) {
    AreaParts a = MakeArea("Door", Station::None, 5);
    a.area->SetCanUnlock(false);
    Frame();
    EXPECT_FALSE(a.label.canvas->sceneObject().activeSelf());
    EXPECT_FALSE(a.area->GetComponent<engine::Collider>()->enabled());

    world->BeginBatch();
    engine::SceneObject* holder = world->CreateObject("Holder");
    // The holder is switched off before the enabler is added, so the enabler stays idle until the
    // test switches the holder on.
    holder->SetActive(false);
    holder->AddComponent<UnlockEnabler>()->unlockArea = a.area;
    world->EndBatch();
    Frame();
    EXPECT_FALSE(a.area->GetComponent<engine::Collider>()->enabled());
    holder->SetActive(true);
    // No frame is stepped after the switch: enabling the holder must open the pad straight away.
    EXPECT_TRUE(a.label.canvas->sceneObject().activeSelf());
    EXPECT_TRUE(a.area->GetComponent<engine::Collider>()->enabled());

    // Once bought, a late enabler must not reopen a pad that has nothing left to pay.
    a.area->AddCoins(5);
    // Switching the holder off and on makes the enabler act a second time, now on an area that is
    // already bought.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_FALSE(a.area->GetComponent<engine::Collider>()->enabled());
}

TEST_F(UnlockAreaTest, SetCostAndClear) {
    AreaParts a = MakeArea("Table1", Station::None, 40);
    Frame();
    a.area->SetCost(25);
    EXPECT_EQ(a.area->GetAmountLeft(), 25);
    EXPECT_EQ(a.label.newCostText->text, "25");
    a.area->AddCoins(5);
    // Makes sure the partial payment really stored a key. Without this, finding no key after Clear
    // would prove nothing.
    ASSERT_TRUE(engine::Prefs::HasKey("LVL0Table1amtLeft"));
    a.area->AddCoins(20);
    a.area->Clear();
    EXPECT_FALSE(engine::Prefs::HasKey("LVL0Table1amtLeft"));
    EXPECT_FALSE(engine::Prefs::HasKey("LVL0Table1unlocked"));
}

TEST_F(UnlockAreaTest, TheLabelShowsTheNewDockAndBrightensItsRingWhilePaying) {
    AreaParts a = MakeArea("Grill", Station::Cooker);
    EXPECT_FALSE(a.label.newMessageText->enabled());
    EXPECT_FALSE(a.label.messageText->enabled());
    // Read before the first frame, so the dim ring and the hidden messages are already in place
    // when the label is created.
    EXPECT_NEAR(a.label.ring->color.a, 70.0f / 255.0f, 1e-6f);
    Frame();
    EXPECT_TRUE(a.label.newDock->activeSelf());
    EXPECT_FALSE(a.label.oldDock->activeSelf());
    a.area->EnterArea();
    // Alpha on entering is 220/255 for the old ring and full for the new ones. On leaving, the new
    // ones drop to 180/255, about 0.706, and not to the old ring's 70/255.
    EXPECT_NEAR(a.label.ring->color.a, 0.8627451f, 1e-6f);
    EXPECT_EQ(a.label.newRing->color.a, 1.0f);
    EXPECT_EQ(a.label.newRingUnlock->color.a, 1.0f);
    a.area->LeaveArea();
    EXPECT_NEAR(a.label.newRing->color.a, 0.7058824f, 1e-6f);
    EXPECT_NEAR(a.label.newRingUnlock->color.a, 0.7058824f, 1e-6f);
    EXPECT_TRUE(a.area->CanTrigger());
}

}  // namespace
