// Agent operations; the crowd work itself lives in NavSystem.
#include "engine/nav/NavMeshAgent.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"

namespace engine {

// Forwards agent commands to the world's NavSystem and answers queries mostly from the flags in
// rt_. SetDestination and Warp first refuse an agent that is not active and enabled, logging a
// warning and returning false. OnEnable hands NavSystem a raw pointer to the agent, and OnDisable
// or the destructor takes it back. Where FindSystem is used, a null result is handled and the call
// falls back to a neutral answer or does nothing.
bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isActiveAndEnabled()) {
        Log::Warning("NavMeshAgent on '" + sceneObject().name() + "': SetDestination on a disabled or inactive agent");
        return false;
    }
    return world().GetSystem<NavSystem>().AgentSetDestination(*this, target);
}

Vector3 NavMeshAgent::destination() const { return rt_->hasPath ? rt_->destination : transform().position(); }

float NavMeshAgent::remainingDistance() const {
    // Tested before hasPath: a failed request leaves no path, and the 0 returned below would read
    // as having arrived. With INFINITY, a check such as remainingDistance() < 0.5 stays false.
    if (rt_->failed) return INFINITY;
    if (!rt_->hasPath) return 0;
    auto* nav = world().FindSystem<NavSystem>();
    return nav ? nav->AgentRemainingDistance(*this) : 0;
}

Vector3 NavMeshAgent::velocity() const { return rt_->velocity; }
bool NavMeshAgent::hasPath() const { return rt_->hasPath; }
bool NavMeshAgent::hasArrived() const { return rt_->hasPath && rt_->arrived; }

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    // PathInvalid covers both a failed request and no destination at all; remainingDistance()
    // tells them apart, infinite for the first and 0 for the second.
    if (rt_->failed) return NavMeshPathStatus::PathInvalid;
    return rt_->hasPath ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::isOnNavMesh() const { return rt_->onMesh && rt_->crowdIndex >= 0; }

bool NavMeshAgent::Warp(Vector3 position) {
    if (!isActiveAndEnabled()) {
        Log::Warning("NavMeshAgent on '" + sceneObject().name() + "': Warp on a disabled or inactive agent");
        return false;
    }
    return world().GetSystem<NavSystem>().AgentWarp(*this, position);
}

// Clearing failed matters too, since remainingDistance() would otherwise stay infinite.
void NavMeshAgent::ResetPath() {
    if (auto* nav = world().FindSystem<NavSystem>())
        nav->AgentResetPath(*this);
    else
        rt_->hasPath = rt_->arrived = rt_->failed = false;
}

NavMeshPath NavMeshAgent::path() const {
    auto* nav = world().FindSystem<NavSystem>();
    if (!nav || !rt_->hasPath) return {};
    return nav->AgentPath(*this);
}

void NavMeshAgent::OnEnable() { world().GetSystem<NavSystem>().Register(this); }

void NavMeshAgent::OnDisable() {
    if (auto* nav = world().FindSystem<NavSystem>()) nav->Unregister(this);
}

NavMeshAgent::~NavMeshAgent() {
    // The flag is read first, so an unregistered agent is destroyed without calling world().
    if (rt_->registered)
        if (auto* nav = world().FindSystem<NavSystem>()) nav->Unregister(this);
}

}  // namespace engine
