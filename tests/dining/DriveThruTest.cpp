// The drive-through: cars along the road, the order at the window, payment on the counter, reopening only once
// the pile is gone, a waiter serving the window, and the authoring faults that must not block the road.
#include "dining/CarCustomer.h"
#include "dining/DiningTypes.h"
#include "dining/DriveThru.h"
#include "dining/DriveThruPool.h"
#include "engine/content/Content.h"
#include "engine/nav/NavContent.h"
#include "engine/nav/PathFollower.h"
#include "engine/nav/SplinePath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "flow/CoinCount.h"
#include "items/ItemsTypes.h"
#include "player/Player.h"
#include "tests/dining/DiningFixture.h"

namespace {

// The template and the position checks share this speed. From the road's start to the window is 20
// units, so the drive takes 2.5 s.
constexpr float CarSpeed = 8.0f;

// Adds a car template, a road and a window to the dining fixture. Build gives a finished level in
// which no frame has run, so tests that call the window directly step once first.
class DriveThruTest : public DiningTest {
protected:
    void SetUp() override {
        DiningTest::SetUp();
        // Spawned cars must point at their own body and wheels.
        RegisterDiningTypes();
        world->RegisterTemplate("Cars/Car", [](engine::World& w, engine::SceneObject& root) {
            root.AddComponent<engine::PathFollower>()->followSpeed = CarSpeed;
            auto* car = root.AddComponent<CarCustomer>();
            engine::SceneObject* body = w.CreateObject("Body", &root.transform());
            // The body and wheels are objects inside the template, so a spawned car has to have
            // these references moved to its own copies.
            car->carBody = &body->transform();
            // The idle check further down relies on this value: half of 0.1 allows the body 0.05
            // up or down.
            car->shakeAmount = 0.1f;
            for (int i = 0; i < 2; ++i)
                car->wheels.emplace_back(&w.CreateObject("Wheel" + std::to_string(i), &body->transform())->transform());
            return engine::LoadResult{};
        });
    }
    void TearDown() override {
        // AddWallet sets this static by hand, so it must not carry over into the next test.
        CoinCount::Instance.Reset();
        DiningTest::TearDown();
    }

    // A straight 40 m road along x at z = 0 under the level; its middle is the origin.
    engine::SplinePath* AddRoad() {
        // The road hangs under the level and goes with it when a test destroys levelObj.
        auto* road = world->CreateObject("Road", &levelObj->transform())->AddComponent<engine::SplinePath>();
        road->mode = engine::SplinePath::Mode::Polyline;
        road->points = {{-20, 0, 0}, {20, 0, 0}};
        return road;
    }
    // Call between BeginLevel and FinishLevel; the window is listed among the level's drive-throughs.
    DriveThru* AddWindow(engine::Vector3 pos = {0, 0, 2}) {
        // At the default position the window is 2 units from the road, and the nearest point of
        // the road is the origin, where the car is expected to stop.
        engine::SceneObject* obj = world->CreateObject("DriveThru", &levelObj->transform());
        obj->transform().SetPosition(pos);
        auto* window = obj->AddComponent<DriveThru>();
        window->stack = AddStack(*obj, "Dishes", 30);
        engine::SceneObject* zone = world->CreateObject("Pool", &obj->transform());
        auto* pool = zone->AddComponent<DriveThruPool>();
        pool->poolType = ItemPool::PoolType::Sink;
        pool->itemType = StackItem::ItemType::Cooked;
        // The pool fills the same stack the window clears on payment, so the dishes delivered are
        // the ones that leave with the car.
        pool->stack = window->stack;
        // The zone is a trigger so that a waiter can stand in it; it is the larger counterpart of
        // the one put at the cooker in the waiter test.
        zone->AddComponent<engine::BoxCollider>(engine::Vector3{4, 2, 4})->isTrigger = true;
        window->tablePool = pool;
        window->coinPrefab.path = "Coins/Coin";
        window->carPrefabs = {engine::TemplateRef{"Cars/Car"}};
        window->splineComputer = AddRoad();
        // The panes start at local zero, so their local x later reads directly as how far they
        // have slid.
        window->leftWindow = &world->CreateObject("LeftPane", &obj->transform())->transform();
        window->rightWindow = &world->CreateObject("RightPane", &obj->transform())->transform();
        engine::SceneObject* ui = world->CreateObject("Order", &obj->transform());
        window->uiRoot = ui;
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject* row = world->CreateObject("Row" + std::to_string(i), &ui->transform());
            row->AddComponent<engine::Image>();
            row->AddComponent<engine::Text>();
            window->orderUIRows.emplace_back(row);
        }
        // The level lists the scene object, not the component; the waiter test checks that a
        // window entered here reaches the waiter.
        level->driveThrus.emplace_back(obj);
        return window;
    }
    DriveThru* Build(std::vector<std::string> foods, std::vector<std::string> drinks, engine::Vector3 at = {0, 0, 2}) {
        BeginLevel();
        for (const auto& f : foods) AddCooker(f);
        for (const auto& d : drinks) AddDrinkMachine(d);
        DriveThru* window = AddWindow(at);
        FinishLevel();
        return window;
    }
    CoinCount* AddWallet() {
        auto* wallet = world->CreateObject("Coins")->AddComponent<CoinCount>();
        CoinCount::Instance = wallet;
        return wallet;
    }
    // This declaration hides the fixture's CountOf for tables, so within this class the plain name
    // accepts a window.
    int CountOf(DriveThru& w, const std::string& food) {
        auto it = w.orders->find(FoodRecord(food));
        return it == w.orders->end() ? 0 : it->second;
    }
    // Searches the whole world. Cars are not removed along with the level, which is why tests that
    // rebuild destroy them separately.
    std::vector<CarCustomer*> Cars() { return world->FindAll<CarCustomer>(); }
    // Steps until `done` holds or `seconds` have passed; answers whether it held.
    template <class F>
    bool StepUntil(F done, float seconds) {
        // The condition is tested before each frame and once more at the end, so nothing is
        // stepped if it already holds, and a success on the last frame still counts.
        for (int i = 0; i < static_cast<int>(seconds / Dt) && !done(); ++i) Frames(1);
        return done();
    }
};

