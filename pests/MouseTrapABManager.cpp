// Setting up the cheese-trap pads of a level and bringing a pad back after each trap.
#include "pests/MouseTrapABManager.h"

#include "boosters/BoosterManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "pests/CheeseTrapManager.h"

// Places the first trap pad, then subscribes to the booster manager's cheese callback so that
// SpawnBooster puts down another pad each time it fires. The trap spot is moved separately by a
// delayed routine. The subscription token and the manager it came from are kept together, and
// OnDestroy uses both to unsubscribe.
void MouseTrapABManager::OnStart() {
    // The feature switch is fixed on, so the level always keeps its set-up object.
    if (useThisSpawnPosition) StartRoutine(SetSpawnPosition());
    SpawnBooster();
    BoosterManager* boosters = BoosterManager::Instance.Get();
    if (!boosters) {
        engine::Log::Warning("MouseTrapABManager: no booster manager in the scene; a taken pad never comes back");
        return;
    }
    // The callback holds a handle instead of this, so a call after the object is gone does
    // nothing.
    engine::Handle<MouseTrapABManager> self(this);
    finishToken_ = boosters->CheeseBoosterFinishCallback.Subscribe([self] {
        if (MouseTrapABManager* m = self.Get()) m->SpawnBooster();
    });
    // Kept because the token belongs to this manager, while Instance may point elsewhere by the
    // time of OnDestroy.
    subscribedTo_ = boosters;
}

void MouseTrapABManager::OnDestroy() {
    // A token of 0 means there is no subscription, as when the scene had no booster manager.
    if (!finishToken_) return;
    if (BoosterManager* boosters = subscribedTo_.Get())
        boosters->CheeseBoosterFinishCallback.Unsubscribe(finishToken_);
    finishToken_ = 0;
}

engine::Routine MouseTrapABManager::SetSpawnPosition() {
    co_await engine::WaitForSeconds(3);
    // Looked up after the wait, so a manager created during those 3 s is found too.
    CheeseTrapManager* traps = CheeseTrapManager::Instance.Get();
    engine::Transform* spot = cheeseTrapSpawnPosition.Get();
    if (!traps || !spot) {
        engine::Log::Warning(std::string("MouseTrapABManager: ") +
                             (traps ? "no cheeseTrapSpawnPosition" : "no cheese trap manager") +
                             "; the trap spot stays where it is");
        co_return;
    }
    // Copies the position once; moving the spot object later does not move the trap spot.
    traps->SetSpawnPosition(spot->position());
}

engine::SceneObject* MouseTrapABManager::SpawnBooster() {
    engine::SceneObject* original = cheeseTrapBooster.Load(world());
    if (!original) {
        engine::Log::Error("MouseTrapABManager: no cheese-trap pad template ('" + cheeseTrapBooster.path + "')");
        return nullptr;
    }
    engine::Transform* at = boosterPos.Get();
    if (!at) engine::Log::Warning("MouseTrapABManager: no boosterPos; the pad goes at the set-up object");
    // Only the position comes from the scene; the rotation is the template's own.
    return world().Spawn(*original, (at ? *at : transform()).position(), original->transform().rotation());
}
