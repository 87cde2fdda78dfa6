// One guest: waits in the crowd, walks to an assigned seat, eats what the table hands over, and walks out.
#pragma once

#include "dining/AnimationCurve.h"
#include "engine/content/TransformRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class Table;
class HumanoidAnimationControl;

namespace engine {
class NavMeshAgent;
class NavMeshObstacle;
class ParticleSystem;
class Rigidbody;
class SkinnedBody;
}  // namespace engine

class Customer : public engine::Component {
public:
    enum class State { Waiting = 0, Walking = 1, AtTable = 2, Leaving = 3, Eating = 4 };

    State state = State::Waiting;
    engine::Handle<engine::NavMeshAgent> agent;
    engine::Handle<Table> table;
    float eatTime = 3;
    float eatTimer = 0;
    engine::Handle<engine::SceneObject> currFood;
    engine::TransformRef lookAt;
    engine::Handle<HumanoidAnimationControl> humanoidAnimationControl;
    engine::Handle<engine::ParticleSystem> eatingParticles;
    engine::Handle<engine::Rigidbody> rb;
    engine::Vector3 startPos{};
    engine::Vector3 destPos{};
    AnimationCurve fatCurve;
    float endWeight = 0;

    Customer();

    // A seat the navigation cannot reach is taken at once (the guest is placed there), so a group is never kept
    // from ordering by one guest who has no way to the table.
    void AssignTable(Table* assigned, engine::Vector3 pos);
    void AtTable();
    void Feed(engine::SceneObject* food);
    void FinishEating();
    void Leave();
    void AddWeight();
    void SetFat();
    void StartEatAnim();
    void StopEatAnim();
    void RotateTowards(engine::Transform& target);
    void RotateTowardsLookAt();
    void LookAt(engine::Transform* target) { lookAt = target; }

    // The head bone of the body, or a point at head height above the guest when the body has none.
    engine::Vector3 HeadPosition() const;
    engine::SkinnedBody* Body() const;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Routine LeaveRoutine();
    engine::Routine SetFatRoutine();
    engine::NavMeshObstacle* Obstacle() const;
    engine::RoutineId fatRoutine_;
};
