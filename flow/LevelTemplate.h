// The pieces of a generator template that the level generator fills and places.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

// Floors, upgrade groups and enablers are held by their objects until their Parts' components exist.
class LevelTemplate : public engine::Component {
public:
    std::vector<engine::Handle<engine::SceneObject>> tableGroups;
    std::vector<engine::Handle<engine::SceneObject>> kitchenFloorMRs;
    std::vector<engine::Handle<engine::SceneObject>> diningFloorMRs;
    engine::Handle<engine::SceneObject> tableSpawnPos;
    engine::Handle<engine::SceneObject> drinkSpawnPos;
    std::vector<engine::Handle<engine::SceneObject>> cookerSpawnPos;
    engine::Handle<engine::SceneObject> startArea;
    engine::Handle<engine::SceneObject> unlockArea;
    engine::Handle<engine::SceneObject> tableUpgradeGroup;
    engine::Handle<engine::SceneObject> startUpgradeGroup;
    engine::Handle<engine::SceneObject> startCookerUpgradeEnabler;
};
