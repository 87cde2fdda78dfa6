// The unloader's choices: which truck, which cooker, when to re-pick, and its per-level speed and capacity.
#include "kitchen/Unloader.h"

#include <algorithm>

#include "economy/Upgradable.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "flow/Level.h"
#include "items/Stack.h"
#include "kitchen/Cooker.h"
#include "kitchen/StationSupport.h"
#include "kitchen/Truck.h"
#include "player/Player.h"

// Sends a worker back and forth between the truck with the most dropped-off items and the active
// cooker with the fewest raw ones. Setup() collects the level's stations and the worker's own
// parts, and GoToTruck() or GoToCooker() sets the target and its type. OnUpdate() decides again
// only on arrival, from how many items the worker's stack holds. When no cooker is active, a
// single polling routine waits for one.
void Unloader::OnCreate() {
    // A copy of a live worker must not think the original's poll is its own.
    waitRoutine_ = {};
    RegisterInvoke("GoToTruck", &Unloader::GoToTruck);
}

void Unloader::OnStart() { Setup(); }

void Unloader::OnEnable() {
    Setup();
    // Hands stay off until the first destination is reached: the hire spot may lie in a station's zone.
    if (Player* p = player.Get()) p->canPickup = false;
    Invoke("GoToTruck", 0.25f);
}

int Unloader::PadLevel() const {
    const Upgradable* pad = upgradable.Get();
    return pad ? pad->GetUpgradeNum() : 0;
}

void Unloader::Setup() {
    agent = GetComponent<engine::NavMeshAgent>();
    player = GetComponent<Player>();
    upgradable = GetComponentInParent<Upgradable>();
    cookers.clear();
    trucks.clear();
    if (Level* level = Level::CurrentLevel.Get()) {
        cookers = level->cookers;
        trucks = level->trucks;
    }
    UpdateLevelNum();
}

void Unloader::UpdateLevelNum() {
    const int idx = PadLevel();
    // The clamp keeps the index inside the list: with 3 speeds, pad level 5 uses the third.
    if (engine::NavMeshAgent* a = agent.Get(); a && !upgradeSpeeds.empty())
        a->speed = upgradeSpeeds[static_cast<size_t>(std::clamp(idx, 0, static_cast<int>(upgradeSpeeds.size()) - 1))];
    Player* p = player.Get();
    Stack* stack = p ? p->stack.Get() : nullptr;
    if (stack && !stackUpgradeSizes.empty()) {
        const int size =
            stackUpgradeSizes[static_cast<size_t>(std::clamp(idx, 0, static_cast<int>(stackUpgradeSizes.size()) - 1))];
        stack->numHigh = size;
        stack->maxNumItems = size;
    }
    // Remembered even if no list applied, so OnUpdate() does not repeat this call until the pad's
    // level changes.
    lvlNum = idx;
}

void Unloader::UpdateTarget(engine::Vector3 p) {
    const engine::Vector3 next{p.x, 0, p.z};
    // The Player takes from every source it passes through, cooked trays included; an unloader carries raw goods
    // only, so its hands stay off on the way. Re-picking the spot it already stands on keeps them on, or an
    // unloader waiting at an empty truck would never get to pick up.
    if (next != target)
        if (Player* pl = player.Get()) pl->canPickup = false;
    target = next;
    if (engine::NavMeshAgent* a = agent.Get()) a->SetDestination(p);
}

void Unloader::GoToTruck() {
    targetType = TargetType::Truck;
    Truck* best = nullptr;
    int bestCount = 0;
    for (const auto& handle : trucks) {
        Truck* truck = handle.Get();
        if (!truck || !truck->sceneObject().activeInHierarchy()) continue;
        const Stack* dropOff = truck->unloadedRawStack.Get();
        const int count = dropOff ? dropOff->Count() : 0;
        // Strictly more, so the earlier truck wins a tie and empty drop-offs never win: counts 0,
        // 4, 4 pick the second truck.
        if (count > bestCount) {
            best = truck;
            bestCount = count;
        }
    }
    // With every drop-off empty the worker goes to the first listed truck and waits there.
    if (!best && !trucks.empty()) best = trucks.front().Get();
    // No truck at all: stand still; the frame's arrival check keeps asking.
    if (!best) return;
    engine::Transform* spot = best->unloaderTarget.Get();
    UpdateTarget(spot ? spot->position() : best->transform().position());
}

