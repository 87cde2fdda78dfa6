// A mouse that lives in a hole: it comes out to eat the dishes of a cooker, flees from the cook for a coin reward,
// and runs to the cheese trap while one is out.
#pragma once

#include <vector>

#include "engine/content/TransformRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class Cooker;
namespace engine {
class NavMeshAgent;
}

class Mouse : public engine::Component {
public:
    enum class MouseStat { Hiding = 0, LookingForFood = 1, RunningBack = 2, Eating = 3, Trapped = 4 };

    // What touching an active mouse pays.
    static constexpr int CoinReward = 3;

    // Short bursts of walking while on the way to food.
    bool realisticMouse = true;
    // Also the turning rate.
    float normalSpeed = 3;
    float runAwaySpeed = 6;
    float startDelay = 5;
    float lookForFoodCycle = 10;
    // Seconds per dish.
    float eatingSpeed = 1;
    // Radius against other agents while fleeing.
    float agentRadius = 5;
    engine::Vector2 startLookingForFoodRange{};
    engine::Handle<engine::SceneObject> mouseMesh;
    engine::Handle<engine::SceneObject> cheeseFX;
    engine::Handle<engine::SceneObject> mouseInteractionFX;
    engine::TransformRef holePosition;
    engine::Color tipsColor = engine::Color::white();

    // Every cooker of the current level, active or not.
    std::vector<engine::Handle<Cooker>> cookers;
    std::vector<engine::Handle<Cooker>> readyCookers;
    engine::Handle<Cooker> targetCooker;
    // Height kept at 0.
    engine::Vector3 target{-INFINITY, -INFINITY, -INFINITY};
    engine::Vector3 originalMouseRotation{};
    engine::Handle<engine::NavMeshAgent> agent;
    float agentOridinalRadius = 0;
    // Since the last dish was eaten.
    float elapsedTime = 0;
    MouseStat mouseStat = MouseStat::Hiding;

    void Setup();
    void Hide();
    void UnHide();
    // False when the agent finds no way there (it then stands where it is).
    bool UpdateTarget(engine::Vector3 p);
    void LookForFood();
    Cooker* getCooker();
    void RunBackToHole();
    void Trapped();
    engine::Routine Eating();
    engine::Routine realisticMouseMovement();

    // The agent stands at the end of a complete path.
    bool HasArrived() const;
    bool IsHidden() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void ArmFoodChecks(float firstDelay);
    // Ends the bursts of walking and lets the agent walk on.
    void StopBursts();
    engine::NavMeshAgent* Agent();
    engine::RoutineId bursts_{};
    bool warnedNoAgent_ = false;
    bool warnedCycle_ = false;
    bool warnedNoHole_ = false;
};