TEST_F(DriveThruTest, CarOrdersIsServedPaysAndTheNextComesOnlyAfterTheLastCoin) {
    DriveThru* window = Build({"Burger"}, {});
    AddMainPlayer();
    CoinCount* wallet = AddWallet();
    // The draws are scripted in the order they are used, from the spawn through the order to the
    // payment. An extra or dropped draw in the window's code would shift the values after it.
    random->PushInt(0);       // the only car template
    random->PushFloat(2.0f);  // the wait before the car after this one
    random->PushInt(4);       // 4 dishes
    // One pick per dish; index 0 is the burger, the sole food here.
    for (int i = 0; i < 4; ++i) random->PushInt(0);
    random->PushFloat(2.5f);  // 4 x 2.5 = 10 coins

    Frames(1);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_FALSE(window->uiRoot->activeSelf()) << "the display stays hidden until a car orders";
    // The two waits add up to 0.40625 s, just past 0.4, while the first alone stays below it even
    // with the frame already run.
    Seconds(0.34375f);
    EXPECT_TRUE(Cars().empty()) << "no car before 0.4 s";
    Seconds(0.0625f);
    ASSERT_EQ(Cars().size(), 1u) << "the first car comes 0.4 s after the level starts";
    CarCustomer* car = Cars()[0];
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(window->currCustomer.Get(), car);
    EXPECT_EQ(car->state, CarCustomer::State::DrivingToWindow);
    // The car may already have moved for one frame, hence the offset of one step from the road's
    // start at -20.
    EXPECT_NEAR(car->transform().position().x, -20 + CarSpeed * Dt, 0.3f) << "it starts at the road's start";
    ASSERT_NE(car->carBody.Get(), nullptr);
    EXPECT_EQ(car->carBody->parent(), &car->transform())
        << "the spawned car shakes its own body, not the template's";

    Frames(2);
    // The turn is compared across a single frame, and just for being different, so the test does
    // not depend on the wheel size.
    const engine::Quaternion wheelTurn = car->wheels[0]->localRotation();
    Frames(1);
    EXPECT_NE(car->wheels[0]->localRotation(), wheelTurn) << "wheels turn while driving";

    // With the window 2 units off the road, a distance of 5 is reached at x = -4.58, since 4.58
    // squared plus 2 squared is about 25. The car orders there, well before its stop at 0.
    ASSERT_TRUE(StepUntil([&] { return window->hasOrdered; }, 3.0f));
    const float distance = engine::Vector3::Distance(car->transform().position(), window->transform().position());
    EXPECT_LT(distance, DriveThru::OrderDistance);
    EXPECT_GT(distance, DriveThru::OrderDistance - 0.5f) << "it orders as soon as it is within 5 units";
    EXPECT_EQ(car->state, CarCustomer::State::DrivingToWindow) << "ordering does not stop the car";
    EXPECT_EQ(window->numFoodOrdered, 4);
    EXPECT_EQ(CountOf(*window, "Burger"), 4);
    EXPECT_TRUE(window->uiRoot->activeSelf());
    EXPECT_EQ(window->countTexts[0]->text, "4");
    // The pointers are compared, not the contents: both sides must hold one map, or a delivery
    // would not show in the window's count.
    EXPECT_EQ(window->tablePool->orders.get(), window->orders.get()) << "the pool counts down the window's map";

    // The remaining 4.6 units take about 0.6 s at 8 units per second, which leaves time for the
    // panes to finish sliding.
    Seconds(1.0f);
    EXPECT_EQ(car->state, CarCustomer::State::AtWindow);
    EXPECT_NEAR(car->transform().position().x, 0, CarSpeed * Dt + 0.01f) << "it stops by the window";
    EXPECT_NEAR(window->leftWindow->localPosition().x, -0.7f, 1e-4f) << "the panes slide open";
    EXPECT_NEAR(window->rightWindow->localPosition().x, 0.7f, 1e-4f);
    EXPECT_LE(std::abs(car->carBody->localPosition().y), 0.5f * 0.1f + 1e-5f) << "idling shakes at half strength";

    TablePool* pool = window->tablePool.Get();
    EXPECT_FALSE(pool->AddItem(SpawnItem("Fries"))) << "not ordered";
    // Three of four are delivered, so the display must read 1 and a further frame must not bring
    // payment.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(pool->AddItem(SpawnItem("Burger")));
    EXPECT_EQ(window->countTexts[0]->text, "1") << "the window redraws on every dish it takes";
    Frames(1);
    EXPECT_FALSE(window->hasPayed);
    ASSERT_TRUE(pool->AddItem(SpawnItem("Burger")));
    // The fifth burger is offered before the next frame, so it is the used-up order that turns it
    // down, not the car having left.
    EXPECT_FALSE(pool->AddItem(SpawnItem("Burger"))) << "the order is complete";
    Frames(1);

    ASSERT_TRUE(window->hasPayed);
    EXPECT_FALSE(window->uiRoot->activeSelf());
    EXPECT_EQ(window->currCustomer.Get(), nullptr);
    EXPECT_TRUE(window->orders->empty());
    EXPECT_EQ(window->stack->Count(), 0) << "the dishes went with the car";
    EXPECT_EQ(car->state, CarCustomer::State::DrivingAway);
    ASSERT_EQ(window->coinsSpawned, 10);
    // These raw pointers are used again seconds later. That holds because no magnet is active and
    // the test itself collects the coins.
    std::vector<Coin*> coins = world->FindAll<Coin>();
    ASSERT_EQ(coins.size(), 10u);

    // The car drives off and is gone; the wait drawn at its spawn has long passed, yet no car comes.
    Seconds(4.0f);
    // Four seconds at 8 units per second make 32 units, more than the 20 of road left beyond the
    // window, and also exceed the 2 s wait.
    EXPECT_TRUE(Cars().empty());
    EXPECT_FALSE(window->IsOpen());
    // Nine of ten go first, so that the window's staying shut can be put down to the single coin
    // left.
    for (int i = 0; i < 9; ++i) coins[static_cast<size_t>(i)]->Collect(true);
    Seconds(3.0f);
    EXPECT_TRUE(Cars().empty()) << "one coin still lies on the counter";
    EXPECT_FALSE(window->IsOpen());
    coins[9]->Collect(true);
    // No frame runs between collecting the coin and this check, so the reopening has to happen
    // inside the Collect call.
    EXPECT_TRUE(window->IsOpen());
    EXPECT_FALSE(window->hasOrdered);
    EXPECT_FALSE(window->hasPayed);

    Seconds(0.5f);
    EXPECT_NEAR(window->leftWindow->localPosition().x, 0, 1e-4f) << "the panes close";
    EXPECT_EQ(world->FindObject("CoinGroup"), nullptr) << "the empty pile goes with the last coin";
    // The 2 s count from the reopening: 0.5 + 1.4 = 1.9 s is still too early, and the 0.2 s below
    // bring it to 2.1.
    Seconds(1.4f);
    EXPECT_TRUE(Cars().empty()) << "the next car waits the 2 s drawn at the previous spawn";
    EXPECT_EQ(wallet->Count(), 10) << "the coin multiplier was not applied to the pile";
    Seconds(0.2f);
    EXPECT_EQ(Cars().size(), 1u);
}

