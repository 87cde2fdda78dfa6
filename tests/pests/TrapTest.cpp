// The cheese trap: its time and end, overlapping traps, mice it catches and lets go, the pad that puts it out and
// comes back, and the trap spot that moves after the level starts.
#include "PestsFixture.h"

#include "boosters/BoosterTimerUI.h"
#include "boosters/CheeseTrapBooster.h"
#include "engine/core/World.h"
#include "ui/TextLabel.h"

namespace {

// Steps a simulated level through the life of a cheese trap and checks what the mice, pads and
// trap manager make of it. A test builds its scene with the fixture's makers, sets a trap with
// EnableTrap or by taking a pad, advances time with Frames, Seconds or StepUntil, and then reads
// the state. The manager's cheeseTrapAvailable flag is compared with the trap objects in the
// world, and a mouse shows its reaction through mouseStat and target. MakeBoosterScene is needed
// only where pads, countdown rows or the moving trap spot take part.
class TrapTest : public PestsTest {
protected:
    // The booster manager (no pool), the offer panel's countdown rows, and the level's pad set-up.
    MouseTrapABManager* MakeBoosterScene(engine::Vector3 padAt, float timer = 300) {
        // The timer is captured by value because the template is called to build pads after this
        // function has returned. The 90 degree turn gives the pad a rotation that a test can
        // recognise after it has been placed.
        world->RegisterTemplate("Boosters/Cheese", [timer](engine::World&, engine::SceneObject& root) {
            root.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
            root.AddComponent<engine::BoxCollider>(engine::Vector3{2, 1, 2})->isTrigger = true;
            auto* pad = root.AddComponent<CheeseTrapBooster>();
            pad->boosterName = "Cheese Trap";
            pad->timer = timer;
            return engine::LoadResult{};
        });
        world->RegisterTemplate("UI/TimerRow", [](engine::World& w, engine::SceneObject& root) {
            auto* row = root.AddComponent<BoosterTimerUI>();
            row->titleText = w.CreateObject("Title", &root.transform())->AddComponent<TextLabel>();
            row->timerText = w.CreateObject("Time", &root.transform())->AddComponent<TextLabel>();
            return engine::LoadResult{};
        });
        // The paths and positions are filled in before EndBatch, so the whole set-up is in place
        // when the batch closes.
        world->BeginBatch();
        // A million seconds is far beyond the 600 or so that the longest test simulates, so the
        // manager's own spawning stays out of the results.
        world->CreateObject("BoosterManager")->AddComponent<BoosterManager>()->spawnTimer = 1e6f;
        engine::SceneObject* ui = world->CreateObject("RVUI");
        auto* offer = ui->AddComponent<RVUIManager>();
        offer->timersParent = world->CreateObject("Timers", &ui->transform());
        offer->timerPrefab.path = "UI/TimerRow";
        engine::SceneObject* setupObj = world->CreateObject("MouseTrapABManager");
        engine::SceneObject* pos = world->CreateObject("PadSpot", &setupObj->transform());
        pos->transform().SetPosition(padAt);
        auto* setup = setupObj->AddComponent<MouseTrapABManager>();
        setup->cheeseTrapBooster.path = "Boosters/Cheese";
        setup->boosterPos = &pos->transform();
        world->EndBatch();
        return setup;
    }
    std::vector<CheeseTrapBooster*> Pads() { return world->FindAll<CheeseTrapBooster>(); }
};

// Follows one mouse through the whole cycle: eating, called away, caught at the trap, released,
// and back in its hiding place.
TEST_F(TrapTest, ATrapStopsAnEatingMouseAtOnceCatchesItAndLetsItGoWhenItEnds) {
    Cooker* cooker = MakeLevel({{4, 0, 0}})[0];
    CheeseTrapManager* traps = MakeTrapManager({0, 0, 6});
    CoinCount* wallet = MakeWallet();
    engine::SceneObject* cook = MakeCook();
    Fill(cooker, 6);
    Mouse* mouse = MakeMouse({-6, 0, 0}, 0.5f);
    StepUntil([&] { return mouse->mouseStat == Stat::Eating; }, 10);
    // Long enough for one dish of the six to be eaten, which leaves the five that the later check
    // expects to find untouched.
    Seconds(1.1f);
    ASSERT_EQ(cooker->cookedStack->Count(), 5);

    traps->EnableTrap(8);
    EXPECT_TRUE(traps->cheeseTrapAvailable);
    ASSERT_EQ(Traps().size(), 1u);
    EXPECT_LT(Flat(Traps()[0]->transform().position(), {0, 0, 6}), 1e-4f);
    EXPECT_NEAR(Traps()[0]->transform().eulerAngles().y, 30, 1e-3f) << "the template's rotation";
    Frames(2);
    EXPECT_EQ(mouse->mouseStat, Stat::Trapped);
    EXPECT_LT(Flat(mouse->target, {0, 0, 6}), 1.71f) << "a point around the trap";

    // Kept so that the check after arrival can tell whether the mouse chose a new point on the
    // way.
    const engine::Vector3 spot = mouse->target;
    // StepUntil gives back the time it spent. Being caught takes both conditions, the cheese
    // effect showing and the mouse having arrived, since it is already Trapped while still
    // walking.
    const float took = StepUntil([&] { return Shown(mouse->cheeseFX) && mouse->HasArrived(); }, 6);
    EXPECT_LT(took, 6) << "caught";
    EXPECT_EQ(mouse->target, spot) << "one point per trip";
    EXPECT_EQ(cooker->cookedStack->Count(), 5) << "no dish eaten after the trap came";
    // The cook stands right on the mouse for half a second, and neither the wallet nor the mouse's
    // state may change.
    cook->transform().SetPosition(mouse->transform().position());
    Seconds(0.5f);
    EXPECT_EQ(wallet->Count(), 0) << "a caught mouse earns nothing";
    EXPECT_EQ(mouse->mouseStat, Stat::Trapped);
    // Moves the cook well away so that he cannot meet the mouse on its run home.
    cook->transform().SetPosition({-15, 0, -15});

    // 8 s after it was set the trap goes, and the mouse heads home in the same frame.
    StepUntil([&] { return !traps->cheeseTrapAvailable; }, 8);
    // The wait above ends as soon as the flag drops, so one more frame runs before the trap object
    // and the mouse are looked at.
    Frames(1);
    EXPECT_TRUE(Traps().empty());
    EXPECT_EQ(mouse->mouseStat, Stat::RunningBack);
    StepUntil([&] { return mouse->mouseStat == Stat::Hiding; }, 10);
    EXPECT_LT(Flat(mouse->transform().position(), {-6, 0, 0}), 0.15f);
}

// The mouse starts about 27.7 units from the trap (12 across and 25 deep), too far to cover in the
// 2 seconds the trap lasts. It therefore has to turn round while still more than 5 units short.
TEST_F(TrapTest, AHiddenMouseComesOutTrappedAndTurnsHomeWhenTheTrapGoesBeforeItArrives) {
    MakeLevel({{4, 0, 0}});
    CheeseTrapManager* traps = MakeTrapManager({6, 0, 15});
    Mouse* mouse = MakeMouse({-6, 0, -10}, 100, 100);
    Frames(1);
    traps->EnableTrap(2);
    Frames(1);
    EXPECT_EQ(mouse->mouseStat, Stat::Trapped);
    EXPECT_TRUE(Shown(mouse->mouseMesh));
    EXPECT_FALSE(Shown(mouse->cheeseFX)) << "not caught until it arrives";

    Seconds(2.0f);
    EXPECT_FALSE(traps->cheeseTrapAvailable);
    EXPECT_EQ(mouse->mouseStat, Stat::RunningBack) << "turns back on the way, without reaching the spot";
    EXPECT_GT(Flat(mouse->transform().position(), {6, 0, 15}), 5);
}

// The first trap runs from 0 to 10 s and the second from 5 to 15 s. At 10.1 s one is left and the
// flag must still be up; at 15.1 s both are gone. A flag cleared by whichever trap ends first
// would fail the middle check.
TEST_F(TrapTest, OverlappingTrapsKeepTheFlagUntilTheLastOneEnds) {
    CheeseTrapManager* traps = MakeTrapManager({0, 0, 6});
    Frames(1);
    traps->EnableTrap(10);
    Seconds(5);
    traps->EnableTrap(10);
    EXPECT_EQ(traps->TrapsOut(), 2);
    Seconds(5.1f);
    EXPECT_TRUE(traps->cheeseTrapAvailable) << "the second trap is still out";
    EXPECT_EQ(Traps().size(), 1u);
    Seconds(5);
    EXPECT_FALSE(traps->cheeseTrapAvailable);
    EXPECT_TRUE(Traps().empty());
}

TEST_F(TrapTest, TakingThePadPutsTheTrapOutForItsTimerAndAFreshPadFollows) {
    MakeTrapManager({0, 0, 6});
    MakeBoosterScene({5, 0, 5});
    Frames(1);
    std::vector<CheeseTrapBooster*> pads = Pads();
    ASSERT_EQ(pads.size(), 1u);
    EXPECT_LT(Flat(pads[0]->transform().position(), {5, 0, 5}), 1e-4f);
    EXPECT_NEAR(pads[0]->transform().eulerAngles().y, 90, 1e-3f);

    // Called directly, so no cook has to walk into the pad's trigger box.
    pads[0]->GiveBooster();
    CheeseTrapManager* traps = CheeseTrapManager::Instance.Get();
    Frames(1);
    EXPECT_TRUE(Pads().empty()) << "every pad goes while the trap is out";
    std::vector<BoosterTimerUI*> rows = world->FindAll<BoosterTimerUI>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->titleText->text, "奶酪陷阱");
    // One frame has already been taken off the row's countdown, so adding Dt gives the full 300
    // back.
    EXPECT_FLOAT_EQ(rows[0]->timer + Dt, 300);

