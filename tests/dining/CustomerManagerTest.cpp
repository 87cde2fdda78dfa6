// The crowd and seating: start-up guests, group sizes, the first-table override, refills, the VIP's timing, and
// guests who have no way to their seat.
#include "dining/CustomerManager.h"
#include "tests/dining/DiningFixture.h"

namespace {

// Levels are built through Build in the test body, not in SetUp, because the number of tables and
// the presence of a VIP table differ from test to test.
class CustomerManagerTest : public DiningTest {
protected:
    // A floor of 40 x 40 around the origin, `tables` tables in a row at z = 8, the crowd at (0, 0, -8).
    void Build(int tables, bool vip = false) {
        // The floor is a root object outside the level, so destroying levelObj leaves it in place.
        AddFloor({0, 0, 0}, 40);
        BeginLevel();
        AddCooker("Burger", {-10, 0, 0});
        for (int i = 0; i < tables; ++i) {
            // Tables stand six units apart from x = -6: Table0 at -6, Table1 at 0.
            Table* t = AddTable("Table" + std::to_string(i), {-6.0f + 6.0f * static_cast<float>(i), 0, 8});
            level->tables.emplace_back(t);
        }
        if (vip) {
            TableVIP* t = AddTable<TableVIP>("VipTable", {10, 0, -2});
            // The VIP table goes into its own field and not into level->tables, which keeps it
            // apart from the ordinary tables.
            level->vipTable = t;
        }
        spawn = world->CreateObject("CustomerSpawn", &levelObj->transform());
        spawn->transform().SetPosition({0, 0, -8});
        level->customerSpawnPos = spawn;
        // The manager is not a child of the level either; a test that rebuilds has to destroy
        // both. FinishLevel comes last because it closes the batch BeginLevel opened.
        manager = world->CreateObject("CustomerManager")->AddComponent<CustomerManager>();
        manager->customerPrefabs.push_back({"Guests/Guest"});
        manager->vipCustomerPrefabs.push_back({"Guests/Guest"});
        FinishLevel();
    }
    // The lookup is by name and its result is used unchecked, so the table must exist: "Table"
    // plus an index below the count given to Build.
    int Seated(const std::string& table) {
        return static_cast<int>(world->FindObject(table)->GetComponent<Table>()->customers.size());
    }

