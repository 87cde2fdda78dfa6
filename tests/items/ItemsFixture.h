// A fresh world per items test, with helpers that build stacks and items in code.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "flags/ABTestManager.h"
#include "items/BoosterFlags.h"
#include "items/ItemsTypes.h"
#include "items/SingleStack.h"
#include "items/Stack.h"
#include "items/StackItem.h"

class ItemsTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 30.0f;

    void SetUp() override {
        RegisterItemsTypes();
        BoosterFlags::infiniteStackEnabled = false;
        ABTestManager::ResetSwitches();
    }
    void TearDown() override {
        BoosterFlags::infiniteStackEnabled = false;
        ABTestManager::ResetSwitches();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    // Long enough for every slot move and collider switch-on to be over.
    void Settle() { Frame(6); }

    // A stack on its own object, laid out from a child "Base" on the layer "StackLayer".
    template <class S = Stack>
    S* MakeStack(int rows, int cols, int high, const std::string& name = "Stack") {
        world.BeginBatch();  // fields are in place before OnCreate, as a scene load does it
        engine::SceneObject* obj = world.CreateObject(name);
        engine::SceneObject* base = world.CreateObject("Base", &obj->transform());
        base->SetLayer("StackLayer");
        base->transform().SetLocalPosition({0, 1, 0});
        S* s = obj->AddComponent<S>();
        s->stackBase = &base->transform();
        s->numRows = rows;
        s->numCols = cols;
        s->numHigh = high;
        world.EndBatch();
        return s;
    }

    StackItem* MakeItem(StackItem::ItemType type, FoodType food = FoodType::Burger, const std::string& name = "Item",
                        float height = 0.65f) {
        engine::SceneObject* obj = world.CreateObject(name);
        obj->AddComponent<engine::BoxCollider>();
        StackItem* item = obj->AddComponent<StackItem>();
        item->itemType = type;
        item->foodType = food;
        item->height = height;
        return item;
    }

    static bool ColliderOn(const StackItem* item) { return item->GetComponent<engine::Collider>()->enabled(); }

    engine::World world;
};

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}