TEST_F(DriveThruTest, DrinksAndTheDishLimit) {
    struct Case {
        std::vector<std::string> foods;
        // The number of picks equals the first value: {4, 0, 0, 0, 0, 1, ...} is four dishes, four
        // picks of index 0, then d0 = 1.
        std::vector<int> ints;  // dishes, then dish picks, d0, then each fresh drink
        // Drawn as a fraction and rounded to the nearest whole number, a half going to the even
        // one; each round adds two drinks. So 0.5 gives none, 1.2 gives two, and both 1.5 and 2.49
        // give four.
        float rounds;
        int burgers, fries, slushies, coffees;
    };
    // Drink index 0 is Slushie and 1 is CoffeeCup, following the list passed to Build. In the
    // fourth case the fresh draws 1, 0, 1, 1 make one slushie and three coffees. In the last,
    // picks 0, 1, 1, 0, 1 make two burgers and three fries, and d0 = 1 turns all four drinks into
    // coffee.
    const std::vector<Case> cases = {
        // One dish kind: 0, 2 or 4 drinks, each drawn separately.
        {{"Burger"}, {4, 0, 0, 0, 0, 0}, 0.49f, 4, 0, 0, 0},
        {{"Burger"}, {4, 0, 0, 0, 0, 0}, 0.5f, 4, 0, 0, 0},
        {{"Burger"}, {4, 0, 0, 0, 0, 0, 1, 0}, 1.2f, 4, 0, 1, 1},
        {{"Burger"}, {4, 0, 0, 0, 0, 1, 1, 0, 1, 1}, 2.49f, 4, 0, 1, 3},
        // Two dish kinds at most with drinks (Pizza is never drawn); every drink is the pre-drawn one.
        {{"Burger", "Fries", "Pizza"}, {5, 0, 1, 1, 0, 1, 1}, 1.5f, 2, 3, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.foods.size() << " foods, rounds " << c.rounds);
        DriveThru* window = Build(c.foods, {"Slushie", "CoffeeCup"});
        // The frame runs before anything is pushed, so start-up cannot use up scripted values. One
        // frame is also too short for the first car, and Order is called without one.
        Frames(1);
        for (int v : c.ints) random->PushInt(v);
        random->PushFloat(c.rounds);
        window->Order();
        EXPECT_EQ(window->numFoodOrdered, c.burgers + c.fries) << "drinks are not counted as dishes";
        EXPECT_EQ(CountOf(*window, "Burger"), c.burgers);
        EXPECT_EQ(CountOf(*window, "Fries"), c.fries);
        // With drinks on the menu the dish kinds are cut to two, so the third food has to stay at
        // zero.
        EXPECT_EQ(CountOf(*window, "Pizza"), 0);
        EXPECT_EQ(CountOf(*window, "Slushie"), c.slushies);
        EXPECT_EQ(CountOf(*window, "CoffeeCup"), c.coffees);
        // The level goes before the next case, which builds its own window with another menu.
        world->DestroyImmediate(levelObj);
    }
}

