// Unloader: which truck and cooker it walks to, re-picking, waiting for an open cooker and its pad level.
#include "economy/Upgradable.h"
#include "engine/core/Log.h"
#include "economy/UpgradeLevel.h"
#include "kitchen/Cooker.h"
#include "kitchen/Truck.h"
#include "kitchen/Unloader.h"
#include "player/Player.h"
#include "tests/kitchen/KitchenFixture.h"

namespace {

// Checks how a worker picks between trucks and cookers by placing it at a destination and stepping
// a frame, instead of letting it walk there. Build makes a level whose stacks keep the counts they
// are given, so each choice follows from those numbers alone. Cooker choices also draw a random
// start, which a test queues with PushInt before the frame or call that uses it. The first choice
// comes from a delayed call, so tests that need a destination first run 0.3 s or call GoToTruck or
// GoToCooker themselves.
class UnloaderTest : public KitchenTest {
protected:
    // A level with trucks whose drop-off stacks hold `truckCounts` and cookers whose raw stacks hold
    // `cookerCounts`, and a worker under a pad.
    void Build(std::vector<int> truckCounts, std::vector<int> cookerCounts) {
        world->BeginBatch();
        engine::SceneObject* levelObj = world->CreateObject("Level");
        level = levelObj->AddComponent<Level>();
        engine::SceneObject* kitchen = world->CreateObject("Kitchen", &levelObj->transform());
        // Only the kitchen is handed to the level. The cooker list is not filled here, yet it is
        // indexed right after EndBatch, so the level has to collect its cookers by then.
        level->cookerParents.emplace_back(kitchen);
        for (size_t i = 0; i < truckCounts.size(); ++i) {
            engine::SceneObject* obj = world->CreateObject("Truck" + std::to_string(i), &levelObj->transform());
            obj->transform().SetLocalPosition({10.0f * static_cast<float>(i), 0, 50});  // far away, parked
            auto* truck = obj->AddComponent<Truck>();
            truck->rawStack = AddStack(*obj, "Load", 0);
            truck->unloadedRawStack = AddStack(*levelObj, "DropOff" + std::to_string(i), 20);
            truck->rawItemPrefab.path = "Items/Raw";
            // With no speed, no capacity and an empty load, the truck neither drives nor unloads,
            // so its drop-off keeps the count from truckCounts.
            truck->moveSpeed = 0;
            truck->capacity = 0;
            engine::SceneObject* spot = world->CreateObject("Spot", &obj->transform());
            spot->transform().SetLocalPosition({0, 1, -2});
            truck->unloaderTarget = &spot->transform();
            level->trucks.emplace_back(truck);
        }
        for (size_t i = 0; i < cookerCounts.size(); ++i) {
            engine::SceneObject* obj = world->CreateObject("Cooker" + std::to_string(i), &kitchen->transform());
            // Cookers stand at x -10, -20 and so on, away from the trucks at z 50, so no two
            // destinations coincide.
            obj->transform().SetLocalPosition({-10.0f * static_cast<float>(i + 1), 0, 0});
            auto* cooker = obj->AddComponent<Cooker>();
            cooker->rawStack = AddStack(*obj, "Raw", 5);
            cooker->cookedStack = AddStack(*obj, "Cooked", 0);  // nothing is fed: the counts stay put
            cooker->cookedItemPrefab.path = "Items/Burger";
            cooker->rawItemPrefab.path = "Items/Raw";
            engine::SceneObject* spot = world->CreateObject("UnloaderTarget", &obj->transform());
            // The spot is raised by 0.5 so that the tests notice if its height leaks into the
            // worker's destination.
            spot->transform().SetLocalPosition({0, 0.5f, 2});
        }
        engine::SceneObject* padObj = world->CreateObject("UnloaderPad");
        pad = padObj->AddComponent<Upgradable>();
        engine::SceneObject* workerObj = world->CreateObject("Worker", &padObj->transform());
        workerObj->transform().SetLocalPosition({0, 0, -30});
        player = workerObj->AddComponent<Player>();
        player->stack = AddStack(*workerObj, "Carry", 3);
        unloader = workerObj->AddComponent<Unloader>();
        // Both lists are indexed by the pad level: level 0 carries 3 items at speed 2, level 1
        // carries 6 at speed 3.
        unloader->stackUpgradeSizes = {3, 6};
        unloader->upgradeSpeeds = {2.0f, 3.0f};
        world->EndBatch();
        // Stacks are filled after the batch has ended but before the first frame, so the worker
        // sees these counts from its first update on.
        for (size_t i = 0; i < truckCounts.size(); ++i) Fill(*level->trucks[i]->unloadedRawStack, "Items/Raw", truckCounts[i]);
        for (size_t i = 0; i < cookerCounts.size(); ++i) Fill(*level->cookers[i]->rawStack, "Items/Raw", cookerCounts[i]);
        Frames(1);
    }
    // Destinations are compared on the floor plane because the worker sets its target's y to 0,
    // whatever the height of the spot.
    static engine::Vector3 Flat(engine::Vector3 p) { return {p.x, 0, p.z}; }
    engine::Vector3 TruckSpot(size_t i) { return Flat(level->trucks[i]->unloaderTarget->position()); }
    engine::Vector3 CookerSpot(size_t i) {
        return Flat(level->cookers[i]->transform().Find("UnloaderTarget")->position());
    }
    void StandAt(engine::Vector3 p) { unloader->transform().SetPosition(p); }

