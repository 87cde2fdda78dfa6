// The tutorial's steps: who sees it, each step's ending, the reports, the floor arrows and the off-screen pointer.
#include "TutorialFixture.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "tutorial/TutorialABTestEnabler.h"

namespace {

// Drives the tutorial frame by frame and checks its step index, the active step objects, the
// pointer and the finish event. A step can end in three ways: a condition looked at during a frame
// (coins, carried food, a busy cooker), a report (unlock, payment, upgrade) or the cook walking
// into a floor arrow. That is why a change to a stack or the wallet is followed by a frame, while
// payment and upgrade reports are checked at once. A stored key and the level number decide
// whether the tutorial starts at all. Tests about that set the key or restart with NewWorld before
// calling Build.
TEST_F(TutorialTest, FirstRunOnAnEarlyLevelShowsStepZeroAndMarksItShown) {
    for (int levelNumber : {0, 1}) {
        SCOPED_TRACE(levelNumber);
        // The first round stores 1 under this key, so without the reset the second round would
        // count as already shown.
        engine::Prefs::SetInt(Key, 0);
        NewWorld();
        Scene s = Build(levelNumber);
        EXPECT_EQ(ActiveSteps(s), std::vector<int>{0});
        EXPECT_TRUE(s.tutorial->IsRunning());
        // HasShown tells whether an earlier run had shown the tutorial. It stays false here
        // although the stored value is already 1.
        EXPECT_FALSE(s.tutorial->HasShown());
        EXPECT_EQ(engine::Prefs::GetInt(Key, 0), 1) << "stored as soon as it starts";
    }
}

TEST_F(TutorialTest, LaterLevelsAndLaterRunsShowNothing) {
    // Each case breaks one condition and keeps the other: level 2 with nothing stored, then level
    // 0 with the mark stored. Either one alone must keep the tutorial hidden.
    struct Case {
        const char* what;
        int levelNumber;
        int stored;
    } cases[] = {{"level 2 of a fresh installation", 2, 0}, {"first level, already shown", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::SetInt(Key, c.stored);
        NewWorld();
        Scene s = Build(c.levelNumber);
        EXPECT_TRUE(ActiveSteps(s).empty());
        EXPECT_FALSE(s.tutorial->sceneObject().activeSelf());
        EXPECT_FALSE(s.pointer->activeSelf());
        EXPECT_FALSE(s.tutorial->IsRunning());
    }
}

// A player who quits mid-way goes on at the step reached; finished steps stay hidden, and a finished tutorial (or a
// save that marks it shown without a step) shows nothing again.
TEST_F(TutorialTest, ARestartGoesOnAtTheStoredStepUntilTheTutorialIsOver) {
    Scene s = Build();
    s.wallet->AddCoins(20);
    Frames(1);
    ASSERT_EQ(s.tutorial->GetTutIdx(), 1);
    EXPECT_EQ(engine::Prefs::GetInt(std::string(Key) + Tutorial::StepKeySuffix, -1), 1);
    NewWorld();
    Scene again = Build();
    EXPECT_TRUE(again.tutorial->HasShown());
    EXPECT_TRUE(again.tutorial->IsRunning());
    EXPECT_EQ(again.tutorial->GetTutIdx(), 1);
    EXPECT_EQ(ActiveSteps(again), std::vector<int>{1}) << "step 0 is done and stays hidden";

    // Nothing carried survives a restart: the steps that use carried goods go back to the step that picks them up.
    for (auto [stored, resumed] : {std::pair{3, 2}, std::pair{5, 4}, std::pair{4, 4}, std::pair{6, 6}}) {
        SCOPED_TRACE(stored);
        engine::Prefs::SetInt(std::string(Key) + Tutorial::StepKeySuffix, stored);
        NewWorld();
        again = Build();
        EXPECT_EQ(again.tutorial->GetTutIdx(), resumed);
        EXPECT_EQ(ActiveSteps(again), std::vector<int>{resumed});
    }

    for (int i = again.tutorial->GetTutIdx(); i < StepCount; ++i) again.tutorial->Next();
    ASSERT_FALSE(again.tutorial->IsRunning());
    EXPECT_EQ(engine::Prefs::GetInt(std::string(Key) + Tutorial::StepKeySuffix, -1), StepCount);
    NewWorld();
    Scene done = Build();
    EXPECT_FALSE(done.tutorial->IsRunning());
    EXPECT_TRUE(ActiveSteps(done).empty());
    EXPECT_FALSE(done.tutorial->sceneObject().activeSelf());
}

// Resumed at the unlock step, the pads bought before the restart count and keep their hints hidden, whether they
// restore their unlock before or after the tutorial starts.
TEST_F(TutorialTest, AResumedUnlockStepCountsThePadsBoughtBefore) {
    Scene s = Build();
    s.wallet->AddCoins(20);
    Frames(1);
    ASSERT_EQ(s.tutorial->GetTutIdx(), 1);
    NewWorld();
    // Bought before the restart: restored before the tutorial exists, so no report reaches it.
    MakeArea("CookerUpgradableBurger")->Unlock(false);
    Scene again = Build();
    ASSERT_EQ(again.tutorial->GetTutIdx(), 1) << "one pad bought: the step goes on";
    EXPECT_FALSE(again.steps[1]->transform().GetChild(0)->sceneObject().activeSelf());
    EXPECT_TRUE(again.steps[1]->transform().GetChild(1)->sceneObject().activeSelf());
    UnlockArea* table = MakeArea("Table");
    table->Unlock(true);
    Frames(1);
    EXPECT_EQ(again.tutorial->GetTutIdx(), 2) << "the second pad ends the step";
}

// The whole lesson in order, each step ended by what ends it, one step object shown at a time.
TEST_F(TutorialTest, StepsEndInOrderByTheirConditionsArrowsAndReports) {
    Scene s = Build();
    auto expectStep = [&](int step) {
        EXPECT_EQ(s.tutorial->GetTutIdx(), step);
        EXPECT_EQ(ActiveSteps(s), std::vector<int>{step});
    };
    expectStep(0);

    s.wallet->AddCoins(15);
    Frames(2);
    expectStep(0);  // 15 is not more than 15
    s.wallet->AddCoins(1);
    Frames(1);
    expectStep(1);

    UnlockArea* burger = MakeArea("CookerUpgradableBurger");
    UnlockArea* fries = MakeArea("CookerUpgradableFries");
    burger->Unlock(true);
    Frames(1);
    expectStep(1);
    EXPECT_FALSE(s.steps[1]->FindChild("BurgerHint")->activeSelf());
    EXPECT_TRUE(s.steps[1]->FindChild("OtherHint")->activeSelf());
    fries->Unlock(true);
    EXPECT_FALSE(s.steps[1]->FindChild("OtherHint")->activeSelf());
    Frames(1);
    expectStep(2);

    AddItems(*s.carried, "Items/Raw", 1);
    Frames(1);
    expectStep(3);

    AddItems(*s.cookers[0]->rawStack, "Items/Raw", 1);
    Frames(1);
    expectStep(3);  // raw food still in hand, which the dish tray of the next step would not take
    while (StackItem* item = s.carried->RemoveTopItem()) world->Destroy(&item->sceneObject());
    Frames(1);
    expectStep(4);

    AddItems(*s.carried, "Items/Dish", 1);
    Frames(1);
    expectStep(5);

    WalkIntoArrow(s, 5);
    expectStep(6);
    Frames(5);
    expectStep(6);  // only a payment ends it
    s.tutorial->ReportPay();
    expectStep(7);

    WalkIntoArrow(s, 7);
    expectStep(8);
    s.wallet->AddCoins(PadAmountLeft - s.wallet->Count() - 1);
    Frames(2);
    expectStep(8);
    s.wallet->AddCoins(1);
    Frames(1);
    expectStep(9);

    Frames(5);
    expectStep(9);  // only an upgrade ends it
    s.pad->Upgrade(false);
    expectStep(10);

    EXPECT_EQ(FinishedEvents(), 0);
    WalkIntoArrow(s, 10);
    EXPECT_TRUE(ActiveSteps(s).empty());
    EXPECT_FALSE(s.tutorial->IsRunning());
    EXPECT_FALSE(s.tutorial->sceneObject().activeSelf());
    EXPECT_FALSE(s.pointer->activeSelf());
    EXPECT_EQ(FinishedEvents(), 1);
}

TEST_F(TutorialTest, ReportsOutsideTheirStepChangeNothing) {
    Scene s = Build();
    s.tutorial->ReportPay();
    s.tutorial->ReportUpgrade();
    // A real upgrade takes the same path as the bare report above and must be ignored in step 0 as
    // well.
    s.pad->Upgrade(false);
    EXPECT_EQ(s.tutorial->GetTutIdx(), 0);
    s.wallet->AddCoins(20);
    Frames(1);
    // Step 1 ended by its floor arrow; a second unlock reported later must not skip the raw-pickup step.
    UnlockArea* burger = MakeArea("CookerUpgradableBurger");
    burger->Unlock(true);
    // The floor arrow ends step 1 with only one of its two unlocks reported, which leaves the
    // second to arrive during step 2.
    WalkIntoArrow(s, 1);
    ASSERT_EQ(s.tutorial->GetTutIdx(), 2);
    MakeArea("CookerUpgradableFries")->Unlock(true);
    Frames(1);
    EXPECT_EQ(s.tutorial->GetTutIdx(), 2);
}

TEST_F(TutorialTest, AfterTheLastStepReportsAndArrowsDoNothing) {
    Scene s = Build();
    for (int i = 0; i < StepCount; ++i) s.tutorial->Next();
    ASSERT_FALSE(s.tutorial->IsRunning());
    // Kept as a variable because what matters is that the index stops moving, not which value it
    // stops at.
    const int idx = s.tutorial->GetTutIdx();
    s.tutorial->Next();
    s.tutorial->ReportPay();
    s.tutorial->ReportUpgrade();
    MakeArea("CookerUpgradableBurger")->Unlock(true);
    Frames(2);
    EXPECT_EQ(s.tutorial->GetTutIdx(), idx);
    EXPECT_TRUE(ActiveSteps(s).empty());
    // Eleven calls to Next ended the tutorial and sent the event once. The twelfth must not send
    // it again.
    EXPECT_EQ(FinishedEvents(), 1);
}

TEST_F(TutorialTest, RawCarriedDuringTheFirstStepsEndsThePickupStepAtOnce) {
    Scene s = Build();
    // Raw food is held for one frame during step 0 and then taken away. The tutorial must remember
    // it.
    AddItems(*s.carried, "Items/Raw", 2);
    Frames(1);
    while (StackItem* item = s.carried->RemoveTopItem()) world->Destroy(&item->sceneObject());
    s.wallet->AddCoins(20);
    Frames(1);
    s.tutorial->Next();  // the unlock step
    ASSERT_EQ(s.tutorial->GetTutIdx(), 2);
    // Empty hands rule out a fresh look at the stack, so the advance in the next frame can come
    // only from what was remembered.
    ASSERT_EQ(s.carried->Count(), 0);
    Frames(1);
    EXPECT_EQ(s.tutorial->GetTutIdx(), 3);
}

TEST_F(TutorialTest, CookingStepAdvancesOnceWhateverTheNumberOfBusyCookers) {
    Scene s = Build(0, 3);
    // The third cooker is switched off: its food does not count.
    s.cookers[2]->sceneObject().SetActive(false);
    for (int i = 0; i < 3; ++i) s.tutorial->Next();
    ASSERT_EQ(s.tutorial->GetTutIdx(), 3);
    AddItems(*s.cookers[2]->rawStack, "Items/Raw", 1);
    Frames(2);
    EXPECT_EQ(s.tutorial->GetTutIdx(), 3);
    AddItems(*s.cookers[0]->rawStack, "Items/Raw", 1);
    AddItems(*s.cookers[1]->rawStack, "Items/Raw", 1);
    // Two cookers turn busy before the same frame. Advancing once per cooker would give 5 instead
    // of 4.
    Frames(1);
    EXPECT_EQ(s.tutorial->GetTutIdx(), 4);
    EXPECT_EQ(ActiveSteps(s), std::vector<int>{4});
}

// The pointer is hidden while the current step is seen, shown and aimed when it is not.
TEST_F(TutorialTest, PointerShowsOnlyWhileTheStepIsOutOfView) {
    Scene s = Build();
    s.wallet->AddCoins(20);
    Frames(2);
    ASSERT_EQ(s.tutorial->GetTutIdx(), 1);
    EXPECT_FALSE(s.pointer->activeSelf()) << "step 1 lies well inside the view";

    engine::SceneObject* step = s.steps[1];
    step->transform().SetPosition({60, 0, 0});
    Frames(1);
    EXPECT_TRUE(s.pointer->activeSelf());
    EXPECT_TRUE(s.tutorial->IsShowingArrow());
    const engine::Vector3 facing = s.pointer->transform().forward();
    EXPECT_NEAR(facing.y, 0, 1e-4f) << "turned at its own height";
    // The step is taken at height 1, the pointer's own, so the direction is level. A dot product
    // of 1 between two unit vectors means they point the same way.
    const engine::Vector3 toStep = (engine::Vector3{60, 1, 0} - s.pointer->transform().position()).normalized();
    EXPECT_NEAR(engine::Vector3::Dot(facing, toStep), 1, 1e-4f);

    // Straight behind the camera the projection lands mid-screen, but the step is not seen.
    const engine::Transform& cam = s.camera->transform();
    // One up is taken off because the point measured next lies one above the step. That point is
    // then exactly 10 behind the camera on its line of sight.
    step->transform().SetPosition(cam.position() - cam.forward() * 10 - engine::Vector3::up());
    const engine::Vector3 v = s.camera->WorldToViewportPoint(step->transform().position() + engine::Vector3::up());
    // These bounds prove that x and y alone would pass for a point in view. Only the negative
    // depth shows that it lies behind the camera.
    ASSERT_GT(v.x, 0.1f);
    ASSERT_LT(v.x, 0.9f);
    ASSERT_GT(v.y, 0.1f);
    ASSERT_LT(v.y, 0.9f);
    ASSERT_LT(v.z, 0);
    Frames(1);
    EXPECT_TRUE(s.pointer->activeSelf());

    step->transform().SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_FALSE(s.pointer->activeSelf());
}

TEST_F(TutorialTest, StepWithoutFloorArrowHidesThePointerItShowed) {
    Scene s = Build();
    s.wallet->AddCoins(20);
    Frames(1);
    s.steps[1]->transform().SetPosition({60, 0, 0});
    Frames(1);
    ASSERT_TRUE(s.pointer->activeSelf());
    s.tutorial->Next();  // step 2 has no floor arrow
    Frames(1);
    EXPECT_FALSE(s.pointer->activeSelf());
    // A prompt showing the shared pointer meanwhile keeps it.
    s.pointer->SetActive(true);
    // The tutorial put away the pointer it had shown itself. If it switched the pointer off in
    // every frame of this step, the prompt would lose it here.
    Frames(1);
    EXPECT_TRUE(s.pointer->activeSelf());
}

TEST_F(TutorialTest, CompletionPromptEndsTheTutorialsDisplay) {
    Scene s = Build();
    s.steps[0]->transform().SetPosition({60, 0, 0});
    Frames(1);
    // Step 0 uses the pointer too, although Build gives it no floor arrow.
    ASSERT_TRUE(s.pointer->activeSelf());
    CompleteHelper::showingCompleteHelper = true;
    Frames(1);
    EXPECT_FALSE(s.pointer->activeSelf());
    EXPECT_FALSE(s.tutorial->sceneObject().activeSelf());
    EXPECT_FALSE(s.tutorial->IsRunning());
    // The prompt stopped the tutorial without finishing it, so a later Next must not send the
    // finish event.
    s.tutorial->Next();
    EXPECT_EQ(FinishedEvents(), 0);
}

TEST_F(TutorialTest, FloorArrowBobsItsFirstChildAndOnlyTheCookEndsTheStep) {
    Scene s = Build();
    s.wallet->AddCoins(20);
    Frames(1);
    ASSERT_EQ(s.tutorial->GetTutIdx(), 1);
    engine::SceneObject* arrow = s.steps[1]->FindChild("FloorArrow");
    auto* floorArrow = arrow->GetComponent<TutArrow>();
    engine::SceneObject* visible = floorArrow->visible();
    ASSERT_NE(visible, nullptr);
    EXPECT_EQ(visible->name(), "Visible");
    const float h = visible->transform().position().y;
    // The sequence was made in the frame that showed the step; it advances from the next frame on.
    struct Mark {
        // One swing takes 2 seconds and reaches 0.5 either way: top at 0.5 s, rest at 1 s, bottom
        // at 1.5 s, rest at 2 s. The mark at 2.5 s shows that it repeats.
        float at;
        float height;
    } marks[] = {{0.5f, h + 0.5f}, {1.0f, h}, {1.5f, h - 0.5f}, {2.0f, h}, {2.5f, h + 0.5f}};
    float elapsed = 0;
    for (const Mark& m : marks) {
        // Runs just the time since the previous mark, for example 1.0 - 0.5 = 0.5 s, because the
        // marks count from the start.
        Seconds(m.at - elapsed);
        elapsed = m.at;
        EXPECT_NEAR(visible->transform().position().y, m.height, 1e-3f) << "at " << m.at << " s";
    }

    // Something else walking in does nothing.
    engine::SceneObject* stranger = world->CreateObject("Customer");
    // The same kind of body and capsule as the cook's, so the trigger can notice it and the
    // difference lies in who it is.
    stranger->AddComponent<engine::Rigidbody>()->isKinematic = true;
    stranger->AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, engine::Vector3{0, 1, 0});
    stranger->transform().SetPosition(arrow->transform().position());
    Frames(3);
    EXPECT_EQ(s.tutorial->GetTutIdx(), 1);

    Seconds(0.2f);  // part-way up
    // The step ends while the child is away from its rest height, so merely stopping the tween
    // would fail the height check below.
    WalkIntoArrow(s, 1);
    EXPECT_EQ(s.tutorial->GetTutIdx(), 2);
    EXPECT_FALSE(engine::IsTweening(visible->transform()));
    EXPECT_NEAR(visible->transform().position().y, h, 1e-4f) << "back at rest, so showing it again bobs about h";
}

TEST_F(TutorialTest, EnablerRunsTheExperimentsTutorial) {
    engine::Prefs::SetInt(SaveKeys::LevelNumber, 0);
    world->BeginBatch();
    auto* first = world->CreateObject("DefaultTutorial")->AddComponent<Tutorial>();
    auto* second = world->CreateObject("NewTutorial")->AddComponent<Tutorial>();
    for (Tutorial* t : {first, second}) {
        // With a shared key, the first tutorial to start stores the mark and the other then counts
        // as shown. The enabler has to choose before either starts.
        t->playerPref = Key;
        t->tutorialGOs.emplace_back(world->CreateObject("Step0", &t->transform()));
    }
    // Starts switched off, so the enabler must turn this one on as well as turn the default one
    // off.
    second->sceneObject().SetActive(false);
    auto* enabler = world->CreateObject("Enabler")->AddComponent<TutorialABTestEnabler>();
    enabler->defaultTutorial = first;
    enabler->abTestTutorial = second;
    world->EndBatch();
    Frames(1);
    EXPECT_EQ(Tutorial::Instance.Get(), second);
    EXPECT_FALSE(first->sceneObject().activeSelf());
    EXPECT_TRUE(second->sceneObject().activeSelf());
    EXPECT_TRUE(second->IsRunning());
    EXPECT_FALSE(first->IsRunning());
}

TEST_F(TutorialTest, BadContentIsLoggedAndShowsNothing) {
    struct Case {
        const char* what;
        const char* key;
        bool withSteps;
        const char* logged;
    } cases[] = {{"no key", "", true, "no playerPref key"}, {"no steps", Key, false, "no first step object"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewWorld();
        // Made anew for each case and before the tutorial exists, so it holds that case's messages
        // and misses none from the start.
        engine::Log::Capture capture;
        world->BeginBatch();
        auto* t = world->CreateObject("Tutorial")->AddComponent<Tutorial>();
        t->playerPref = c.key;
        // In the second case the list stays empty, and the tutorial must log that and switch
        // itself off rather than reach for a first step.
        if (c.withSteps) t->tutorialGOs.emplace_back(world->CreateObject("Step0", &t->transform()));
        world->EndBatch();
        Frames(2);
        EXPECT_TRUE(capture.Contains(c.logged));
        EXPECT_FALSE(t->IsRunning());
        EXPECT_FALSE(t->sceneObject().activeSelf());
    }
}

}  // namespace
