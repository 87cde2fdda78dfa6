// A hired waiter: fetches the dishes that open orders need most from a station no other waiter has claimed, and
// carries them to a table that wants them. Its Player component does the actual pickups and drops.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Cooker;
class Food;
class GarbageCan;
class ITable;
class Player;
class Stack;
class Upgradable;
class WaiterPickup;

namespace engine {
class NavMeshAgent;
}

class Waiter : public engine::Component {
public:
    enum class TargetType { Table = 0, Cooker = 1 };

    // Stations claimed by some waiter, by instance id: ids are never reused, so the claim of a destroyed station
    // can never be mistaken for a new one. Shared by every waiter of the process; an id may appear more than once
    // when several waiters fall back to the same station.
    static inline std::vector<uint64_t> waiterTargetCookers;

    std::vector<engine::Handle<Cooker>> cookers;
    // The level's tables, then its drive-through windows.
    std::vector<engine::Handle<ITable>> tables;
    // The level's cookers, then its drink machines, active or not.
    std::vector<engine::Handle<WaiterPickup>> waiterPickups;
    engine::Vector3 target{-INFINITY, -INFINITY, -INFINITY};
    engine::Handle<Player> player;
    engine::Handle<engine::NavMeshAgent> agent;
    engine::Handle<ITable> targetTable;
    Food* currFood = nullptr;
    std::vector<int> stackUpgradeSizes;
    std::vector<float> upgradeSpeeds;
    TargetType targetType = TargetType::Cooker;
    engine::Vector3 waitPos{};
    int lvlNum = 0;
    engine::Handle<Upgradable> upgradable;
    std::vector<engine::Handle<GarbageCan>> garbageCans;
    engine::Handle<WaiterPickup> currCooker;
    bool waitingForTable = false;

    Waiter();

    void Setup();
    void UpdateLevelNum();
    void UpdateTarget(engine::Vector3 point);
    void GoToCooker();
    void GoToTable();
    ITable* FindMatchingTable();
    int GetMatchFoodOrderCount(ITable* table) const;
    std::map<Food*, int> GetFoodOrdersDict() const;
    std::vector<Food*> GetFoodOrders() const;
    int GetStackCurrFoodCount(Stack* stack) const;

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    // A waiter taken out of play gives up its claim, so other waiters may use that station.
    void OnDisable() override;

private:
    engine::Routine IGoToTable();
    void ReleaseClaim();
    // Horizontal distance to `target`, or 0 once the agent stands at its destination (a station's spot may lie
    // just off the walkable mesh).
    float DistanceToTarget() const;
    Stack* CarriedStack() const;
    engine::RoutineId goToTableRoutine_;
};