    engine::SceneObject* spawn = nullptr;
    CustomerManager* manager = nullptr;
};

TEST_F(CustomerManagerTest, ThreeWaitAtStartAndTheCrowdIsRefilled) {
    Build(1);
    world->Step(Dt);  // start: three guests
    // The seating of that same frame already took place; count what it did.
    const int seated = Seated("Table0");
    EXPECT_GE(seated, 1);
    EXPECT_LE(seated, 3);
    const int left = 3 - seated;
    const int waiting = static_cast<int>(manager->customers.size());
    // Seating 1 of 3 leaves 2 and no refill is due; seating 2 leaves 1, so 3 or 4 should wait
    // afterwards.
    if (left <= 1) {
        EXPECT_GE(waiting - left, 2) << "two or three new guests once at most one is left";
        EXPECT_LE(waiting - left, 3);
    } else {
        EXPECT_EQ(waiting, left) << "no refill while more than one waits";
    }
    for (const auto& h : manager->customers) {
        const engine::Vector3 p = h->transform().position();
        EXPECT_LE(std::abs(p.x), 3.0f);
        EXPECT_LE(std::abs(p.z + 8), 3.0f);
    }
}

TEST_F(CustomerManagerTest, FirstTableOverrideSeatsExactlyTheConfiguredGroup) {
    Build(1);
    // The override is set before the first Step, because that frame already seats the first table.
    level->overrideFirstTable = true;
    level->firstTableNumCustomer = 2;
    world->Step(Dt);
    EXPECT_EQ(Seated("Table0"), 2);
    EXPECT_FALSE(manager->isFirstCustomer);
    // One was left waiting, so the crowd was refilled by two or three.
    EXPECT_GE(manager->customers.size(), 3u);
    EXPECT_LE(manager->customers.size(), 4u);
}

TEST_F(CustomerManagerTest, GroupSizesFollowTheListForTheActiveTables) {
    // Group sizes are not scripted here, so eight builds are held to a range instead of one build
    // to an exact figure.
    for (int run = 0; run < 8; ++run) {
        Build(2);
        level->maxCustomerPerTableList = {1, 2};
        world->Step(Dt);
        for (const char* name : {"Table0", "Table1"}) {
            const int n = Seated(name);
            EXPECT_GE(n, 1) << name;
            EXPECT_LE(n, 2) << name;
        }
        // Tables are looked up by name, so the old Table0 must be gone before the next Build makes
        // another.
        world->DestroyImmediate(levelObj);
        world->DestroyImmediate(&manager->sceneObject());
    }
}

TEST_F(CustomerManagerTest, NoFreeTableMeansNoNewGuests) {
    Build(1);
    // The first frame does the start-up, the seating and the refill, so the count taken after it
    // is the baseline.
    Frames(1);
    const int before = manager->numCustomersSpawned;
    Frames(10);
    EXPECT_EQ(manager->numCustomersSpawned, before) << "the only table is taken";
}

TEST_F(CustomerManagerTest, DayLimitStopsOrdinaryGuests) {
    Build(1);
    // The limit is set before the first frame. Without it, seating two or three guests in that
    // frame would bring a refill and push the count past 3.
    manager->SetupForDay(0);
    world->Step(Dt);
    EXPECT_EQ(manager->numCustomersSpawned, 3) << "the three of the start are not limited";
}

TEST_F(CustomerManagerTest, GuestsWalkToTheirSeatsAndTheTableOrders) {
    Build(1);
    // From the crowd at (0, 0, -8) to the table at (-6, 0, 8) is about 17 units, which the guests
    // have eight seconds to cover.
    Seconds(8);
    Table* t = world->FindObject("Table0")->GetComponent<Table>();
    ASSERT_FALSE(t->customers.empty());
    EXPECT_TRUE(t->hasOrdered);
    for (const auto& h : t->customers) {
        EXPECT_EQ(h->state, Customer::State::AtTable);
        EXPECT_LT(engine::Vector3::Distance(h->transform().position(), h->destPos), 0.6f);
        EXPECT_FALSE(h->agent->enabled()) << "seated guests stand still";
    }
}

TEST_F(CustomerManagerTest, VipComesAfterItsTimeAndAgainOnlyAfterLeaving) {
    Build(1, true);
    world->Step(Dt);
    TableVIP* vip = static_cast<TableVIP*>(level->vipTable.Get());
    EXPECT_GE(manager->nextVIPTime, 15.0f);
    EXPECT_LE(manager->nextVIPTime, 16.0f + Dt);
    // nextVIPTime is a point in world time, not a countdown. The step already taken plus 1.9 s
    // stays short of 2.0, and a further 0.2 s passes it.
    manager->nextVIPTime = 2.0f;
    Seconds(1.9f);
    EXPECT_FALSE(manager->vipCustomer);
    Seconds(0.2f);
    Customer* guest = manager->vipCustomer.Get();
    ASSERT_NE(guest, nullptr);
    EXPECT_EQ(guest->table.Get(), vip);
    EXPECT_FALSE(vip->IsOpen());
    for (const auto& h : manager->customers) EXPECT_NE(h.Get(), guest) << "the VIP is not queued";

    guest->Leave();
    // The time is read before the step, since the next visit is drawn in the frame that notices
    // the departure.
    const float left = static_cast<float>(world->time().time);
    world->Step(Dt);
    EXPECT_GE(manager->nextVIPTime, left + 15.0f);
    EXPECT_LE(manager->nextVIPTime, left + 16.0f + Dt);
    // Leave was called on the guest directly, with no meal or payment, so the table is cleared by
    // hand before a second VIP is expected.
    vip->ClearTable();
    Seconds(7);
    EXPECT_FALSE(manager->vipCustomer) << "gone six seconds after leaving; the next waits for its time";
    manager->nextVIPTime = static_cast<float>(world->time().time);
    Frames(2);
    EXPECT_TRUE(manager->vipCustomer);
}

// A floor of its own that no path joins to the dining room.
TEST_F(CustomerManagerTest, AGuestWithNoWayDoesNotHoldUpTheOthers) {
    Build(0);
    // This floor spans x = 97 to 103 while the main one ends at 20, so the two cannot touch.
    AddFloor({100, 0, 0}, 6);
    // AddTable sets fields after adding the components, so a batch is held open around it as in
    // BeginLevel. It does not enter the table in level->tables.
    world->BeginBatch();
    Table* t = AddTable("Lone", {0, 0, 6});
    world->EndBatch();
    Frames(2);
    Customer* walker = SpawnGuest({0, 0, -4});
    Customer* stranded = SpawnGuest({100, 0, 0});
    Frames(2);
    engine::Log::Capture capture;
    random->PushInt(2);
    t->AddCustomers({walker, stranded});
    EXPECT_EQ(stranded->state, Customer::State::AtTable) << "seated where it was sent";
    EXPECT_EQ(walker->state, Customer::State::Walking);
    Seconds(6);
    EXPECT_EQ(walker->state, Customer::State::AtTable);
    ASSERT_TRUE(t->hasOrdered);
    // The total is taken before the first delivery, so the loop bound does not depend on what
    // deliveries do to the order map.
    const int dishes = Total(*t->orders);
    for (int i = 0; i < dishes; ++i) ASSERT_TRUE(t->tablePool->AddItem(SpawnItem("Burger")));
    // The wait ends as soon as the table has paid; the bound grows with the order, 288 frames for
    // two dishes.
    for (int i = 0; i < 32 * 3 * (dishes + 1) && !t->hasPayed; ++i) Frames(1);
    ASSERT_TRUE(t->hasPayed);
    EXPECT_EQ(walker->state, Customer::State::Leaving);
    EXPECT_EQ(stranded->state, Customer::State::Leaving);
}

}  // namespace