TEST_F(DriveThruTest, OrderSizesRunFromFourToFourteen) {
    DriveThru* window = Build({"Burger"}, {});
    Frames(1);
    // Both ends and a value beyond each are tried: 0 is raised to 4 and 15 is lowered to 14, while
    // 4 and 14 pass unchanged.
    for (auto [pushed, expected] : {std::pair{0, 4}, std::pair{4, 4}, std::pair{14, 14}, std::pair{15, 14}}) {
        random->PushInt(pushed);
        EXPECT_EQ(window->GetNumOrders(), expected);
    }
    EXPECT_EQ(window->totalNumOrders, 0) << "kept, not counted";
}

TEST_F(DriveThruTest, PaymentIsTheBaseOnlyWhateverTheMultiplier) {
    struct Case {
        float draw;
        int multiplier;
        int coins;
    };
    // Coins are dishes times the draw: 4 x 2.75 = 11 and 4 x 3.0 = 12. The last case repeats the
    // first with a multiplier of 2 and must still give 10.
    for (Case c : {Case{2.5f, 1, 10}, Case{3.0f, 1, 12}, Case{2.75f, 1, 11}, Case{2.5f, 2, 10}}) {
        SCOPED_TRACE(testing::Message() << c.draw << " x" << c.multiplier);
        DriveThru* window = Build({"Burger"}, {});
        MainPlayer* player = AddMainPlayer();
        player->coinMultiplier = c.multiplier;
        Frames(1);
        // The state a served order would leave is set by hand, so Pay can be tested without a car,
        // a menu or deliveries.
        window->SetIsOpen(false);
        window->hasOrdered = true;
        window->numFoodOrdered = 4;
        random->PushFloat(c.draw);
        window->Pay();
        EXPECT_EQ(window->coinsSpawned, c.coins) << "4 dishes pay 10 to 12 coins, no tip";
        std::vector<Coin*> coins = world->FindAll<Coin>();
        ASSERT_EQ(static_cast<int>(coins.size()), c.coins);
        // The pile is reached through a coin, which also shows that the coins know their group.
        CoinGroup* pile = coins[0]->coinGroup.Get();
        ASSERT_NE(pile, nullptr);
        EXPECT_EQ(pile->sceneObject().name(), "CoinGroup");
        EXPECT_FALSE(pile->destroyAfterCollect);
        EXPECT_FALSE(pile->rewardedMultiplier);
        // AllCoinGroups is a static list; being absent from it keeps the pile out of anything that
        // walks that list.
        for (const auto& h : CoinGroup::AllCoinGroups) EXPECT_NE(h.Get(), pile) << "not for the magnet's sweep";
        float highest = 0;
        for (Coin* coin : coins) {
            // The cast gives the address of the ITable part. The window has more than one
            // interface, so comparing pointers needs both sides as the same base type.
            EXPECT_EQ(coin->table.Get(), static_cast<ITable*>(window));
            EXPECT_EQ(coin->value, 1);
            highest = std::max(highest, coin->transform().position().y);
        }
        // The first coin lies at 0.5 and each further one 0.3 higher, so ten coins reach 0.5 + 0.3
        // x 9 = 3.2 and twelve reach 3.8.
        EXPECT_NEAR(highest, 0.5f + 0.3f * static_cast<float>(c.coins - 1), 1e-4f) << "stacked on the counter";
        world->DestroyImmediate(levelObj);
        // Coins, pile and player are not part of the level. Left behind, the old coins would be
        // counted by FindAll in the next case.
        for (Coin* coin : world->FindAll<Coin>()) world->DestroyImmediate(&coin->sceneObject());
        world->DestroyImmediate(world->FindObject("CoinGroup"));
        world->DestroyImmediate(&player->sceneObject());
    }
}

