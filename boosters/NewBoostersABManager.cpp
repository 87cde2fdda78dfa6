// Recording, enlarging and restoring capacities around an infinite-stack period.
#include "boosters/NewBoostersABManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "flow/Level.h"
#include "items/BoosterFlags.h"
#include "items/Stack.h"
#include "kitchen/Cooker.h"
#include "player/MainPlayer.h"
#include "player/Player.h"

namespace {
// Runs a timed period in which the cook's stack and the level's cookers get a huge capacity.
// Starting one records the cook's capacity and the cooker list, then a routine records and
// enlarges the cookers, waits for the end time and puts everything back. Upgrades made meanwhile
// are caught per frame for the cook and through a report for cookers, and replace the recorded
// values. The two cooker lists are matched by index, so they must keep the same order and length.
void SetCapacities(Cooker& c, int raw, int cooked) {
    if (Stack* s = c.rawStack.Get()) s->maxNumItems = raw;
    if (Stack* s = c.cookedStack.Get()) s->maxNumItems = cooked;
}
// A missing stack counts as 0. Capacities travel as floats, which hold whole numbers of this size
// exactly.
engine::Vector2 CapacitiesOf(const Cooker& c) {
    const Stack* raw = c.rawStack.Get();
    const Stack* cooked = c.cookedStack.Get();
    return {static_cast<float>(raw ? raw->maxNumItems : 0), static_cast<float>(cooked ? cooked->maxNumItems : 0)};
}
}  // namespace

void NewBoostersABManager::OnCreate() {
    Instance = this;
    if (Testing) EnableInfiniteStack(300);
}

void NewBoostersABManager::OnDestroy() {
    // The scene is going (or the service alone): nothing may stay enlarged, and labels must read counts again.
    if (infiniteStackEnabled) EndPeriod();
    // Clears the shared handle just when it still points here, so another instance that has taken
    // over stays reachable.
    if (Instance.Get() == this) Instance.Reset();
}

Stack* NewBoostersABManager::PlayerStack() const {
    if (Stack* s = playerStack.Get()) return s;
    if (MainPlayer* cook = MainPlayer::Instance.Get())
        if (Player* p = cook->player.Get()) return p->stack.Get();
    return nullptr;
}

void NewBoostersABManager::EnableInfiniteStack(float time) {
    // The end is an absolute time. With a period ending at 400, a call at 200 for 60 s gives 260
    // and changes nothing, while one for 300 s moves the end to 500.
    const double end = world().time().time + static_cast<double>(time);
    if (infiniteStackEnabled) {
        periodEnd_ = std::max(periodEnd_, end);
        return;
    }
    periodEnd_ = end;
    cookers.clear();
    if (Level* level = Level::CurrentLevel.Get()) cookers = level->GetCookers();
    Stack* stack = PlayerStack();
    // Has to be read before Period sets the enlarged capacity, or 1000 would be what comes back at
    // the end.
    normalStack_ = stack ? stack->maxNumItems : 0;
    StartRoutine(Period());
}

engine::Routine NewBoostersABManager::Period() {
    infiniteStackEnabled = true;
    BoosterFlags::infiniteStackEnabled = true;
    cookersOriginalMax.clear();
    for (const auto& h : cookers) {
        Cooker* c = h.Get();
        // A cooker that is gone still gets an entry, so that later indices keep pointing at the
        // right cooker.
        cookersOriginalMax.push_back(c ? CapacitiesOf(*c) : engine::Vector2{});
        if (c) SetCapacities(*c, InfiniteCapacity, InfiniteCapacity);
    }
    if (Stack* stack = PlayerStack()) stack->maxNumItems = InfiniteCapacity;
    // A lengthened period keeps waiting until its latest end (within the timers' own 10 us tolerance).
    while (periodEnd_ - world().time().time > 1e-5)
        co_await engine::WaitForSeconds(static_cast<float>(periodEnd_ - world().time().time));
    EndPeriod();
}

void NewBoostersABManager::EndPeriod() {
    if (Stack* stack = PlayerStack()) stack->maxNumItems = normalStack_;
    infiniteStackEnabled = false;
    BoosterFlags::infiniteStackEnabled = false;
    for (size_t i = 0; i < cookers.size() && i < cookersOriginalMax.size(); ++i)
        if (Cooker* c = cookers[i].Get())
            SetCapacities(*c, static_cast<int>(cookersOriginalMax[i].x), static_cast<int>(cookersOriginalMax[i].y));
}

void NewBoostersABManager::OnUpdate() {
    if (!infiniteStackEnabled) return;
    Stack* stack = PlayerStack();
    if (stack && stack->maxNumItems < InfiniteCapacity) {
        // A carry upgrade set the cook's new capacity: that is the one to give back at the end.
        normalStack_ = stack->maxNumItems;
        stack->maxNumItems = InfiniteCapacity;
    }
}

// Call it after the cooker has set its new level capacities, since they are read here as the ones
// to restore: a raw stack raised from 10 to 15 is recorded as 15 and then enlarged again. Cookers
// not listed at the period's start are ignored.
void NewBoostersABManager::ReportUpgrade(Cooker* cooker) {
    if (!cooker) return;
    auto it = std::find_if(cookers.begin(), cookers.end(), [cooker](const auto& h) { return h.Get() == cooker; });
    if (it == cookers.end()) return;
    const size_t i = static_cast<size_t>(it - cookers.begin());
    if (i < cookersOriginalMax.size()) cookersOriginalMax[i] = CapacitiesOf(*cooker);
    SetCapacities(*cooker, InfiniteCapacity, InfiniteCapacity);
}
