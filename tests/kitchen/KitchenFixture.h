// A fresh world, memory store and scripted random source per kitchen test, with builders for item templates,
// food records, stacks and stations.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "flow/Level.h"
#include "items/Food.h"
#include "items/FoodLinker.h"
#include "items/FoodManager.h"
#include "items/Stack.h"
#include "items/StackItem.h"

class KitchenTest : public ::testing::Test {
protected:
    // A power of two, so countdowns of whole or quarter seconds reach 0 exactly instead of a rounding step late.
    static constexpr float Dt = 1.0f / 32.0f;

    void SetUp() override {
        random = new engine::ScriptedRandom();
        previousRandom = engine::Random::SetSource(std::unique_ptr<engine::RandomSource>(random));
        NewWorld();
    }
    void TearDown() override {
        world.reset();
        engine::Random::SetSource(std::move(previousRandom));
        Level::CurrentLevel.Reset();
        FoodManager::Instance.Reset();
    }

    // A restart: the scene is gone, the store stays.
    void NewWorld() {
        world.reset();
        world = std::make_unique<engine::World>();
        RegisterFood("Burger", FoodType::Burger);
        RegisterFood("Fries", FoodType::Fries);
        RegisterFood("Pizza", FoodType::Pizza);
        RegisterFood("Hotdog", FoodType::Hotdog);
        RegisterFood("Slushie", FoodType::Slushie);
        RegisterFood("CoffeeCup", FoodType::CoffeeCup);
        RegisterItem("Items/Raw", StackItem::ItemType::Raw, "");
    }

    // "Foods/<name>" is the record; "Items/<name>" the cooked item linked to it.
    void RegisterFood(const std::string& name, FoodType type) {
        world->RegisterTemplate("Foods/" + name, [type](engine::World&, engine::SceneObject& root) {
            root.AddComponent<Food>()->foodType = type;
            return engine::LoadResult{};
        });
        RegisterItem("Items/" + name, StackItem::ItemType::Cooked, "Foods/" + name);
    }
    void RegisterItem(const std::string& path, StackItem::ItemType type, const std::string& food) {
        world->RegisterTemplate(path, [type, food](engine::World&, engine::SceneObject& root) {
            auto* item = root.AddComponent<StackItem>();
            item->itemType = type;
            if (!food.empty()) root.AddComponent<FoodLinker>()->food.path = food;
            return engine::LoadResult{};
        });
    }

    Food* FoodRecord(const std::string& name) { return world->LoadTemplate("Foods/" + name)->GetComponent<Food>(); }

    // A stack on its own child object; call inside a batch so the capacity is set before it is created.
    Stack* AddStack(engine::SceneObject& parent, const std::string& name, int capacity, engine::Vector3 local = {}) {
        engine::SceneObject* obj = world->CreateObject(name, &parent.transform());
        obj->transform().SetLocalPosition(local);
        auto* stack = obj->AddComponent<Stack>();
        stack->numHigh = capacity;
        stack->maxNumItems = capacity;
        return stack;
    }

    StackItem* SpawnItem(const std::string& path) {
        engine::SceneObject* copy = world->Spawn(*world->LoadTemplate(path));
        return copy->GetComponent<StackItem>();
    }
    void Fill(Stack& stack, const std::string& path, int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(stack.AddItem(SpawnItem(path)));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(Dt);
    }
    void Seconds(float s) { world->Advance(s, Dt); }

    engine::Prefs::ScopedStore store;
    std::unique_ptr<engine::World> world;
    engine::ScriptedRandom* random = nullptr;
    std::unique_ptr<engine::RandomSource> previousRandom;
};
