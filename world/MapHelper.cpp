// The goal is the current restaurant's entry, or the way to the next island once the island is done.
#include "world/MapHelper.h"

#include "engine/view/Camera.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/IslandRestaurant.h"
#include "world/LevelEntry.h"

// Each missing link in the chain leaves target null, so the fallback spawn is used. With no target
// at all, the marker, the arrow and lookPos stay as they were.
void MapHelper::OnUpdate() {
    engine::SceneObject* target = nullptr;
    if (IslandManager* manager = islandManager.Get())
        if (Island* island = manager->currIsland.Get())
            if (IslandRestaurant* restaurant = island->GetCurrRestaurant())
                if (LevelEntry* entry = restaurant->levelEntry.Get()) target = &entry->sceneObject();
    if (!target) target = nextWorldPlayerSpawn.Get();
    if (!target) return;
    if (engine::SceneObject* marker = markerArrow.Get()) {
        marker->SetActive(true);
        marker->transform().SetPosition(target->transform().position() + engine::Vector3(0, MarkerHeight, 0));
        lookPos = marker->transform().position();
    } else {
        lookPos = target->transform().position() + engine::Vector3(0, MarkerHeight, 0);
    }
    engine::SceneObject* arrow = camArrow.Get();
    engine::Camera* camera = engine::Camera::main();
    if (!arrow || !camera) return;
    // Tests a point above the marker: for a goal at height 0, lookPos is at 3 and this point at 5.
    const engine::Vector3 v = camera->WorldToViewportPoint(lookPos + engine::Vector3(0, LookHeight, 0));
    // A point behind the camera can still project inside the view, hence the depth test. The
    // margin counts x = 0.95 as off screen although it is visible.
    const bool onScreen = v.z > 0 && v.x >= 0.1f && v.x <= 0.9f && v.y >= 0.1f && v.y <= 0.9f;
    wasShowingArrow = !onScreen;
    arrow->SetActive(!onScreen);
    if (!onScreen) {
        engine::Vector3 at = lookPos;
        // Aiming at the arrow's own height makes it turn sideways without tilting.
        at.y = arrow->transform().position().y;
        arrow->transform().LookAt(at);
    }
}