    // With the frame already run, this brings the trap to 299 s, so the wait below should last the
    // one second that remains, give or take a frame.
    Seconds(299.0f - Dt);
    EXPECT_TRUE(traps->cheeseTrapAvailable);
    EXPECT_TRUE(Pads().empty());
    const float took = StepUntil([&] { return !traps->cheeseTrapAvailable; }, 2);
    EXPECT_NEAR(took, 1.0f, Dt) << "out for exactly the timer";
    Frames(1);
    // The list is fetched again because the pad it held has left the world and its pointer can no
    // longer be used.
    pads = Pads();
    ASSERT_EQ(pads.size(), 1u) << "the finish brings one fresh pad";
    EXPECT_LT(Flat(pads[0]->transform().position(), {5, 0, 5}), 1e-4f);
    EXPECT_TRUE(Traps().empty());

    // Without the set-up object nothing brings a pad back.
    world->Destroy(world->FindObject("MouseTrapABManager"));
    Frames(1);
    pads[0]->GiveBooster();
    // One second past the 300 s timer, so the trap has ended and a replacement pad would have had
    // time to appear.
    Seconds(301);
    EXPECT_TRUE(Pads().empty());
    EXPECT_FALSE(traps->cheeseTrapAvailable);
}

// The trap is set at 1 s for 5 s. At 3.1 s the spot has moved while the trap still lies at the old
// place, and by about 6.1 s it has ended, so the next trap lands on the new spot.
TEST_F(TrapTest, TheSpotMovesAfterThreeSecondsAndAnEarlierTrapStaysWhereItWasPut) {
    MakeLevel({});
    CheeseTrapManager* traps = MakeTrapManager({0, 0, 6});
    MouseTrapABManager* setup = MakeBoosterScene({5, 0, 5});
    engine::SceneObject* newSpot = world->CreateObject("NewSpot");
    newSpot->transform().SetPosition({10, 0, 10});
    // Set after the batch has closed but before the first frame runs, and the move still has to
    // happen.
    setup->useThisSpawnPosition = true;
    setup->cheeseTrapSpawnPosition = &newSpot->transform();
    Seconds(1);
    traps->EnableTrap(5);
    Seconds(2.1f);
    // getCheeseTrap gives the place where the next trap will be put, which from here on differs
    // from where the current one lies.
    EXPECT_LT(Flat(traps->getCheeseTrap()->position(), {10, 0, 10}), 1e-4f);
    ASSERT_EQ(Traps().size(), 1u);
    EXPECT_LT(Flat(Traps()[0]->transform().position(), {0, 0, 6}), 1e-4f);

    // Mice go where the trap lies, not to the moved spot.
    Mouse* mouse = MakeMouse({-6, 0, 0}, 100, 100);
    Frames(2);
    EXPECT_EQ(mouse->mouseStat, Stat::Trapped);
    EXPECT_LT(Flat(mouse->target, {0, 0, 6}), 1.71f);

    Seconds(3);
    EXPECT_FALSE(traps->cheeseTrapAvailable);
    traps->EnableTrap(5);
    ASSERT_EQ(Traps().size(), 1u);
    EXPECT_LT(Flat(Traps()[0]->transform().position(), {10, 0, 10}), 1e-4f);
}

}  // namespace
