// Loading the town for the current level: the level's restaurant site is shown or offered, tasks open by level.
#include "world/BuildTown.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "flow/SaveKeys.h"
#include "player/HumanoidAnimationControl.h"
#include "player/MainPlayer.h"
#include "world/BuildGroup.h"
#include "world/BuildManager.h"
#include "world/BuildOption.h"
#include "world/IslandRestaurant.h"

namespace {
// Seconds the rig gets to ease towards its target before EnablePan switches following off.
constexpr float PanAfterLoad = 1.0f;
constexpr float PlayerScaleInTown = 0.7f;
}  // namespace

void BuildTown::OnCreate() {
    // Never below 1, so restaurant site 0 is loaded like the others but isn't picked as the
    // current level's site.
    levelNumber = std::max(1, engine::Prefs::GetInt(SaveKeys::LevelNumber, 0));
    RegisterInvoke("MainPlayerEnterLevel", &BuildTown::MainPlayerEnterLevel);
}

// The assigned manager comes first, then the shared instance. The result may be null; Load then
// still loads the sites but skips the camera and the popup.
BuildManager* BuildTown::Manager() const {
    if (BuildManager* bm = buildManager.Get()) return bm;
    return BuildManager::Instance.Get();
}

void BuildTown::Load(int town) {
    townNumber = town;
    // The working lists are copied afresh from the authored ones on each load. Empty entries stay
    // in place, so a missing site doesn't shift the index, and with it the save keys, of those
    // after it.
    restaurantBuildGroups = reorderableRestaurantBuildGroups.list;
    buildGroups = reorderableBuildGroups.list;
    BuildManager* bm = Manager();

    for (size_t k = 0; k < restaurantBuildGroups.size(); ++k) {
        BuildGroup* site = restaurantBuildGroups[k].Get();
        if (!site) {
            engine::Log::Error("BuildTown: restaurant site " + std::to_string(k) + " is missing from the town");
            continue;
        }
        // The tag has to be settled before Load, which builds the save keys from it.
        site->keyTag.clear();
        site->Load(town, static_cast<int>(k));
        // Only the current level's site steers the camera or opens the popup.
        if (static_cast<int>(k) != levelNumber || !bm) continue;
        if (site->isBuilt) {
            bm->FollowTarget(&site->transform());
            bm->DelayedEnablePan(PanAfterLoad);
        } else {
            // The next level needs its restaurant: the player picks its look before anything else.
            site->ScaleInRoads(false);
            // Selected before ShowBuild, which focuses the camera on the selected site.
            bm->SelectBuildGroup(site);
            bm->ShowBuild();
        }
    }
    // The levels have run past the last restaurant: with 10 sites, level 10 or higher looks at the
    // completed point instead.
    if (levelNumber >= RestaurantCount() && bm) {
        if (engine::SceneObject* point = completedFocusPoint.Get()) bm->FollowTarget(&point->transform());
        bm->DelayedEnablePan(PanAfterLoad);
    }

    for (size_t k = 0; k < buildGroups.size(); ++k) {
        BuildGroup* site = buildGroups[k].Get();
        if (!site) {
            engine::Log::Error("BuildTown: task site " + std::to_string(k) + " is missing from the town");
            continue;
        }
        // A site with unlockLevel 3 is closed at level 2 and open from level 3 on. It is worked
        // out on each load and not stored.
        site->isAvailable = levelNumber >= site->unlockLevel;
        // Keeps task site 3 of town 0 under "Island0Task3", apart from restaurant site 3 under
        // "Island03".
        site->keyTag = TaskKeyTag;
        site->Load(town, static_cast<int>(k));
    }
}

void BuildTown::DelayedMainPlayerEnterLevel(float delay) {
    // Registering first lets the delayed call find its method even if OnCreate has not run yet.
    RegisterInvoke("MainPlayerEnterLevel", &BuildTown::MainPlayerEnterLevel);
    Invoke("MainPlayerEnterLevel", delay);
}

void BuildTown::MainPlayerEnterLevel() {
    // Only the upper bound needs a test, because OnCreate keeps levelNumber at 1 or more.
    if (levelNumber >= RestaurantCount()) return;
    BuildGroup* site = restaurantBuildGroups[static_cast<size_t>(levelNumber)].Get();
    ::BuildOption* option = site ? site->GetSelected() : nullptr;
    // Both a site with nothing selected and an option without an IslandRestaurant end up null
    // here, and the player is then left untouched.
    IslandRestaurant* restaurant = option ? option->GetComponent<IslandRestaurant>() : nullptr;
    if (!restaurant) {
        engine::Log::Warning("BuildTown: the restaurant site of level " + std::to_string(levelNumber) +
                             " has no built restaurant to walk into");
        return;
    }
    MainPlayer* player = MainPlayer::Instance.Get();
    if (!player) return;
    player->transform().SetLocalScale(engine::Vector3(1, 1, 1) * PlayerScaleInTown);
    // The spawn point is set before the walk is ordered, so the player heads for the doors from
    // the restaurant's own start. Each of the two points may be absent, and its step is then
    // skipped.
    if (engine::SceneObject* spawn = restaurant->playerSpawn.Get())
        player->SetPlayerSpawn(spawn->transform().position());
    if (engine::SceneObject* doors = restaurant->doorsDestination.Get())
        player->WalkToPosition(doors->transform().position());
    // Comes after the spawn call, so the position it records already includes a move made there.
    if (HumanoidAnimationControl* anim = player->humanoidAnimationControl.Get())
        anim->SetLastPositionToCurrentPosition();
}

bool BuildTown::IsComplete() const {
    auto built = [](const engine::Handle<BuildGroup>& h) { return h && h->isBuilt; };
    // An empty handle counts as not built, so a town with a missing site is never complete. Two
    // empty lists count as complete, which is also the answer before Load has filled them.
    return std::all_of(restaurantBuildGroups.begin(), restaurantBuildGroups.end(), built) &&
           std::all_of(buildGroups.begin(), buildGroups.end(), built);
}
