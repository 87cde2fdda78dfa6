// Island loading, the level counts shown at the world entry, and the sail to the next island.
#include "world/IslandManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/SmoothFollow.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "flow/SaveKeys.h"
#include "player/MainPlayer.h"
#include "world/Island.h"
#include "world/IslandRestaurant.h"
#include "world/NextWorldUI.h"
#include "world/WorldEntry.h"

// Puts the current island on the world map and works out from the stored level how much of it is
// done. OnCreate loads the island through Setup and aims the camera; OnStart then places the
// player, relying on the island and levelNumber being ready. NextIsland repeats Setup with the new
// island off to one side and slides both islands and the water along together. FollowPlayer has to
// be registered before SetupCamera, which schedules it.
void IslandManager::OnCreate() {
    RegisterInvoke("FollowPlayer", &IslandManager::FollowPlayer);
    islandNumber = engine::Prefs::GetInt(IslandNumberKey, 0);
    Setup(engine::Vector3::zero());
    SetupCamera();
}

void IslandManager::OnStart() {
    MainPlayer* player = MainPlayer::Instance.Get();
    Island* island = currIsland.Get();
    if (!player || !island) return;
    engine::SceneObject* spawn = nextWorldPlayerSpawn.Get();
    // The count is checked too because std::clamp needs an upper bound no lower than the lower
    // one: an empty island with levelNumber -2 is not completed, yet its bounds would be 0 and -1.
    if (!WorldCompleted() && island->GetRestaurantsCount() > 0) {
        // A stored level before the island's first restaurant starts the player at the first one.
        const int idx = std::clamp(levelNumber, 0, island->GetRestaurantsCount() - 1);
        if (IslandRestaurant* r = island->islandRestaurants[static_cast<size_t>(idx)].Get())
            spawn = r->playerSpawn.Get();
    }
    if (spawn) player->SetPlayerSpawn(spawn->transform().position());
}

void IslandManager::Setup(engine::Vector3 spawnPos) {
    // Comes first because the lines below read the loaded island. With a stored level of 12,
    // startingLevel 10 and 5 restaurants, levelNumber becomes 2 and worldLevels 5. Without an
    // island worldLevels is 0, so a levelNumber of 0 or more counts as completed.
    LoadIsland(islandNumber, spawnPos);
    Island* island = currIsland.Get();
    levelNumber = engine::Prefs::GetInt(SaveKeys::LevelNumber, 0) - (island ? island->startingLevel : 0);
    worldLevels = island ? island->GetRestaurantsCount() : 0;
    UpdateLevelValues();
}

void IslandManager::LoadIsland(int index, engine::Vector3 spawnPos) {
    if (islandPrefabs.empty()) {
        engine::Log::Error("IslandManager: no island templates to show");
        currIsland.Reset();
        return;
    }
    const int last = static_cast<int>(islandPrefabs.size()) - 1;
    // Taken before the clamp loses it. With 3 templates, index 4 gives past 2 and shows template
    // 2; at startingLevel 10 with 5 restaurants that copy starts at 10 + 2 * 5 = 20.
    const int past = std::max(0, index - last);
    index = std::clamp(index, 0, last);
    engine::SceneObject* original = islandPrefabs[static_cast<size_t>(index)].Load(world());
    if (!original) {
        currIsland.Reset();
        return;
    }
    // Levels never run out, islands do: past the last template the last island shows again, its restaurants
    // numbered on from where the one before ended, so every later level still has a restaurant on the map. The
    // copy's numbers are set before it opens its restaurants.
    world().BeginBatch();
    engine::SceneObject* copy = world().Spawn(*original, spawnPos, engine::Quaternion::identity());
    currIsland = copy->GetComponent<Island>();
    if (Island* island = currIsland.Get()) {
        // A stored island number no play reaches (a damaged store) must not overflow the level numbers.
        const long long first = island->startingLevel + static_cast<long long>(past) * island->GetRestaurantsCount();
        // Capped while still 64 bits wide: island number 2,000,000,000 with 5 restaurants gives
        // about 10,000,000,000, more than a 32-bit int can hold.
        island->startingLevel = static_cast<int>(std::min<long long>(first, SaveKeys::MaxLevelNumber + 1LL));
    }
    world().EndBatch();
    if (!currIsland) engine::Log::Error("IslandManager: island template \"" + islandPrefabs[static_cast<size_t>(index)].path +
                                        "\" has no Island");
}

void IslandManager::UpdateLevelValues() {
    // The world to travel to, counted from 1: on island 0, which is world 1, the texts say world
    // 2.
    const std::string world = std::to_string(islandNumber + 2);
    const bool done = WorldCompleted();
    if (WorldEntry* entry = worldEntry.Get()) {
        entry->SetWorldText(world);
        done ? entry->SetWorldCompleted() : entry->SetWorldNotCompleted();
    }
    if (NextWorldUI* ui = nextWorldUI.Get()) {
        ui->SetTitleText("Travel To World " + world);
        ui->SetDescText(std::to_string(levelNumber) + "/" + std::to_string(worldLevels) + " Levels Completed");
        done ? ui->SetWorldCompleted() : ui->SetWorldNotCompleted();
    }
}

void IslandManager::SetupCamera() {
    engine::SceneObject* root = cameraRoot.Get();
    engine::SmoothFollow* follow = root ? root->GetComponentInChildren<engine::SmoothFollow>(true) : nullptr;
    if (!follow) return;
    IslandRestaurant* current = nullptr;
    if (!WorldCompleted())
        if (Island* island = currIsland.Get()) current = island->GetCurrRestaurant();
    // A completed world, or a stored level before the island, has no current restaurant; the
    // camera then looks at this object until FollowPlayer takes over.
    follow->target = current ? &current->sceneObject() : &sceneObject();
    Invoke("FollowPlayer", CameraToPlayerDelay);
}

void IslandManager::FollowPlayer() {
    engine::SceneObject* root = cameraRoot.Get();
    engine::SmoothFollow* follow = root ? root->GetComponentInChildren<engine::SmoothFollow>(true) : nullptr;
    if (follow && MainPlayer::Instance) follow->target = &MainPlayer::Instance->sceneObject();
}

void IslandManager::NextIsland() {
    if (Island* old = currIsland.Get()) {
        // Taken before Setup replaces currIsland, and held as a handle so that nothing is
        // destroyed if the island is already gone when the move ends.
        engine::Handle<engine::SceneObject> oldObj(&old->sceneObject());
        engine::DoMove(old->transform(), engine::Vector3(-SailDistance, 0, 0), SailDuration).OnComplete([oldObj] {
            if (engine::SceneObject* o = oldObj.Get()) o->world().Destroy(o);
        });
    }
    ++islandNumber;
    engine::Prefs::SetInt(IslandNumberKey, islandNumber);
    Setup(engine::Vector3(SailDistance, 0, 0));
    if (Island* island = currIsland.Get()) engine::DoMove(island->transform(), engine::Vector3::zero(), SailDuration);
    // The islands move to fixed places, the water by an offset from where it is now.
    if (engine::SceneObject* w = water.Get())
        engine::DoMove(w->transform(), w->transform().position() - engine::Vector3(SailDistance, 0, 0), SailDuration);
}

void IslandManager::BackToTown() { world().LoadScene(TownScene); }