TEST_F(DriveThruTest, TheMagnetClearsTheCounterWithinASecond) {
    DriveThru* window = Build({"Burger"}, {});
    // Just the flag matters here; the test calls no Collect, so any coin that goes is taken by the
    // magnet.
    AddMainPlayer()->magnetActive = true;
    CoinCount* wallet = AddWallet();
    Frames(1);
    window->SetIsOpen(false);
    window->hasOrdered = true;
    window->numFoodOrdered = 4;
    random->PushFloat(2.5f);
    window->Pay();
    Seconds(0.9f);
    EXPECT_FALSE(window->IsOpen());
    // The two waits bracket the sweep: still shut at 0.9 s, open by 1.1 s.
    Seconds(0.2f);
    EXPECT_TRUE(window->IsOpen());
    // The total is read later than the reopening, which leaves time for the collected coins to be
    // added to the wallet.
    Seconds(1.5f);
    EXPECT_EQ(wallet->Count(), 10);
}

TEST_F(DriveThruTest, AWaiterServesTheWindowLikeATable) {
    AddFloor({0, 0, 12}, 20);  // the restaurant, from z = 2 inwards; the road runs outside at z = 0
    BeginLevel();
    Cooker* cooker = AddCooker("Burger", {-5, 0, 10});
    // AddCooker makes no pickup zone, so the test adds one: a source pool on the cooked stack,
    // with a trigger the waiter can enter.
    engine::SceneObject* source = world->CreateObject("Zone", &cooker->sceneObject().transform());
    auto* sourcePool = source->AddComponent<ItemPool>();
    sourcePool->poolType = ItemPool::PoolType::Source;
    sourcePool->itemType = StackItem::ItemType::Cooked;
    sourcePool->stack = cooker->cookedStack;
    source->AddComponent<engine::BoxCollider>(engine::Vector3{3, 2, 3})->isTrigger = true;
    DriveThru* window = AddWindow({0, 0, 2});
    FinishLevel();
    Frames(1);
    // Four burgers match the order scripted below, so a full delivery leaves the cooker empty.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(cooker->cookedStack->AddItem(SpawnItem("Burger")));

    world->BeginBatch();
    engine::SceneObject* obj = world->CreateObject("Waiter");
    obj->transform().SetPosition({3, 0, 8});
    Stack* carried = AddStack(*obj, "Carried", 4);
    obj->AddComponent<Player>()->stack = carried;
    obj->AddComponent<engine::BoxCollider>(engine::Vector3{0.6f, 2, 0.6f});
    // Kinematic, so the waiter is moved by its agent and not by physics forces.
    obj->AddComponent<engine::Rigidbody>()->isKinematic = true;
    obj->AddComponent<engine::NavMeshAgent>();
    auto* waiter = obj->AddComponent<Waiter>();
    // One entry per list means a single upgrade level. Carrying four lets the waiter bring the
    // whole order in one trip.
    waiter->upgradeSpeeds = {4};
    waiter->stackUpgradeSizes = {4};
    world->EndBatch();
    // The waiter needs a frame to gather its payers before the list is checked.
    Frames(1);
    ASSERT_EQ(waiter->tables.size(), 1u);
    EXPECT_EQ(waiter->tables[0].Get(), static_cast<ITable*>(window)) << "the window is among the waiter's payers";

    // Pushed while the first car is still to come: the car template, the number of dishes, then
    // the four picks. The payment is left unscripted, so the coins are compared with coinsSpawned
    // at the end and not with a fixed number.
    random->PushInt(0);
    random->PushInt(4);
    for (int i = 0; i < 4; ++i) random->PushInt(0);
    ASSERT_TRUE(StepUntil([&] { return window->hasOrdered; }, 4.0f));
    ASSERT_TRUE(StepUntil([&] { return window->hasPayed; }, 20.0f)) << "the waiter brought all four burgers";
    EXPECT_EQ(carried->Count(), 0);
    EXPECT_EQ(cooker->cookedStack->Count(), 0);
    EXPECT_EQ(world->FindAll<Coin>().size(), static_cast<size_t>(window->coinsSpawned));
}