    Level* level = nullptr;
    Upgradable* pad = nullptr;
    Player* player = nullptr;
    Unloader* unloader = nullptr;
};

TEST_F(UnloaderTest, WalksToTheFullestTruckAfterAQuarterSecond) {
    Build({2, 5, 5}, {0});
    // An infinite target means that no destination has been chosen yet.
    EXPECT_TRUE(std::isinf(unloader->target.x)) << "nothing chosen before the delayed call";
    Seconds(0.3f);
    EXPECT_EQ(unloader->targetType, Unloader::TargetType::Truck);
    EXPECT_EQ(unloader->target, TruckSpot(1)) << "ties keep the earlier truck";
    EXPECT_FLOAT_EQ(unloader->target.y, 0.0f);
}

TEST_F(UnloaderTest, TruckChoiceSkipsInactiveAndFallsBackToTheFirst) {
    Build({0, 0, 0}, {0});
    // Called directly to skip the delay. With every drop-off empty there is no fullest truck, and
    // the first one is taken.
    unloader->GoToTruck();
    EXPECT_EQ(unloader->target, TruckSpot(0));
    Fill(*level->trucks[2]->unloadedRawStack, "Items/Raw", 4);
    Fill(*level->trucks[1]->unloadedRawStack, "Items/Raw", 1);
    // Truck 2 has the most items, 4, but is inactive, so truck 1 wins with a single item over
    // truck 0 with none.
    level->trucks[2]->sceneObject().SetActive(false);
    unloader->GoToTruck();
    EXPECT_EQ(unloader->target, TruckSpot(1));
}

TEST_F(UnloaderTest, CookerChoiceFollowsTheRandomStartInCircularOrder) {
    struct Case {
        int start;
        size_t expected;
    };
    // The cooker with the fewest raw items wins, and a tie goes to the one met first from the
    // random start. With counts 3, 1, 1, start 0 visits 0, 1, 2 and keeps 1; start 1 keeps 1;
    // start 2 meets 2 first and keeps it.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.start);
        NewWorld();
        // Preferences outlive the world, so they are cleared to keep one case's stored counts out
        // of the next.
        engine::Prefs::DeleteAll();
        Build({1}, {3, 1, 1});
        random->PushInt(c.start);
        unloader->GoToCooker();
        EXPECT_EQ(unloader->targetType, Unloader::TargetType::Cooker);
        EXPECT_EQ(unloader->targetCooker.Get(), level->cookers[c.expected].Get());
        EXPECT_EQ(unloader->target, CookerSpot(c.expected));
    }
}

