// Placing and removing cheese traps, each for its own time.
#include "pests/CheeseTrapManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

void CheeseTrapManager::OnCreate() {
    // Mice ask for the trap in their first frame, so the manager is reachable before any start.
    if (Instance && Instance.Get() != this)
        engine::Log::Warning("CheeseTrapManager: a second manager replaces the first");
    Instance = this;
}

void CheeseTrapManager::OnStart() {
    Instance = this;
    if (Testing) StartRoutine(TestTrap());
}

void CheeseTrapManager::OnDisable() {
    // The trap routines stop with the object and would never clear the flag: the traps go now.
    for (auto& h : liveTraps_)
        if (engine::SceneObject* trap = h.Get()) world().Destroy(trap);
    liveTraps_.clear();
    trapsOut_ = 0;
    cheeseTrapAvailable = false;
}

void CheeseTrapManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

engine::Routine CheeseTrapManager::TestTrap() {
    co_await engine::WaitForSeconds(10);
    EnableTrap(10);
}

void CheeseTrapManager::EnableTrap(float time) {
    if (!sceneObject().activeInHierarchy()) {
        engine::Log::Error("CheeseTrapManager: the manager's object is inactive; no trap is placed");
        return;
    }
    StartRoutine(EnableCheeseTrap(time));
}

engine::Transform* CheeseTrapManager::getCheeseTrap() const {
    engine::Transform* spot = spawnPosition.Get();
    return spot ? spot : &transform();
}

void CheeseTrapManager::SetSpawnPosition(engine::Vector3 newPosition) {
    if (!spawnPosition) {
        engine::Log::Warning("CheeseTrapManager: no trap spot is set; the manager's own object moves instead");
    }
    getCheeseTrap()->SetPosition(newPosition);
}

engine::Vector3 CheeseTrapManager::TrapPosition() const {
    for (auto it = liveTraps_.rbegin(); it != liveTraps_.rend(); ++it)
        if (engine::SceneObject* trap = it->Get()) return trap->transform().position();
    return getCheeseTrap()->position();
}

engine::Routine CheeseTrapManager::EnableCheeseTrap(float time) {
    // Traps overlap when taken back to back: the flag stays up until the last one ends.
    ++trapsOut_;
    cheeseTrapAvailable = true;
    if (!spawnPosition) engine::Log::Warning("CheeseTrapManager: no trap spot is set; the trap goes at the manager");
    engine::Handle<engine::SceneObject> copy;
    if (engine::SceneObject* original = cheeseTrap.Load(world())) {
        copy = world().Spawn(*original, getCheeseTrap()->position(), original->transform().rotation());
        liveTraps_.push_back(copy);
    } else {
        engine::Log::Error("CheeseTrapManager: no cheese trap template ('" + cheeseTrap.path +
                           "'); mice still gather at the spot");
    }

    co_await engine::WaitForSeconds(time);

    trapsOut_ = std::max(0, trapsOut_ - 1);
    cheeseTrapAvailable = trapsOut_ > 0;
    if (engine::SceneObject* trap = copy.Get()) world().Destroy(trap);
    std::erase_if(liveTraps_, [&copy](const engine::Handle<engine::SceneObject>& h) { return !h || h == copy; });
}
