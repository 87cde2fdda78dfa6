// Waiters: choosing stations by what open orders need, shared claims, and a two-dish order served end to end.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Player.h"
#include "tests/dining/DiningFixture.h"

namespace {

// These tests check how waiters pick a station, carry its dishes and deliver them to the table
// that wants them. Helpers set the cooked stock and the table's order by hand, after which a test
// either calls GoToCooker or GoToTable itself or runs frames and lets the waiter act. Waiters
// share one static list of claimed station ids, so a choice made by one limits what the others can
// take.
class WaiterTest : public DiningTest {
protected:
    // A trigger zone offering (or taking) the stack's items, as the scenes give stations and tables.
    void AddPool(engine::SceneObject& parent, Stack* stack, ItemPool::PoolType type) {
        engine::SceneObject* zone = world->CreateObject("Zone", &parent.transform());
        auto* pool = zone->AddComponent<ItemPool>();
        pool->poolType = type;
        pool->itemType = StackItem::ItemType::Cooked;
        pool->stack = stack;
        // The collider is a trigger, so a waiter can walk into the zone and exchange items instead
        // of being blocked by it.
        zone->AddComponent<engine::BoxCollider>(engine::Vector3{3, 2, 3})->isTrigger = true;
    }
    Waiter* AddWaiter(const std::string& name, engine::Vector3 pos) {
        world->BeginBatch();
        engine::SceneObject* obj = world->CreateObject(name);
        obj->transform().SetPosition(pos);
        Stack* carried = AddStack(*obj, "Carried", 4);
        auto* player = obj->AddComponent<Player>();
        player->stack = carried;
        obj->AddComponent<engine::BoxCollider>(engine::Vector3{0.6f, 2, 0.6f});
        obj->AddComponent<engine::Rigidbody>()->isKinematic = true;
        obj->AddComponent<engine::NavMeshAgent>();
        auto* waiter = obj->AddComponent<Waiter>();
        // A single entry in each list fixes speed and capacity at 4, so a load of two dishes
        // always fits. The upgrade test replaces both lists.
        waiter->upgradeSpeeds = {4};
        waiter->stackUpgradeSizes = {4};
        world->EndBatch();
        return waiter;
    }
    // Wants `burgers` burgers at a table of one guest.
    void Want(Table& t, int burgers) {
        t.customers.clear();
        t.customers.emplace_back(StillGuest());
        t.SetIsOpen(false);
        t.hasOrdered = true;
        // The order is written before the pool is set up, since Setup is given the map the pool
        // will count down. The ordered flag is raised by hand because Order is not called.
        t.UpdateOrder({{FoodRecord("Burger"), burgers}});
        t.tablePool->Setup(t.orders);
    }
    void Fill(Stack& s, const std::string& food, int n) {
        // An ASSERT inside a void helper ends only the helper. The test is marked as failed but
        // its body goes on.
        for (int i = 0; i < n; ++i) ASSERT_TRUE(s.AddItem(SpawnItem(food)));
    }
};

TEST_F(WaiterTest, ChoosesTheBestUnclaimedStation) {
    BeginLevel();
    Cooker* three = AddCooker("Burger", {-5, 0, 0});
    Cooker* five = AddCooker("Burger", {5, 0, 0});
    Table* t = AddTable("Table0", {0, 0, 6});
    level->tables.emplace_back(t);
    FinishLevel();
    AddFloor({0, 0, 0}, 30);
    Frames(1);
    Fill(*three->cookedStack, "Burger", 3);
    Fill(*five->cookedStack, "Burger", 5);
    // A station is worth no more than the order still needs, so with four burgers wanted the stock
    // of 5 counts as 4 and the stock of 3 as 3.
    Want(*t, 4);
    Waiter* first = AddWaiter("W1", {0, 0, -3});
    Waiter* second = AddWaiter("W2", {1, 0, -3});
    Frames(1);

    first->GoToCooker();
    EXPECT_EQ(first->currCooker.Get(), static_cast<WaiterPickup*>(five)) << "min(5, 4) beats min(3, 4)";
    second->GoToCooker();
    EXPECT_EQ(second->currCooker.Get(), static_cast<WaiterPickup*>(three)) << "the better one is claimed";
    EXPECT_EQ(first->currFood, FoodRecord("Burger"));

    // Choosing again releases one's own claim first, and never takes the other's.
    for (int i = 0; i < 5; ++i) {
        first->GoToCooker();
        // Both waiters want the station with five burgers. If a waiter did not release its own
        // claim first, it would find its station taken by itself; if it ignored the other's claim,
        // both would end up at the same one.
        second->GoToCooker();
        EXPECT_NE(first->currCooker.Get(), second->currCooker.Get());
    }
    // After six choices each there are still just two claims, so old ones are removed and do not
    // pile up.
    EXPECT_EQ(Waiter::waiterTargetCookers.size(), 2u);
}

TEST_F(WaiterTest, ClaimsAreHeldByIdsThatOutliveTheirStation) {
    BeginLevel();
    Cooker* gone = AddCooker("Burger", {-5, 0, 0});
    Table* t = AddTable("Table0", {0, 0, 6});
    level->tables.emplace_back(t);
    FinishLevel();
    Frames(1);
    const uint64_t goneId = gone->GetInstanceId();
    // Puts a claim in the list without a waiter behind it, then destroys the station so that the
    // id is left over.
    Waiter::waiterTargetCookers.push_back(goneId);
    world->DestroyImmediate(&gone->sceneObject());

    world->BeginBatch();
    Cooker* fresh = AddCooker("Burger", {5, 0, 0});
    world->EndBatch();
    // Ids must not be reused. If the new station got the old id, the leftover claim would block it
    // for every waiter.
    EXPECT_NE(fresh->GetInstanceId(), goneId);
    Frames(1);
    Fill(*fresh->cookedStack, "Burger", 2);
    Want(*t, 2);
    Waiter* w = AddWaiter("W", {0, 0, -3});
    // The station was added after the level was finished, so it is handed to the waiter directly
    // as its one candidate.
    w->waiterPickups = {static_cast<WaiterPickup*>(fresh)};
    w->GoToCooker();
    EXPECT_EQ(w->currCooker.Get(), static_cast<WaiterPickup*>(fresh)) << "a destroyed station's claim matches nothing";
}

TEST_F(WaiterTest, DisabledWaiterGivesUpItsClaim) {
    BeginLevel();
    Cooker* cooker = AddCooker("Burger");
    Table* t = AddTable("Table0", {0, 0, 6});
    level->tables.emplace_back(t);
    FinishLevel();
    Frames(1);
    Fill(*cooker->cookedStack, "Burger", 2);
    Want(*t, 2);
    Waiter* w = AddWaiter("W", {0, 0, -3});
    w->GoToCooker();
    // Makes sure there is a claim to lose, as the final check would otherwise pass on a list that
    // was empty all along.
    ASSERT_EQ(Waiter::waiterTargetCookers.size(), 1u);
    // The waiter is switched off, not destroyed. Without the release its station would stay closed
    // to the others for as long as it is inactive.
    w->sceneObject().SetActive(false);
    EXPECT_TRUE(Waiter::waiterTargetCookers.empty());
}

TEST_F(WaiterTest, ServesATwoDishOrderEndToEnd) {
    AddFloor({0, 0, 0}, 30);
    BeginLevel();
    Cooker* cooker = AddCooker("Burger", {-6, 0, 0});
    AddPool(cooker->sceneObject(), cooker->cookedStack.Get(), ItemPool::PoolType::Source);
    Table* t = AddTable("Table0", {6, 0, 0});
    level->tables.emplace_back(t);
    // The table's pool gets its own trigger zone, so the delivery happens by the waiter walking
    // into it. The test itself makes no call that moves dishes or picks a target.
    t->tablePool->sceneObject().AddComponent<engine::BoxCollider>(engine::Vector3{4, 2, 4})->isTrigger = true;
    FinishLevel();
    Frames(1);
    Fill(*cooker->cookedStack, "Burger", 2);
    Want(*t, 2);
    Waiter* w = AddWaiter("W", {0, 0, -4});
    Stack* carried = w->player->stack.Get();

    Seconds(0.3f);
    EXPECT_EQ(w->targetType, Waiter::TargetType::Cooker);
    EXPECT_EQ(w->currCooker.Get(), static_cast<WaiterPickup*>(cooker));
    bool carriedBoth = false;
    // Steps one frame at a time, for at most 320 frames, and stops as soon as both dishes are
    // carried. A fixed wait could run past that moment, when the waiter has already begun to
    // unload.
    for (int i = 0; i < 32 * 10 && !carriedBoth; ++i) {
        Frames(1);
        carriedBoth = carried->Count() == 2;
    }
    ASSERT_TRUE(carriedBoth) << "picked both dishes up at the station";
    EXPECT_EQ(cooker->cookedStack->Count(), 0);

    bool served = false;
    for (int i = 0; i < 32 * 15 && !served; ++i) {
        Frames(1);
        // Both conditions matter: the order must be filled and the waiter's hands must be empty
        // before it can be expected to turn back to a station.
        served = t->HaveAllOrdersBeenFilled() && carried->Count() == 0;
    }
    ASSERT_TRUE(served) << "both dishes reached the table";
    EXPECT_EQ(w->targetType, Waiter::TargetType::Cooker) << "empty-handed, it heads back to a station";
}

TEST_F(WaiterTest, UnwantedDishesAreThrownAwayAfterThreeSecondsOnlyWhileOthersAreOrdered) {
    AddFloor({0, 0, 0}, 30);
    BeginLevel();
    AddCooker("Burger", {-6, 0, 0});
    AddCooker("Fries", {-6, 0, 6});
    Table* t = AddTable("Table0", {6, 0, 0});
    level->tables.emplace_back(t);
    FinishLevel();
    Frames(1);
    Waiter* w = AddWaiter("W", {0, 0, -4});
    Frames(1);
    Stack* carried = w->player->stack.Get();
    Fill(*carried, "Burger", 2);
    // The load was put on the stack by hand, so the waiter must also be told what it is carrying.
    w->currFood = FoodRecord("Burger");

    // Nothing ordered anywhere: it waits and keeps its load.
    w->GoToTable();
    // Five seconds is well past the three-second limit, which shows that the limit does not run
    // while no table wants anything.
    Seconds(5);
    EXPECT_TRUE(w->waitingForTable);
    EXPECT_EQ(carried->Count(), 2);

    // Only fries are wanted: after 3 s the burgers go.
    t->customers.emplace_back(StillGuest());
    t->SetIsOpen(false);
    t->UpdateOrder({{FoodRecord("Fries"), 2}});
    w->GoToTable();
    // The wait is split around the limit: at 2.5 s the burgers are still carried, and at 3.5 s
    // they are gone and the waiter is free to fetch again.
    Seconds(2.5f);
    EXPECT_EQ(carried->Count(), 2);
    Seconds(1.0f);
    EXPECT_EQ(carried->Count(), 0);
    EXPECT_EQ(w->targetType, Waiter::TargetType::Cooker);
}

TEST_F(WaiterTest, UpgradeLevelSetsSpeedAndCapacity) {
    BeginLevel();
    AddCooker("Burger");
    FinishLevel();
    Waiter* w = AddWaiter("W", {});
    w->upgradeSpeeds = {3, 4, 5};
    w->stackUpgradeSizes = {2, 3};
    // The first entry of each list applies: speed 3 and capacity 2. The lists may differ in
    // length, and the stack's numHigh has to follow its capacity.
    w->UpdateLevelNum();
    EXPECT_EQ(w->agent->speed, 3.0f);
    EXPECT_EQ(w->player->stack->maxNumItems, 2);
    EXPECT_EQ(w->player->stack->numHigh, 2);
}

}  // namespace
