// Entering a restaurant hands the cook to navigation and loads the level scene once.
#include "world/IslandRestaurant.h"

#include <vector>

#include "economy/EffectsManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "player/MainPlayer.h"
#include "ui/ScaleIn.h"
#include "world/LevelEntry.h"

namespace {
constexpr float StreamersScale = 1.2f;
}

void IslandRestaurant::OnCreate() { RegisterInvoke("LoadRestaurant", &IslandRestaurant::LoadRestaurant); }

void IslandRestaurant::SetLevel(int value) {
    level = value;
    if (LevelEntry* entry = levelEntry.Get()) entry->SetLevelText(std::to_string(value + 1));
}

void IslandRestaurant::Unlock(bool celebrate) {
    // A completed restaurant is simply there; the one just opened grows in under the streamers.
    std::vector<ScaleIn*> pieces = sceneObject().GetComponentsInChildren<ScaleIn>(true);
    for (ScaleIn* s : pieces) s->scaleInInstant = !celebrate;
    const bool wasActive = sceneObject().activeSelf();
    sceneObject().SetActive(true);
    // Shown just now, a piece that scales in on enable has started by itself; the others start here.
    for (ScaleIn* s : pieces)
        if (wasActive || !s->scaleInOnEnable) s->StartScaling();
    if (!celebrate) return;
    if (EffectsManager* fx = EffectsManager::Instance.Get())
        fx->SpawnStreamers(transform().position(), engine::Vector3(1, 1, 1) * StreamersScale, engine::Vector3::up());
}

void IslandRestaurant::SetCompleted() {
    if (LevelEntry* entry = levelEntry.Get()) entry->SetCompleted();
}

void IslandRestaurant::EnterRestaurant() {
    // The entry's zone keeps reporting while the cook walks through it; one walk and one load are enough.
    if (entering_) return;
    entering_ = true;
    if (MainPlayer* player = MainPlayer::Instance.Get()) {
        if (engine::SceneObject* doors = doorsDestination.Get()) {
            engine::Vector3 p = doors->transform().position();
            p.y = 0;
            player->WalkToPosition(p);
        } else {
            engine::Log::Warning("IslandRestaurant \"" + sceneObject().name() + "\": no doorsDestination to walk to");
        }
    }
    RegisterInvoke("LoadRestaurant", &IslandRestaurant::LoadRestaurant);
    Invoke("LoadRestaurant", EnterLoadDelay);
}

void IslandRestaurant::LoadRestaurant() { world().LoadSceneAsync(RestaurantScene); }
