// A fresh world, memory store and scripted random source per dining test, with builders for foods, a level with
// cookers and drink machines, tables with their pools, guests and coins.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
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
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/Level.h"
#include "items/Food.h"
#include "items/FoodLinker.h"
#include "items/FoodManager.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "kitchen/Cooker.h"
#include "kitchen/DrinkMachine.h"
#include "player/MainPlayer.h"

class DiningTest : public ::testing::Test {
protected:
    static constexpr float Dt = 1.0f / 32.0f;

    void SetUp() override {
        random = new engine::ScriptedRandom();
        previousRandom = engine::Random::SetSource(std::unique_ptr<engine::RandomSource>(random));
        world = std::make_unique<engine::World>();
        for (const char* name : {"Burger", "Fries", "Pizza", "Hotdog"}) RegisterFood(name, false);
        for (const char* name : {"Slushie", "CoffeeCup"}) RegisterFood(name, true);
        world->RegisterTemplate("Coins/Coin", [](engine::World&, engine::SceneObject& root) {
            root.AddComponent<Coin>();
            return engine::LoadResult{};
        });
        world->RegisterTemplate("Guests/Guest", [](engine::World&, engine::SceneObject& root) {
            root.AddComponent<engine::NavMeshAgent>();
            root.AddComponent<Customer>();
            return engine::LoadResult{};
        });
        Waiter::waiterTargetCookers.clear();
    }
    void TearDown() override {
        world.reset();
        engine::Random::SetSource(std::move(previousRandom));
        Level::CurrentLevel.Reset();
        FoodManager::Instance.Reset();
        MainPlayer::Instance.Reset();
        Waiter::waiterTargetCookers.clear();
    }

    static FoodType TypeOf(const std::string& name) {
        if (name == "Burger") return FoodType::Burger;
        if (name == "Fries") return FoodType::Fries;
        if (name == "Pizza") return FoodType::Pizza;
        if (name == "Hotdog") return FoodType::Hotdog;
        if (name == "Slushie") return FoodType::Slushie;
        return FoodType::CoffeeCup;
    }
    void RegisterFood(const std::string& name, bool) {
        const FoodType type = TypeOf(name);
        world->RegisterTemplate("Foods/" + name, [type](engine::World&, engine::SceneObject& root) {
            root.AddComponent<Food>()->foodType = type;
            return engine::LoadResult{};
        });
        world->RegisterTemplate("Items/" + name, [type, name](engine::World&, engine::SceneObject& root) {
            auto* item = root.AddComponent<StackItem>();
            item->itemType = StackItem::ItemType::Cooked;
            item->foodType = type;
            root.AddComponent<FoodLinker>()->food.path = "Foods/" + name;
            return engine::LoadResult{};
        });
    }
    Food* FoodRecord(const std::string& name) { return world->LoadTemplate("Foods/" + name)->GetComponent<Food>(); }
    StackItem* SpawnItem(const std::string& name) {
        return world->Spawn(*world->LoadTemplate("Items/" + name))->GetComponent<StackItem>();
    }

