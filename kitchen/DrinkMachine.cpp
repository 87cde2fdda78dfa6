// Cup filling on a timer that holds while the stack is full, and the saved cup count.
#include "kitchen/DrinkMachine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "items/FoodLinker.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "kitchen/StationSupport.h"

// Fills a stack with cups on a timer and stores the cup count in Prefs. At start it restores the
// saved cups, applies the level's stack maximum and starts a full countdown, so the first new cup
// takes a whole interval. Updates then count down, make a cup at zero and restart, while a full
// stack holds the timer at its start value.
void DrinkMachine::OnStart() {
    savePrefix = kitchen::StationSavePrefix(*this);
    if (kitchen::IsCurrentLevelRoot(*this)) Load();
    SetStackSizes();
    if (Stack* stack = filledStack.Get())
        if (StackItem* cup = kitchen::TemplateItem(world(), filledItemPrefab)) stack->itemHeight = cup->height;
    timer = timeBetweenItems;
}

void DrinkMachine::Load() {
    savePrefix = kitchen::StationSavePrefix(*this);
    const int count = engine::Prefs::GetInt(savePrefix + "filled", 0);
    // Restored like FillAndStackCup makes cups, but bounded by the stack and without storing: the key keeps its
    // value until the next cup is made.
    engine::Transform* start = startPos.Get();
    const engine::Vector3 at = start ? start->position() : transform().position();
    const std::string owner = "DrinkMachine " + name();
    if (const int cut = kitchen::RestoreItems(world(), filledItemPrefab, filledStack.Get(), count, at, owner))
        kitchen::LogCutRestore(owner, "filled " + std::to_string(count) + " (" + std::to_string(cut) + " over)");
}

// A level outside the table keeps the current maximum. A maximum of 0 makes the stack count as
// full even when empty, so the timer makes no cups.
void DrinkMachine::SetStackSizes() {
    Stack* stack = filledStack.Get();
    if (stack && level >= 0 && level < static_cast<int>(filledStackLevelMax.size()))
        stack->maxNumItems = filledStackLevelMax[static_cast<size_t>(level)];
}

void DrinkMachine::FillAndStackCup() {
    Stack* stack = filledStack.Get();
    engine::SceneObject* original = filledItemPrefab.Load(world());
    if (!stack || !original) {
        engine::Log::Error("DrinkMachine " + name() + ": " + (stack ? "no cup template" : "no filled stack"));
        return;
    }
    engine::Transform* start = startPos.Get();
    const engine::Vector3 at = start ? start->position() : transform().position();
    engine::SceneObject* cup = world().Spawn(*original, at, engine::Quaternion::identity());
    auto* item = cup->GetComponent<StackItem>();
    // A cup without a StackItem, or one the stack refuses, is destroyed at once so that it does
    // not stay behind at the start point.
    if (!item || !stack->AddItem(item)) world().Destroy(cup);
    engine::Prefs::SetInt(savePrefix + "filled", stack->Count());
}

void DrinkMachine::OnUpdate() {
    Stack* stack = filledStack.Get();
    if (!stack) return;
    if (stack->IsFull()) {
        // Once a cup is taken from a full stack, the next one takes a whole interval, 4 s by
        // default, instead of appearing at once.
        timer = timeBetweenItems;
        return;
    }
    if (timer <= 0) {
        FillAndStackCup();
        // Restarts even when no cup could be made, so a missing template logs an error once per
        // interval, not every frame.
        timer = timeBetweenItems;
    }
    timer = std::max(0.0f, timer - world().time().deltaTime);
}

int DrinkMachine::GetReadyItemsCount() const { return filledStack ? filledStack->Count() : 0; }

Food* DrinkMachine::GetFood() const { return FoodLinker::FoodOf(world(), filledItemPrefab); }

bool DrinkMachine::IsActive() const { return sceneObject().activeInHierarchy(); }

engine::Vector3 DrinkMachine::GetWaiterTarget() const { return kitchen::ChildPosition(*this, "WaiterTarget"); }
