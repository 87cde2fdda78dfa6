// Truck: the back-up / unload / pull-forward cycle, reloading, the saved drop-off count and the doors.
#include "kitchen/Truck.h"
#include "tests/kitchen/KitchenFixture.h"

namespace {

// Drives one truck through its whole cycle in a small hand-built world and checks position, stack
// counts, door angles and the stored count at each stage. MakeTruck builds the bay, the truck and
// its two stacks; UntilState then steps frames until a wanted state shows up and gives back the
// time taken, which the tests compare with the configured delays. Preferences carry the drop-off
// count from one world to the next, so a test that seeds a count must do it before the truck's
// first frame.
class TruckTest : public KitchenTest {
protected:
    // A bay at the origin; the truck starts at local z 10 facing +z with `capacity` items per trip.
    Truck* MakeTruck(int capacity, int dropOffCapacity) {
        world->BeginBatch();
        engine::SceneObject* bay = world->CreateObject("Bay");
        engine::SceneObject* obj = world->CreateObject("Truck1", &bay->transform());
        obj->transform().SetLocalPosition({0, 0, 10});
        auto* truck = obj->AddComponent<Truck>();
        truck->capacity = capacity;
        truck->moveSpeed = 0.1f;  // 6 units/s
        truck->unloadDelay = 0.25f;
        truck->rawStack = AddStack(*obj, "Load", 20, {0, 1, 0});
        // The drop-off hangs on the bay, not on the truck, so the unloaded items stay behind when
        // the truck pulls away.
        truck->unloadedRawStack = AddStack(*bay, "DropOff", dropOffCapacity, {2, 0, 0});
        truck->rawItemPrefab.path = "Items/Raw";
        engine::SceneObject* body = world->CreateObject("Body", &obj->transform());
        truck->truckBody = &body->transform();
        for (const char* door : {"LeftDoor", "RightDoor"}) {
            engine::SceneObject* d = world->CreateObject(door, &obj->transform());
            (door[0] == 'L' ? truck->leftDoor : truck->rightDoor) = &d->transform();
        }
        world->EndBatch();
        return truck;
    }
    // Steps until the truck's state changes (at most `maxSeconds`); returns the seconds it took.
    float UntilState(Truck& t, Truck::State s, float maxSeconds = 30) {
        // Returns 0 when the state already holds. A timeout also just returns a number, so callers
        // that depend on the state must check it afterwards.
        float waited = 0;
        while (t.state != s && waited < maxSeconds) {
            Frames(1);
            waited += Dt;
        }
        return waited;
    }
};

TEST_F(TruckTest, BacksInUnloadsDrivesOutAndReloads) {
    Truck* truck = MakeTruck(3, 10);
    Frames(1);
    // MakeTruck gave the stack room for 20; the first frame cuts it to the truck's capacity of 3
    // and fills it.
    EXPECT_EQ(truck->rawStack->maxNumItems, 3);
    EXPECT_EQ(truck->rawStack->Count(), 3);
    EXPECT_EQ(truck->state, Truck::State::BackingUp);

    UntilState(*truck, Truck::State::Unloading);
    ASSERT_EQ(truck->state, Truck::State::Unloading);
    EXPECT_LT(truck->transform().localPosition().z, Truck::BayZ);
    EXPECT_GT(truck->transform().localPosition().z, Truck::BayZ - 0.25f);
    Frames(28);
    EXPECT_EQ(truck->unloadedRawStack->Count(), 0) << "the first item waits 1 s";
    EXPECT_NEAR(truck->leftDoor->localEulerAngles().y, 145.0f, 0.5f);

    // The 28 frames already stepped count towards the wait: three items go down at 1 s, 1.25 s and
    // 1.5 s, hence 1.0 + 2 * 0.25.
    const float unloading = 28 * Dt + UntilState(*truck, Truck::State::PullingForward);
    EXPECT_NEAR(unloading, 1.0f + 2 * 0.25f, 2 * Dt) << "the doors close right after the last item";
    EXPECT_EQ(truck->unloadedRawStack->Count(), 3);
    EXPECT_EQ(truck->rawStack->Count(), 0);
    EXPECT_EQ(engine::Prefs::GetInt("LVL0Truck1unloaded"), 3);

    UntilState(*truck, Truck::State::BackingUp);
    EXPECT_GT(truck->transform().localPosition().z, Truck::ReloadZ);
    EXPECT_EQ(truck->rawStack->Count(), 3) << "reloaded at the far end";
    EXPECT_NEAR(truck->leftDoor->localEulerAngles().y, 0.0f, 0.5f);
}

TEST_F(TruckTest, AFullDropOffSendsTheTruckAwayWithItsLoad) {
    // Four stored items restore into a drop-off that holds four, so there is no room before the
    // truck even arrives.
    engine::Prefs::SetInt("LVL0Truck1unloaded", 4);
    Truck* truck = MakeTruck(3, 4);
    Frames(1);
    EXPECT_EQ(truck->unloadedRawStack->Count(), 4);
    UntilState(*truck, Truck::State::Unloading);
    const float waited = UntilState(*truck, Truck::State::PullingForward);
    EXPECT_NEAR(waited, 1.0f, 2 * Dt) << "nothing put down at the first tick";
    EXPECT_EQ(truck->rawStack->Count(), 3);
    EXPECT_EQ(truck->unloadedRawStack->Count(), 4);
}

TEST_F(TruckTest, DropOffCountSurvivesARestartAsLastStored) {
    Truck* truck = MakeTruck(3, 10);
    UntilState(*truck, Truck::State::PullingForward);
    ASSERT_EQ(truck->unloadedRawStack->Count(), 3);
    // The stack then holds 2 while the stored count stays 3, which is why the new world below
    // starts with 3 again.
    StackItem* taken = truck->unloadedRawStack->RemoveTopItem();  // the player takes one
    world->Destroy(&taken->sceneObject());
    Frames(1);
    EXPECT_EQ(engine::Prefs::GetInt("LVL0Truck1unloaded"), 3) << "taking does not rewrite the count";

    NewWorld();
    truck = MakeTruck(3, 10);
    Frames(1);
    EXPECT_EQ(truck->unloadedRawStack->Count(), 3);
    EXPECT_EQ(truck->rawStack->Count(), 3);
    EXPECT_EQ(truck->savePrefix, "LVL0Truck1");
}

TEST_F(TruckTest, BodyShakesAlongTheTrucksUp) {
    Truck* truck = MakeTruck(3, 10);
    truck->shakeAmount = 0.5f;
    Frames(3);
    // The shake follows world time, so the time is read after the last frame to get the phase that
    // frame used.
    const float t = static_cast<float>(world->time().time);
    EXPECT_NEAR(truck->truckBody->localPosition().y, 0.5f * std::cos(t * 70.0f), 1e-4f);
    EXPECT_FLOAT_EQ(truck->truckBody->localPosition().x, 0.0f);
}

}  // namespace