TEST_F(DriveThruTest, AuthoringFaultsDoNotBlockTheRoad) {
    engine::Log::Capture capture;
    {
        SCOPED_TRACE("a car taken away before it orders: the window opens for the next one");
        DriveThru* window = Build({"Burger"}, {});
        // Sets the wait before the following car to 1 s; the 1.1 s after the window reopens are
        // measured against it.
        random->PushFloat(1.0f);
        Seconds(0.5f);
        ASSERT_EQ(Cars().size(), 1u);
        world->Destroy(&Cars()[0]->sceneObject());
        // Destroy, unlike DestroyImmediate, may take effect later, so the frames let the car go
        // and the window notice it.
        Frames(2);
        EXPECT_TRUE(window->IsOpen());
        Seconds(1.1f);
        EXPECT_EQ(Cars().size(), 1u);
        world->DestroyImmediate(levelObj);
        for (CarCustomer* car : Cars()) world->DestroyImmediate(&car->sceneObject());
    }
    {
        SCOPED_TRACE("a window far from the road: the car orders once it has stopped");
        // At z = 8 the closest point of the road is 8 units away, beyond the order distance of 5,
        // so stopping is what has to trigger the order.
        DriveThru* window = Build({"Burger"}, {}, {0, 0, 8});
        Seconds(0.5f);
        ASSERT_EQ(Cars().size(), 1u);
        ASSERT_TRUE(StepUntil([&] { return Cars()[0]->state == CarCustomer::State::AtWindow; }, 4.0f));
        Frames(1);
        EXPECT_TRUE(window->hasOrdered);
        world->DestroyImmediate(levelObj);
        for (CarCustomer* car : Cars()) world->DestroyImmediate(&car->sceneObject());
    }
    {
        SCOPED_TRACE("nothing to order: the car waits at the window, told once");
        DriveThru* window = Build({}, {});
        Seconds(0.5f);
        ASSERT_EQ(Cars().size(), 1u);
        // Cleared while the car is still far up the road, so the count covers its attempts to
        // order near and at the window.
        capture.Clear();
        ASSERT_TRUE(StepUntil([&] { return Cars()[0]->state == CarCustomer::State::AtWindow; }, 4.0f));
        Seconds(1.0f);
        EXPECT_FALSE(window->hasOrdered);
        EXPECT_FALSE(window->IsOpen());
        EXPECT_EQ(capture.Count("no dish to order"), 1);
        world->DestroyImmediate(levelObj);
        for (CarCustomer* car : Cars()) world->DestroyImmediate(&car->sceneObject());
    }
    {
        SCOPED_TRACE("no coin template: paid, and open again at once");
        DriveThru* window = Build({"Burger"}, {});
        // Without coins there is no last coin to reopen the window, so Pay must do it itself; the
        // check follows with no frame between.
        window->coinPrefab.path.clear();
        Frames(1);
        window->SetIsOpen(false);
        window->hasOrdered = true;
        window->numFoodOrdered = 4;
        window->Pay();
        EXPECT_TRUE(window->IsOpen());
        world->DestroyImmediate(levelObj);
    }
    {
        SCOPED_TRACE("no car template or no road: nothing comes, nothing breaks");
        DriveThru* window = Build({"Burger"}, {});
        window->carPrefabs.clear();
        // Well past the 0.4 s at which a car would otherwise have come.
        Seconds(1.0f);
        EXPECT_TRUE(Cars().empty());
        EXPECT_TRUE(window->IsOpen());
        // The template is put back before the road is taken away, so that the two cases are tested
        // one at a time.
        window->carPrefabs = {engine::TemplateRef{"Cars/Car"}};
        window->splineComputer = nullptr;
        Seconds(1.0f);
        EXPECT_TRUE(Cars().empty());
        world->DestroyImmediate(levelObj);
    }
    {
        SCOPED_TRACE("a spawned copy of a window counts down its own order");
        DriveThru* window = Build({"Burger"}, {});
        Frames(1);
        window->UpdateOrder({{FoodRecord("Burger"), 3}});
        // The order map is held through a pointer. A copy that took over the pointer would share
        // the map, and setting the twin to 1 would change the original's 3.
        engine::SceneObject* copy = world->Spawn(window->sceneObject());
        DriveThru* twin = copy->GetComponent<DriveThru>();
        twin->UpdateOrder({{FoodRecord("Burger"), 1}});
        EXPECT_EQ(CountOf(*window, "Burger"), 3);
    }
}

