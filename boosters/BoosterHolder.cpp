// The holder keeps itself across scene loads; a second one (the start scene loaded again) removes itself.
#include "boosters/BoosterHolder.h"

#include "engine/core/World.h"

void BoosterHolder::OnCreate() {
    if (Instance && Instance.Get() != this) {
        world().Destroy(&sceneObject());
        return;
    }
    Instance = this;
    world().KeepAcrossLoads(&sceneObject());
}