    // The level root; stations and tables are added under it inside a batch, then Finish() creates the manager.
    void BeginLevel() {
        world->BeginBatch();
        levelObj = world->CreateObject("Level");
        level = levelObj->AddComponent<Level>();
        kitchen = world->CreateObject("Kitchen", &levelObj->transform());
        level->cookerParents.emplace_back(kitchen);
        bar = world->CreateObject("Bar", &levelObj->transform());
        level->drinkMachinesParents.emplace_back(bar);
    }
    Stack* AddStack(engine::SceneObject& parent, const std::string& name, int capacity) {
        engine::SceneObject* obj = world->CreateObject(name, &parent.transform());
        auto* stack = obj->AddComponent<Stack>();
        stack->numHigh = capacity;
        stack->maxNumItems = capacity;
        return stack;
    }
    Cooker* AddCooker(const std::string& food, engine::Vector3 pos = {}) {
        engine::SceneObject* obj = world->CreateObject(food + "Cooker", &kitchen->transform());
        obj->transform().SetPosition(pos);
        auto* cooker = obj->AddComponent<Cooker>();
        cooker->cookedItemPrefab.path = "Items/" + food;
        cooker->rawStack = AddStack(*obj, "Raw", 5);
        cooker->cookedStack = AddStack(*obj, "Cooked", 10);
        cooker->cookedStackLevelMax = {10};
        world->CreateObject("WaiterTarget", &obj->transform());
        return cooker;
    }
    DrinkMachine* AddDrinkMachine(const std::string& drink) {
        engine::SceneObject* obj = world->CreateObject(drink + "Machine", &bar->transform());
        auto* machine = obj->AddComponent<DrinkMachine>();
        machine->filledItemPrefab.path = "Items/" + drink;
        machine->filledStack = AddStack(*obj, "Filled", 3);
        return machine;
    }
    template <class T = Table>
    T* AddTable(const std::string& name, engine::Vector3 pos = {}, int rows = 4) {
        engine::SceneObject* obj = world->CreateObject(name, &levelObj->transform());
        obj->transform().SetPosition(pos);
        auto* table = obj->AddComponent<T>();
        table->stack = AddStack(*obj, "Dishes", 20);
        auto* pool = world->CreateObject("Pool", &obj->transform())->AddComponent<TablePool>();
        pool->poolType = ItemPool::PoolType::Sink;
        pool->itemType = StackItem::ItemType::Cooked;
        pool->stack = table->stack;
        pool->table = static_cast<Table*>(table);
        table->tablePool = pool;
        table->coinPrefab.path = "Coins/Coin";
        table->customerPositioning = obj->template AddComponent<CustomerPositioningRoundTable>();
        engine::SceneObject* ui = world->CreateObject("Order", &obj->transform());
        table->uiRoot = ui;
        for (int i = 0; i < rows; ++i) {
            engine::SceneObject* row = world->CreateObject("Row" + std::to_string(i), &ui->transform());
            row->AddComponent<engine::Image>();
            row->AddComponent<engine::Text>();
            table->orderUIRows.emplace_back(row);
        }
        return table;
    }
    void FinishLevel() {
        foodManager = world->CreateObject("FoodManager")->AddComponent<FoodManager>();
        world->EndBatch();
    }

    // A main player whose own set-up never runs: the tests only need its shared fields.
    MainPlayer* AddMainPlayer() {
        engine::SceneObject* obj = world->CreateObject("MainPlayer");
        obj->SetActive(false);
        auto* player = obj->AddComponent<MainPlayer>();
        MainPlayer::Instance = player;
        return player;
    }
    // A walkable floor of size x size around `center`.
    void AddFloor(engine::Vector3 center, float size) {
        engine::SceneObject* obj = world->CreateObject("Floor");
        obj->transform().SetPosition(center);
        obj->AddComponent<engine::NavMeshSurface>()->size = engine::Vector2{size, size};
    }
    Customer* SpawnGuest(engine::Vector3 pos) {
        engine::SceneObject* obj = world->Spawn(*world->LoadTemplate("Guests/Guest"), pos, engine::Quaternion::identity());
        return obj->GetComponent<Customer>();
    }
    // A guest without navigation, standing where it is.
    Customer* StillGuest(const std::string& name = "Guest") {
        return world->CreateObject(name)->AddComponent<Customer>();
    }

    int Total(const Table::OrderMap& orders) const {
        int n = 0;
        for (const auto& [food, count] : orders) n += count;
        return n;
    }
    int CountOf(Table& table, const std::string& food) {
        auto it = table.orders->find(FoodRecord(food));
        return it == table.orders->end() ? 0 : it->second;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(Dt);
    }
    void Seconds(float s) { world->Advance(s, Dt); }

    engine::Prefs::ScopedStore store;
    std::unique_ptr<engine::World> world;
    engine::ScriptedRandom* random = nullptr;
    std::unique_ptr<engine::RandomSource> previousRandom;
    engine::SceneObject* levelObj = nullptr;
    engine::SceneObject* kitchen = nullptr;
    engine::SceneObject* bar = nullptr;
    Level* level = nullptr;
    FoodManager* foodManager = nullptr;
};
