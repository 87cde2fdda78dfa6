// A fresh world, memory store and scripted random source per dining test, with builders for foods, a level with
// cookers and drink machines, tables with their pools, guests and coins.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dining/Customer.h"
#include "dining/CustomerPositioning.h"
#include "dining/Table.h"
#include "dining/TablePool.h"
#include "dining/TableVIP.h"
#include "dining/Waiter.h"
#include "economy/Coin.h"
#include "economy/CoinGroup.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kitchen/Cooker.h"
#include "kitchen/DrinkMachine.h"
#include "player/MainPlayer.h"
#include "tests/support/GameFixture.h"

// The builders depend on an order of calls: BeginLevel opens a batch and sets the parents that
// AddCooker, AddDrinkMachine and AddTable hang their objects under, and FinishLevel closes it. The
// returned pointers are borrowed from the world and end with their objects.
class DiningTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The world is replaced here, so foods and templates have to be registered after this line
        // to land in the one the test uses.
        world = std::make_unique<engine::World>();
        for (const auto& [name, type] : {std::pair{"Burger", FoodType::Burger}, std::pair{"Fries", FoodType::Fries},
                                         std::pair{"Pizza", FoodType::Pizza}, std::pair{"Hotdog", FoodType::Hotdog},
                                         std::pair{"Slushie", FoodType::Slushie},
                                         std::pair{"CoffeeCup", FoodType::CoffeeCup}})
            RegisterFood(name, type, true);
        world->RegisterTemplate("Coins/Coin", [](engine::World&, engine::SceneObject& root) {
            root.AddComponent<Coin>();
            return engine::LoadResult{};
        });
        // The agent is added ahead of Customer, so it is already on the object when the guest
        // component arrives.
        world->RegisterTemplate("Guests/Guest", [](engine::World&, engine::SceneObject& root) {
            root.AddComponent<engine::NavMeshAgent>();
            root.AddComponent<Customer>();
            return engine::LoadResult{};
        });
        // This list is static and outlives a test, so it is emptied on both sides of one.
        Waiter::waiterTargetCookers.clear();
    }
    void TearDown() override {
        // The base tears down first, so whatever that leaves in the statics is wiped by the lines
        // after it.
        GameFixture::TearDown();
        MainPlayer::Instance.Reset();
        Waiter::waiterTargetCookers.clear();
    }

    // By food name: "Burger" spawns "Items/Burger".
    StackItem* SpawnItem(const std::string& name) { return GameFixture::SpawnItem("Items/" + name); }

    // The level root; stations and tables are added under it inside a batch, then Finish() creates the manager.
    void BeginLevel() {
        // The batch stays open when this returns; the caller ends it through FinishLevel.
        world->BeginBatch();
        levelObj = world->CreateObject("Level");
        level = levelObj->AddComponent<Level>();
        kitchen = world->CreateObject("Kitchen", &levelObj->transform());
        level->cookerParents.emplace_back(kitchen);
        bar = world->CreateObject("Bar", &levelObj->transform());
        level->drinkMachinesParents.emplace_back(bar);
    }
    // The food name must be one registered in SetUp, because the item path is built from it:
    // "Burger" cooks "Items/Burger".
    Cooker* AddCooker(const std::string& food, engine::Vector3 pos = {}) {
        engine::SceneObject* obj = world->CreateObject(food + "Cooker", &kitchen->transform());
        obj->transform().SetPosition(pos);
        auto* cooker = obj->AddComponent<Cooker>();
        cooker->cookedItemPrefab.path = "Items/" + food;
        cooker->rawStack = AddStack(*obj, "Raw", 5);
        cooker->cookedStack = AddStack(*obj, "Cooked", 10);
        // A single level entry, equal to the capacity given to the cooked stack above.
        cooker->cookedStackLevelMax = {10};
        world->CreateObject("WaiterTarget", &obj->transform());
        return cooker;
    }
    // No position is set, so machines stand at the origin; they serve to put drinks on the menu.
    DrinkMachine* AddDrinkMachine(const std::string& drink) {
        engine::SceneObject* obj = world->CreateObject(drink + "Machine", &bar->transform());
        auto* machine = obj->AddComponent<DrinkMachine>();
        machine->filledItemPrefab.path = "Items/" + drink;
        machine->filledStack = AddStack(*obj, "Filled", 3);
        return machine;
    }
    // T must be Table or derive from it. The table is not entered in level->tables or
    // level->vipTable; callers do that when the level should know it.
    template <class T = Table>
    T* AddTable(const std::string& name, engine::Vector3 pos = {}, int rows = 4) {
        engine::SceneObject* obj = world->CreateObject(name, &levelObj->transform());
        obj->transform().SetPosition(pos);
        auto* table = obj->AddComponent<T>();
        table->stack = AddStack(*obj, "Dishes", 20);
        auto* pool = world->CreateObject("Pool", &obj->transform())->AddComponent<TablePool>();
        pool->poolType = ItemPool::PoolType::Sink;
        pool->itemType = StackItem::ItemType::Cooked;
        // Pool and table share one stack, so a dish accepted by the pool lies on the table, and
        // the two also point at each other.
        pool->stack = table->stack;
        pool->table = static_cast<Table*>(table);
        table->tablePool = pool;
        table->coinPrefab.path = "Coins/Coin";
        table->customerPositioning = obj->template AddComponent<CustomerPositioningRoundTable>();
        engine::SceneObject* ui = world->CreateObject("Order", &obj->transform());
        table->uiRoot = ui;
        for (int i = 0; i < rows; ++i) {
            engine::SceneObject* row = world->CreateObject("Row" + std::to_string(i), &ui->transform());
            // An order row carries both an image and a text on the same object.
            row->AddComponent<engine::Image>();
            row->AddComponent<engine::Text>();
            table->orderUIRows.emplace_back(row);
        }
        return table;
    }
    void FinishLevel() {
        // The food manager is created after the stations but inside the same batch, and
        // foodManager then points at the newest one.
        foodManager = world->CreateObject("FoodManager")->AddComponent<FoodManager>();
        world->EndBatch();
    }

    // A main player whose own set-up never runs: the tests only need its shared fields.
    MainPlayer* AddMainPlayer() {
        engine::SceneObject* obj = world->CreateObject("MainPlayer");
        // The object is switched off before the component is added; the other way round its set-up
        // could run. Instance is therefore assigned by hand.
        obj->SetActive(false);
        auto* player = obj->AddComponent<MainPlayer>();
        MainPlayer::Instance = player;
        return player;
    }
    // A walkable floor of size x size around `center`.
    void AddFloor(engine::Vector3 center, float size) {
        engine::SceneObject* obj = world->CreateObject("Floor");
        obj->transform().SetPosition(center);
        // The size is the full side: 40 around the origin reaches from -20 to 20.
        obj->AddComponent<engine::NavMeshSurface>()->size = engine::Vector2{size, size};
    }
    Customer* SpawnGuest(engine::Vector3 pos) {
        // The guest comes from the template and so has an agent; it needs a floor under it to
        // walk.
        engine::SceneObject* obj = world->Spawn(*world->LoadTemplate("Guests/Guest"), pos, engine::Quaternion::identity());
        return obj->GetComponent<Customer>();
    }
    // A guest without navigation, standing where it is.
    Customer* StillGuest(const std::string& name = "Guest") {
        return world->CreateObject(name)->AddComponent<Customer>();
    }

    int Total(const Table::OrderMap& orders) const {
        int n = 0;
        // Adds up portions, not kinds: two burgers and one fries give 3.
        for (const auto& [food, count] : orders) n += count;
        return n;
    }
    int CountOf(Table& table, const std::string& food) {
        // find is used because operator[] would insert an entry of zero for a food that was not
        // ordered.
        auto it = table.orders->find(FoodRecord(food));
        return it == table.orders->end() ? 0 : it->second;
    }

    // BeginLevel overwrites these pointers. After a test destroys levelObj they dangle until the
    // next BeginLevel.
    engine::SceneObject* levelObj = nullptr;
    engine::SceneObject* kitchen = nullptr;
    engine::SceneObject* bar = nullptr;
    Level* level = nullptr;
    FoodManager* foodManager = nullptr;
};
