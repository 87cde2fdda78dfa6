// The booster offer: stepping on a pad, the three ways to take it, countdown rows and the double-earnings button.
#include "BoostersFixture.h"

#include "boosters/MagnetBooster.h"

namespace {

// Counts how often the effect was given.
class CountingBooster : public Booster {
public:
    int given = 0;
    // Does not call the base effect, so a grant changes nothing but the counter.
    void GiveBooster() override { ++given; }
};

// Runs the offer with real pads, panel and manager, driven by moving the cook on and off the
// origin. Free Coins stands for a pad that is used up, Magnet for a permanent one.
class OfferTest : public BoostersTest {
protected:
    // The base set-up must come first, since RegisterPad writes into the world it creates.
    void SetUp() override {
        BoostersTest::SetUp();
        RegisterPad<CountingBooster>("Free Coins");
        RegisterPad<MagnetBooster>("Magnet", [](MagnetBooster& b) {
            b.isPermanent = true;
            // The permanence test waits 1 s and then 19 s to reach exactly this 20 s.
            b.time = 20;
        });
    }
    // The cook, the panel and one standing pad at the origin.
    CountingBooster* Scene() {
        // The manager gets a spawn point but an empty pool, so the pads in the scene are the ones
        // a test places. The closing frame lets the new objects start before the test uses them.
        player = MakePlayer();
        panel = MakeOffer();
        manager = MakeManager({}, {{0, 0, 0}});
        CountingBooster* pad = PlacePad<CountingBooster>("Free Coins");
        Frames(1);
        return pad;
    }
    // The jump alone opens nothing; the frames let the trigger notice the cook. When a pad is
    // placed under a cook already standing there, tests call StepOff first so that she enters it
    // afresh.
    void StepOn() {
        player->transform().SetPosition({0, 0, 0});
        Frames(2);
    }
    void StepOff() {
        player->transform().SetPosition({0, 0, -30});
        Frames(2);
    }
    int Gems() { return PlayerProfile::Instance()->gems(); }

    MainPlayer* player = nullptr;
    OfferPanel panel;
    BoosterManager* manager = nullptr;
};

TEST_F(OfferTest, SteppingOnOpensTheOfferAndSteppingOffClosesItWithoutTakingThePad) {
    CountingBooster* pad = Scene();
    // The handle turns false once the pad is destroyed, which the raw pointer cannot show.
    engine::Handle<CountingBooster> handle(pad);
    StepOn();
    EXPECT_TRUE(panel.popup->activeSelf());
    EXPECT_EQ(panel.manager->booster.Get(), pad);
    EXPECT_EQ(panel.title->text, "CN Free Coins");
    EXPECT_EQ(panel.description->text, "About Free Coins");
    EXPECT_TRUE(panel.firstTimeGroup->activeSelf());
    EXPECT_FALSE(panel.defaultGroup->activeSelf());
    EXPECT_TRUE(panel.rvButton->activeSelf());
    EXPECT_FALSE(panel.rawImg->enabled());
    EXPECT_TRUE(manager->IsUIOpen());
    EXPECT_EQ(Events("ShowBooster:Free Coins"), 1);
    // The visual grows over time, so its full 1.5 scale is checked after half a second; leaving
    // the pad brings it back to 1.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(pad->visualGO->transform().localScale().x, 1.5f);

    StepOff();
    Seconds(1);
    EXPECT_FALSE(manager->IsUIOpen());
    EXPECT_FALSE(panel.popup->activeSelf());
    // Stops the test here if the pad has gone, because the next lines read through the raw
    // pointer.
    ASSERT_TRUE(handle);
    EXPECT_EQ(pad->given, 0);
    EXPECT_FLOAT_EQ(pad->visualGO->transform().localScale().x, 1.0f);
}

TEST_F(OfferTest, TheFreeFirstUseIsTakenOncePerBoosterName) {
    CountingBooster* pad = Scene();
    engine::Handle<CountingBooster> handle(pad);
    StepOn();
    panel.manager->BuyFree();
    // The count is read straight after the purchase, before time passes and the pad is destroyed.
    EXPECT_EQ(pad->given, 1);
    // The mark is stored under the booster's name and not on the pad, so a new pad of that name
    // finds it and shows the default group.
    EXPECT_EQ(engine::Prefs::GetInt("hasUsedBooster-Free Coins"), 1);
    EXPECT_EQ(Events("FreeBooster:Free Coins"), 1);
    Seconds(0.5f);
    Frames(1);
    EXPECT_FALSE(handle) << "a taken pad goes";
    // Stepping off after taking does not bring it back, and the next pad of that name is offered for a price.
    StepOff();
    PlacePad<CountingBooster>("Free Coins");
    StepOn();
    EXPECT_FALSE(panel.firstTimeGroup->activeSelf());
    EXPECT_TRUE(panel.defaultGroup->activeSelf());
}

TEST_F(OfferTest, GemsBuyAtExactlyTheirPriceAndTooFewGoToTheShop) {
    CountingBooster* pad = Scene();
    // One gem short of the price of 25. The later single gem makes 25 exactly, which must be
    // enough and leaves 0.
    PlayerProfile::Instance()->AddGems(24);
    StepOn();
    {
        engine::Log::Capture capture;
        panel.manager->BuyWithGems();
        EXPECT_TRUE(capture.Contains("no gem shop in this run to open for missing gems"))
            << "too few gems take the shop's way (no shop in this test)";
    }
    EXPECT_EQ(pad->given, 0);
    EXPECT_EQ(Gems(), 24);
    EXPECT_TRUE(panel.popup->activeSelf()) << "the offer stays open";

    PlayerProfile::Instance()->AddGems(1);
    panel.manager->BuyWithGems();
    EXPECT_EQ(pad->given, 1);
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(Events("BuyGemsBooster:Free Coins"), 1);
    const platform::Call* sink = log->Last("ResourceEvent");
    // Last gives null when no such event was logged, so this guards the dereference below.
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->args, (std::vector<std::string>{"Sink", "Gems", "25", "Booster", "Free Coins"}));
}

