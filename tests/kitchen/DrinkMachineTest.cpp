// Drink machine: the fill timer, holding while full, saved cups and the waiter-facing answers.
#include "kitchen/DrinkMachine.h"
#include "tests/kitchen/KitchenFixture.h"

namespace {

// Runs a drink machine frame by frame and checks when cups appear, what gets saved and what a
// waiter is told. MakeMachine wires one machine up, and CupFrames turns changes in its stack count
// into frame numbers, which the tests multiply by Dt to get seconds. The saved count lives in
// Prefs, so a test of restoring has to write it before it calls MakeMachine.
class DrinkMachineTest : public KitchenTest {
protected:
    DrinkMachine* MakeMachine(int capacity, std::vector<int> levelMax = {}) {
        world->BeginBatch();
        // This name is part of the saved-count key, so it must stay in step with LVL0SodaPadfilled
        // in the tests.
        engine::SceneObject* obj = world->CreateObject("SodaPad");
        auto* machine = obj->AddComponent<DrinkMachine>();
        machine->filledStack = AddStack(*obj, "Cups", capacity, {1, 0, 0});
        machine->filledItemPrefab.path = "Items/Slushie";
        machine->filledStackLevelMax = std::move(levelMax);
        engine::SceneObject* start = world->CreateObject("Start", &obj->transform());
        start->transform().SetLocalPosition({0, 1, 0});
        machine->startPos = &start->transform();
        world->EndBatch();
        return machine;
    }
    // Frame index (1-based) at which each new cup appeared, over `frames` frames.
    std::vector<int> CupFrames(DrinkMachine& m, int frames) {
        std::vector<int> at;
        int last = m.filledStack->Count();
        for (int f = 1; f <= frames; ++f) {
            Frames(1);
            // Only a rise is recorded. Because last follows the count down as well, a removed cup
            // passes unnoticed and the next new one is still caught.
            if (m.filledStack->Count() > last) at.push_back(f);
            last = m.filledStack->Count();
        }
        return at;
    }
};

TEST_F(DrinkMachineTest, FillsEveryIntervalAndHoldsWhileFull) {
    DrinkMachine* m = MakeMachine(3);
    const std::vector<int> at = CupFrames(*m, 600);  // 20 s
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0] * Dt, 4.0f, Dt * 1.01f);
    // Cups are due at about 4, 8 and 12 seconds. The third gets two frames of slack because
    // rounding to whole frames adds up over the intervals.
    EXPECT_NEAR(at[2] * Dt, 12.0f, Dt * 2.01f);
    EXPECT_TRUE(m->filledStack->IsFull());
    EXPECT_FLOAT_EQ(m->timer, m->timeBetweenItems) << "held while full";
    EXPECT_EQ(engine::Prefs::GetInt("LVL0SodaPadfilled"), 3);
}

TEST_F(DrinkMachineTest, ACupTakenFromAFullStackComesBackAfterAFullInterval) {
    DrinkMachine* m = MakeMachine(3);
    Seconds(20);
    StackItem* cup = m->filledStack->RemoveTopItem();
    world->Destroy(&cup->sceneObject());
    EXPECT_EQ(engine::Prefs::GetInt("LVL0SodaPadfilled"), 3) << "taking a cup does not rewrite the count";
    const std::vector<int> at = CupFrames(*m, 200);
    ASSERT_EQ(at.size(), 1u);
    // The timer rested at the full interval while the stack was full, so the replacement takes
    // four seconds instead of appearing at once.
    EXPECT_NEAR(at[0] * Dt, 4.0f, Dt * 1.01f);
}

TEST_F(DrinkMachineTest, SavedCupsComeBackAndRefusedOnesAreDestroyed) {
    engine::Prefs::SetInt("LVL0SodaPadfilled", 2);
    DrinkMachine* m = MakeMachine(3);
    Frames(1);
    EXPECT_EQ(m->filledStack->Count(), 2);

    engine::Prefs::SetInt("LVL0SodaPadfilled", 5);
    NewWorld();
    m = MakeMachine(3, {6});
    Frames(1);
    EXPECT_EQ(m->filledStack->Count(), 3) << "restored before the level maximum applies";
    EXPECT_EQ(m->filledStack->maxNumItems, 6);
    // Five cups were saved but three fit. Counting items in the whole world shows that the other
    // two were not left loose in the scene.
    EXPECT_EQ(world->FindAll<StackItem>().size(), 3u);
}

TEST_F(DrinkMachineTest, WaiterPickupAnswersAndUpgrade) {
    DrinkMachine* m = MakeMachine(3);
    Seconds(5);
    WaiterPickup& pickup = *m;
    // One interval ended at 4 seconds and the next ends at 8, so exactly one cup is ready.
    EXPECT_EQ(pickup.GetReadyItemsCount(), 1);
    EXPECT_EQ(pickup.GetTotalItemsCount(), 1);
    EXPECT_EQ(pickup.GetFood(), FoodRecord("Slushie"));
    EXPECT_EQ(pickup.GetWaiterTarget(), m->transform().position()) << "no WaiterTarget child: its own position";
    m->Upgrade();
    EXPECT_EQ(m->level, 1);
    // No level maximums were given, so the upgrade raises the level but leaves the capacity alone.
    EXPECT_EQ(m->filledStack->maxNumItems, 3);
}

}  // namespace