// The names a level file uses for a drive-through: the window with its pool, panes and road, and a car template.
const char* kCarTemplate = R"({"root": {"name": "Van", "components": [
    {"type": "PathFollower", "fields": {"followSpeed": 10}},
    {"type": "CarCustomer", "fields": {"carBody": "Van/Body", "wheels": ["Van/Body/WheelL", "Van/Body/WheelR"],
                                       "shakeAmount": 0.05}}],
  "children": [{"name": "Body", "children": [{"name": "WheelL"}, {"name": "WheelR"}]}]}})";

// References are written as paths of object names. The panes sit in slots at -0.4 and 0.4, so
// their own local x still starts at zero and the slide is measured from there.
const char* kScene = R"({"objects": [
  {"name": "Road", "components": [{"type": "SplinePath", "fields": {
      "points": [[-20, 0, 0], [20, 0, 0]], "mode": "Polyline"}}]},
  {"name": "DriveThru", "position": [0, 0, 2], "components": [{"type": "DriveThru", "fields": {
      "stack": "DriveThru/Dishes", "tablePool": "DriveThru/Pool", "uiRoot": "DriveThru/Order",
      "orderUIRows": ["DriveThru/Order/Row0", "DriveThru/Order/Row1", "DriveThru/Order/Row2"],
      "coinPrefab": "Coins/Coin", "splineComputer": "Road", "carPrefabs": ["Cars/Van"], "spawnTimer": 0.25,
      "leftWindow": "DriveThru/LeftSlot/Pane", "rightWindow": "DriveThru/RightSlot/Pane"}}],
   "children": [
     {"name": "Dishes", "components": [{"type": "Stack", "fields": {"numHigh": 6, "numRows": 2, "numCols": 2}}]},
     {"name": "Pool", "components": [
        {"type": "DriveThruPool", "fields": {"poolType": "Sink", "itemType": "Cooked", "stack": "DriveThru/Dishes"}},
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 2, 4]}}]},
     {"name": "LeftSlot", "position": [-0.4, 1, 0], "children": [{"name": "Pane"}]},
     {"name": "RightSlot", "position": [0.4, 1, 0], "children": [{"name": "Pane"}]},
     {"name": "Order", "children": [{"name": "Row0"}, {"name": "Row1"}, {"name": "Row2"}]}]}
]})";