TEST_F(OfferTest, AVideoForgetsTheFloorPadAndGivesTheBoosterOnlyWhenWatched) {
    CountingBooster* pad = Scene();
    engine::Handle<CountingBooster> handle(pad);
    StepOn();
    kit->ScriptRewarded(false);
    panel.manager->ShowRV();
    // No frame runs between the call and this check: the scripted video answers inside ShowRV.
    EXPECT_EQ(pad->given, 0);
    EXPECT_FLOAT_EQ(manager->spawnTimer, 90.0f) << "ReportUse(30) restarts the spawn timer";
    Seconds(1);
    EXPECT_FALSE(handle) << "a failed video still takes the pad away";

    CountingBooster* second = PlacePad<CountingBooster>("Free Coins");
    // The second pad was placed while the cook stood at the origin, so she leaves and returns to
    // open its offer.
    StepOff();
    StepOn();
    kit->ScriptRewarded(true);
    panel.manager->ShowRV();
    EXPECT_EQ(second->given, 1);
    EXPECT_EQ(Events("RVBooster:Free Coins"), 1);
}

TEST_F(OfferTest, APermanentPadIsDeactivatedAtRestAndReturnsWhenItsEffectEnds) {
    Scene();
    auto* magnet = PlacePad<MagnetBooster>("Magnet", {0, 0, 0});
    Frames(1);
    StepOff();
    StepOn();
    // Both pads lie at the origin and StepOn enters both, so the test goes on only if the panel
    // holds the magnet.
    ASSERT_EQ(panel.manager->booster.Get(), magnet);
    panel.manager->BuyFree();
    EXPECT_TRUE(player->magnetActive);
    // One second is enough for the pad to shrink back to normal size and switch itself off, while
    // 19 s of the effect remain.
    Seconds(1);
    EXPECT_FALSE(magnet->sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(magnet->visualGO->transform().localScale().x, 1.0f);
    // Closing an offer of a permanent pad never removes it.
    Seconds(19);
    EXPECT_FALSE(player->magnetActive);
    EXPECT_TRUE(magnet->sceneObject().activeSelf());
    ASSERT_EQ(Rows().size(), 1u);
}

TEST_F(OfferTest, ClosingTheOfferOfAPermanentPadKeepsIt) {
    Scene();
    auto* magnet = PlacePad<MagnetBooster>("Magnet", {0, 0, 0});
    engine::Handle<MagnetBooster> handle(magnet);
    Frames(1);
    StepOff();
    StepOn();
    panel.manager->ClickClose();
    // Gives the closing popup time to finish, and would also give a wrongly removed pad time to
    // disappear.
    Seconds(1);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(magnet->sceneObject().activeSelf());
    EXPECT_FALSE(panel.popup->activeSelf());
}

TEST_F(OfferTest, CountdownRowsShowMinutesAndSecondsAndGoWhenTimeIsUp) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // Seconds are cut, not rounded, so 59.9 shows 0:59 and 0.4 shows 0:00. Minutes do not roll
    // over into hours: 3725 is 62 * 60 + 5, hence 62:05.
    for (const Case& c : {Case{300, "5:00"}, Case{65.5f, "1:05"}, Case{59.9f, "0:59"}, Case{0.4f, "0:00"},
                          Case{3725, "62:05"}})
        EXPECT_EQ(BoosterTimerUI::Format(c.seconds), c.shown) << c.seconds;

    Scene();
    panel.manager->ReportTimer(59.9f, "金币吸磁");
    EXPECT_TRUE(panel.timersParent->activeSelf());
    ASSERT_EQ(panel.manager->boosterTimerUIs.size(), 1u);
    BoosterTimerUI* row = panel.manager->boosterTimerUIs[0].Get();
    EXPECT_EQ(row->titleText->text, "金币吸磁");
    // The row writes its time while frames run, so the text is read after two of them.
    Frames(2);
    EXPECT_EQ(row->timerText->text, "0:59");
    engine::Handle<BoosterTimerUI> handle(row);
    Seconds(59.9f);
    Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(panel.manager->boosterTimerUIs.empty());
}