void Unloader::GoToCooker() {
    // Set before any cooker is found. If none is, the old target stays, so the worker still counts
    // as arrived and OnUpdate() can ask again.
    targetType = TargetType::Cooker;
    const int n = static_cast<int>(cookers.size());
    if (n == 0) {
        StartWaiting();
        return;
    }
    // The random start spreads workers over equally filled cookers, as the first one met wins a
    // tie. With counts 3, 5, 3, start 2 picks the last cooker and start 0 the first.
    const int start = engine::Random::Range(0, n);
    Cooker* best = nullptr;
    int bestCount = 100;
    bool anyActive = false;
    for (int i = 0; i < n; ++i) {
        Cooker* cooker = cookers[static_cast<size_t>((start + i) % n)].Get();
        if (!cooker || !cooker->IsActive()) continue;
        anyActive = true;
        const Stack* raw = cooker->rawStack.Get();
        const int count = raw ? raw->Count() : 0;
        if (count < bestCount) {
            best = cooker;
            bestCount = count;
        }
    }
    if (!anyActive) {
        StartWaiting();
        return;
    }
    // Reached only when each active cooker already holds 100 or more raw items, the starting value
    // of bestCount.
    if (!best) best = cookers.front().Get();
    if (!best) return;
    targetCooker = best;
    UpdateTarget(kitchen::ChildPosition(*best, "UnloaderTarget"));
}

void Unloader::StartWaiting() {
    // The frame's re-pick may ask again while a wait runs; one poll is enough.
    if (IsRoutineRunning(waitRoutine_)) return;
    waitRoutine_ = StartRoutine(WaitForActiveCooker());
}

engine::Routine Unloader::WaitForActiveCooker() {
    while (true) {
        co_await engine::WaitForSeconds(PollInterval);
        for (const auto& handle : cookers) {
            if (handle && handle->IsActive()) {
                // Cleared before GoToCooker(), because this routine is still running and
                // StartWaiting() would otherwise take it for a live poll and start no new one.
                waitRoutine_ = {};
                GoToCooker();
                co_return;
            }
        }
    }
}

void Unloader::OnUpdate() {
    const engine::Vector3 here = transform().position();
    Player* p = player.Get();
    const Stack* stack = p ? p->stack.Get() : nullptr;
    const bool full = stack && stack->IsFull();
    const int count = stack ? stack->Count() : 0;
    if (engine::Vector3::Distance(here, target) < ArriveDistance) {
        // Arrived: the only zone here is the one it came for (a truck's drop-off or a cooker's raw tray).
        if (p) p->canPickup = true;
        Cooker* cooker = targetCooker.Get();
        if (full && targetType == TargetType::Truck) {
            GoToCooker();
        } else if (targetType == TargetType::Cooker && count == 0) {
            GoToTruck();
            if (lvlNum != PadLevel()) UpdateLevelNum();
            return;
        } else if (targetType == TargetType::Truck && count == 0) {
            GoToTruck();
        } else if (cooker && targetType == TargetType::Cooker &&
                   ((cooker->rawStack && cooker->rawStack->IsFull()) || !cooker->IsActive())) {
            GoToCooker();
        } else {
            std::string line = std::string(targetType == TargetType::Cooker ? "Cooker" : "Truck") + " " +
                               std::to_string(count);
            if (cooker) {
                const bool rawFull = cooker->rawStack && cooker->rawStack->IsFull();
                line += std::string(" ") + (rawFull ? "True" : "False") + " " + (cooker->IsActive() ? "True" : "False");
            }
            // Standing at a station while items move repeats the same line every frame; say it once.
            if (line != lastLog_) engine::Log::Info(line);
            lastLog_ = line;
        }
    }
    if (lvlNum != PadLevel()) UpdateLevelNum();
}
