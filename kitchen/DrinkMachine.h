// A drink machine: puts a filled cup on its stack every few seconds until the stack is full, with no input.
#pragma once

#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/content/TransformRef.h"
#include "engine/core/Component.h"
#include "kitchen/WaiterPickup.h"

class Stack;

class DrinkMachine : public engine::Component, public WaiterPickup {
public:
    int level = 0;
    engine::Handle<Stack> filledStack;
    engine::TemplateRef filledItemPrefab;
    float timeBetweenItems = 4;
    float timer = 0;
    std::string savePrefix;
    std::vector<int> filledStackLevelMax;
    engine::TransformRef startPos;

    // Nothing else follows from the level of a drink machine.
    void Upgrade() { ++level; }
    void Load();
    void SetStackSizes();
    void FillAndStackCup();

    int GetReadyItemsCount() const override;
    Food* GetFood() const override;
    bool IsActive() const override;
    // Cups on the stack are all the machine holds.
    int GetTotalItemsCount() const override { return GetReadyItemsCount(); }
    engine::Vector3 GetWaiterTarget() const override;

    void OnStart() override;
    void OnUpdate() override;
};