TEST_F(UnloaderTest, CarriesAFullStackToACookerAndComesBackEmpty) {
    Build({5}, {2, 0});
    Seconds(0.3f);
    StandAt(TruckSpot(0));
    // Three items are exactly the level 0 limit; the full stack is what sends the worker on to a
    // cooker.
    Fill(*player->stack, "Items/Raw", 3);
    random->PushInt(0);
    Frames(1);
    EXPECT_EQ(unloader->targetType, Unloader::TargetType::Cooker);
    EXPECT_EQ(unloader->target, CookerSpot(1));

    StandAt(CookerSpot(1));
    // The stack holds 5, so cooker 1 is now full, and cooker 0 with 2 items is the one left with
    // room.
    Fill(*level->cookers[1]->rawStack, "Items/Raw", 5);  // full before the worker could drop
    random->PushInt(0);
    Frames(1);
    EXPECT_EQ(unloader->target, CookerSpot(0)) << "a full cooker makes it pick another";

    // The load is removed by hand below, so the worker stands at a cooker with empty hands and
    // heads back to the truck.
    StandAt(CookerSpot(0));
    while (StackItem* item = player->stack->RemoveTopItem()) world->Destroy(&item->sceneObject());
    Frames(1);
    EXPECT_EQ(unloader->targetType, Unloader::TargetType::Truck);
    EXPECT_EQ(unloader->target, TruckSpot(0));
}

TEST_F(UnloaderTest, WaitsForAnOpenCookerAndKeepsItsLoad) {
    Build({5}, {0, 0});
    for (auto& c : level->cookers) c->sceneObject().SetActive(false);
    Seconds(0.3f);
    StandAt(TruckSpot(0));
    Fill(*player->stack, "Items/Raw", 3);
    Seconds(1);
    // The type already says Cooker while the position is still the truck's: the two change
    // separately when no cooker is open.
    EXPECT_EQ(unloader->targetType, Unloader::TargetType::Cooker);
    EXPECT_EQ(unloader->target, TruckSpot(0)) << "no cooker open: it stays";
    EXPECT_EQ(player->stack->Count(), 3);

    level->cookers[1]->sceneObject().SetActive(true);
    random->PushInt(0);
    // The choice is retried while waiting, so a cooker that opens is picked up within 0.3 s
    // without any further call. Start 0 passes over the closed cooker 0 and lands on 1.
    Seconds(0.3f);
    EXPECT_EQ(unloader->target, CookerSpot(1));
}

TEST_F(UnloaderTest, ArrivedWithNothingLeftSaysSoOnce) {
    Build({5}, {0});
    Seconds(0.3f);
    StandAt(TruckSpot(0));
    Fill(*player->stack, "Items/Raw", 1);
    // The capture starts after the set-up, so only messages from the arrival onwards are counted.
    engine::Log::Capture log;
    Frames(3);
    // Three frames at the same spot give one line: the message belongs to the arrival, not to each
    // frame spent standing there.
    EXPECT_EQ(log.Count("Truck 1"), 1);

    random->PushInt(0);
    unloader->GoToCooker();
    StandAt(CookerSpot(0));
    Frames(1);
    EXPECT_TRUE(log.Contains("Cooker 1 False True"));
}

TEST_F(UnloaderTest, EmptyListsLeaveTheWorkerStanding) {
    Build({}, {});
    Seconds(1);
    StandAt(unloader->transform().position());
    unloader->GoToCooker();
    unloader->GoToTruck();
    Seconds(1);
    // Neither the delayed call nor the two direct ones may set a target or index into an empty
    // list.
    EXPECT_TRUE(std::isinf(unloader->target.x));
}

TEST_F(UnloaderTest, PadUpgradeTakesEffectNextFrameWithoutChangingTheDestination) {
    Build({5}, {0});
    Seconds(0.3f);
    EXPECT_EQ(player->stack->maxNumItems, 3);
    const engine::Vector3 before = unloader->target;
    // The level is set straight on the pad, without a purchase; the worker notices the new index
    // in its next frame.
    pad->currIdx = 1;
    Frames(1);
    EXPECT_EQ(unloader->lvlNum, 1);
    EXPECT_EQ(player->stack->maxNumItems, 6);
    EXPECT_EQ(player->stack->numHigh, 6);
    EXPECT_EQ(unloader->target, before);
    // Index 7 is held to the last entry, index 1, so the limit stays 6 instead of reading past the
    // list.
    pad->currIdx = 7;  // beyond the lists: the last entry
    Frames(1);
    EXPECT_EQ(player->stack->maxNumItems, 6);
}

}  // namespace
