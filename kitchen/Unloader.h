// A hired worker that carries raw goods from the fullest truck drop-off to the emptiest open cooker. It only
// chooses where to walk: its Player component moves the items in the trigger zones.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Cooker;
class Player;
class Truck;
class Upgradable;

namespace engine {
class NavMeshAgent;
}

class Unloader : public engine::Component {
public:
    enum class TargetType { Cooker = 0, Truck = 1 };

    engine::Handle<engine::NavMeshAgent> agent;
    // Height stored as 0; starts out of reach so the first frame never counts as arrived.
    engine::Vector3 target{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    engine::Handle<Player> player;
    std::vector<engine::Handle<Cooker>> cookers;
    std::vector<engine::Handle<Truck>> trucks;
    engine::Handle<Cooker> targetCooker;
    std::vector<int> stackUpgradeSizes;
    std::vector<float> upgradeSpeeds;
    engine::Handle<Upgradable> upgradable;
    TargetType targetType = TargetType::Truck;
    int lvlNum = 0;

    static constexpr float ArriveDistance = 0.25f;
    static constexpr float PollInterval = 0.25f;

    void Setup();
    void UpdateLevelNum();
    void UpdateTarget(engine::Vector3 p);
    void GoToTruck();
    void GoToCooker();
    engine::Routine WaitForActiveCooker();

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    int PadLevel() const;
    void StartWaiting();
    engine::RoutineId waitRoutine_;
    std::string lastLog_;
};