TEST_F(DriveThruTest, AuthoredWindowAndCarLoadAndRun) {
    // The scene and car use components from navigation, physics and items; their type names must
    // be registered before the JSON is read. The dining types were registered in SetUp.
    engine::RegisterNavTypes();
    engine::RegisterPhysicsTypes();
    RegisterItemsTypes();
    engine::Log::Capture capture;  // no cooker here: the car waits at the window, and says so
    // The file is added under "Cars/Van.json" while the scene asks for "Cars/Van", without the
    // extension.
    ASSERT_TRUE(engine::Content::AddFiles(*world, {{"Cars/Van.json", kCarTemplate}}).ok);
    engine::LoadResult r = engine::Content::LoadSceneFromJson(*world, "Road", kScene);
    ASSERT_TRUE(r.ok) << r.error;
    Frames(1);

    auto* window = world->FindFirst<DriveThru>();
    ASSERT_NE(window, nullptr);
    // The authored 0.25 s replaces the default wait, and the one frame run so far has already been
    // taken off it.
    EXPECT_FLOAT_EQ(window->spawnTimer, 0.25f - Dt);
    ASSERT_NE(window->tablePool.Get(), nullptr);
    EXPECT_NE(dynamic_cast<DriveThruPool*>(window->tablePool.Get()), nullptr);
    // The scene does not name a listener, so the window must have set this link itself while
    // starting.
    EXPECT_EQ(window->tablePool->orderListener.Get(), static_cast<IOrderListener*>(window))
        << "the window listens to its own pool";
    EXPECT_EQ(window->tablePool->stack.Get(), window->stack.Get());
    // The capacity follows from the authored grid: 6 high x 2 rows x 2 columns = 24.
    EXPECT_EQ(window->stack->maxNumItems, 24);
    EXPECT_EQ(window->orderUIRows.size(), 3u);
    EXPECT_FALSE(window->uiRoot->activeSelf());
    ASSERT_NE(window->leftWindow.Get(), nullptr);

    Seconds(0.25f);
    std::vector<CarCustomer*> cars = Cars();
    ASSERT_EQ(cars.size(), 1u);
    CarCustomer* car = cars[0];
    EXPECT_EQ(car->sceneObject().name(), "Van(Clone)");
    EXPECT_FLOAT_EQ(car->shakeAmount, 0.05f);
    ASSERT_EQ(car->wheels.size(), 2u);
    // Wheels are checked against the car's own body, as references left on the template would
    // still be non-null.
    EXPECT_EQ(car->wheels[0]->parent(), car->carBody.Get());
    EXPECT_EQ(car->carBody->parent(), &car->transform()) << "the copy points at its own body";
    EXPECT_FLOAT_EQ(car->splineFollower->followSpeed, 10.0f);
    // The authored 10 units per second cover the 20 units to the window in 2 s, inside the 3 s
    // allowed.
    ASSERT_TRUE(StepUntil([&] { return car->state == CarCustomer::State::AtWindow; }, 3.0f));
    // The car stops on a frame boundary, so it may be off by one frame of travel.
    EXPECT_NEAR(car->transform().position().x, 0, 10 * Dt + 0.01f);
}

}  // namespace
