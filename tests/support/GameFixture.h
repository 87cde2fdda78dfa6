// The base of the game-object test fixtures: a scripted random source, a memory store, food and item templates,
// stacks, and stepping the world at a fixed dt.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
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

// The derived fixture makes `world` in its own SetUp, after this one's.
class GameFixture : public ::testing::Test {
protected:
    // A power of two, so countdowns of whole or quarter seconds reach 0 exactly instead of a rounding step late.
    static constexpr float Dt = 1.0f / 32.0f;

    void SetUp() override {
        random = new engine::ScriptedRandom();
        previousRandom = engine::Random::SetSource(std::unique_ptr<engine::RandomSource>(random));
    }
    void TearDown() override {
        world.reset();
        engine::Random::SetSource(std::move(previousRandom));
        Level::CurrentLevel.Reset();
        FoodManager::Instance.Reset();
    }

    // "Foods/<name>" is the record; "Items/<name>" the cooked item linked to it. With itemKnowsType the item's
    // own foodType is set too; otherwise it keeps the item default.
    void RegisterFood(const std::string& name, FoodType type, bool itemKnowsType = false) {
        world->RegisterTemplate("Foods/" + name, [type](engine::World&, engine::SceneObject& root) {
            root.AddComponent<Food>()->foodType = type;
            return engine::LoadResult{};
        });
        RegisterItem("Items/" + name, StackItem::ItemType::Cooked, "Foods/" + name,
                     itemKnowsType ? std::optional<FoodType>(type) : std::nullopt);
    }
    // An item template; `food` (a record path) links it to its food record when not empty.
    void RegisterItem(const std::string& path, StackItem::ItemType type, const std::string& food,
                      std::optional<FoodType> foodType = std::nullopt) {
        world->RegisterTemplate(path, [type, food, foodType](engine::World&, engine::SceneObject& root) {
            auto* item = root.AddComponent<StackItem>();
            item->itemType = type;
            if (foodType) item->foodType = *foodType;
            if (!food.empty()) root.AddComponent<FoodLinker>()->food.path = food;
            return engine::LoadResult{};
        });
    }

    Food* FoodRecord(const std::string& name) { return world->LoadTemplate("Foods/" + name)->GetComponent<Food>(); }

    StackItem* SpawnItem(const std::string& path) {
        engine::SceneObject* copy = world->Spawn(*world->LoadTemplate(path));
        return copy->GetComponent<StackItem>();
    }

    // A stack on its own child object; call inside a batch so the capacity is set before it is created.
    Stack* AddStack(engine::SceneObject& parent, const std::string& name, int capacity, engine::Vector3 local = {}) {
        engine::SceneObject* obj = world->CreateObject(name, &parent.transform());
        obj->transform().SetLocalPosition(local);
        auto* stack = obj->AddComponent<Stack>();
        stack->numHigh = capacity;
        stack->maxNumItems = capacity;
        return stack;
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
