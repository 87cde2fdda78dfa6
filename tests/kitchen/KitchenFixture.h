// A fresh world, memory store and scripted random source per kitchen test, with builders for item templates,
// food records, stacks and stations.
#pragma once

#include "tests/support/GameFixture.h"

class KitchenTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        NewWorld();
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

    void Fill(Stack& stack, const std::string& path, int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(stack.AddItem(SpawnItem(path)));
    }
};