TEST_F(OfferTest, TheDoubleEarningsButtonTradesAVideoFor180sOfDoubleCoins) {
    Scene();
    RegisterPad<Booster>("2x Earnings");
    // Replaces the empty pool with this one pad, so a spawn can bring nothing else.
    manager->boosters = {{"Boosters/2x Earnings"}};
    engine::SceneObject* buttonObject = world->CreateObject("BoostButtonRoot");
    engine::SceneObject* buttonGO = world->CreateObject("Button", &buttonObject->transform());
    auto* button = buttonObject->AddComponent<BoostButton>();
    button->buttonGO = buttonGO;
    Frames(1);
    EXPECT_TRUE(button->hasAd());
    EXPECT_TRUE(buttonGO->activeSelf());

    button->WatchRV();
    EXPECT_EQ(player->coinMultiplier, 2);
    EXPECT_EQ(manager->usedBoosters(), (std::vector<std::string>{"2x Earnings"}));
    EXPECT_EQ(Events("UIRVBooster:2x Earnings"), 1);
    ASSERT_EQ(panel.manager->boosterTimerUIs.size(), 1u);
    EXPECT_EQ(panel.manager->boosterTimerUIs[0]->titleText->text, "双倍收入");
    Frames(1);
    EXPECT_FALSE(buttonGO->activeSelf());

    // The floor pad of the same name stays out of the pool while the boost runs.
    Seconds(150);
    // The wait for a pad is long over after 150 s, yet none is out, because the one name in the
    // pool counts as used.
    EXPECT_EQ(Pad(manager), nullptr);
    EXPECT_FALSE(buttonGO->activeSelf());
    // 150 + 30 makes the full 180 s. The extra frame lets the button notice that the boost has
    // ended.
    Seconds(30);
    Frames(1);
    EXPECT_EQ(player->coinMultiplier, 1);
    EXPECT_TRUE(buttonGO->activeSelf());
    EXPECT_TRUE(manager->usedBoosters().empty());
    // One more frame brings the pad, since just the used name was holding it back.
    Frames(1);
    EXPECT_EQ(PadName(manager), "2x Earnings");
}

TEST_F(OfferTest, TheButtonForgetsAFloorPadThatIsOutSoItStaysUntilTaken) {
    player = MakePlayer();
    RegisterPad<Booster>("B0");
    manager = MakeManager({"B0"}, {{0, 0, 10}});
    auto* button = world->CreateObject("Root")->AddComponent<BoostButton>();
    // After 90 s the first pad is out, at a point the cook does not touch.
    Seconds(90);
    engine::Handle<engine::SceneObject> pad(Pad(manager));
    ASSERT_TRUE(pad);
    // Passes the result in directly, so no video is involved.
    button->HandleRVReward(true);
    EXPECT_EQ(Pad(manager), nullptr);
    // Stops one second short of the 90 s wait that the reward started anew, so a single pad must
    // still be standing; the next second brings the second one.
    Seconds(89);
    EXPECT_TRUE(pad) << "no time limit once forgotten";
    EXPECT_EQ(world->FindAll<Booster>().size(), 1u);
    Seconds(1);
    EXPECT_EQ(world->FindAll<Booster>().size(), 2u) << "the next pad 90 s after the boost";
}

TEST_F(OfferTest, WithoutAManagerOrAVideoTheButtonStaysHiddenAndAFailedVideoDoesNothing) {
    player = MakePlayer();
    engine::SceneObject* buttonGO = world->CreateObject("Button");
    auto* button = world->CreateObject("Root")->AddComponent<BoostButton>();
    button->buttonGO = buttonGO;
    Frames(2);
    EXPECT_FALSE(button->hasAd());
    EXPECT_FALSE(buttonGO->activeSelf());
    // A failed result must leave both the multiplier and the event log untouched.
    button->HandleRVReward(false);
    EXPECT_EQ(player->coinMultiplier, 1);
    EXPECT_EQ(Events("UIRVBooster:2x Earnings"), 0);
}

}  // namespace
