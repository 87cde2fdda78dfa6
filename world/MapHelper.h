// Points the player at the map's next goal: a marker over it, and an edge arrow while it is off screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class IslandManager;

class MapHelper : public engine::Component {
public:
    static constexpr float MarkerHeight = 3;
    static constexpr float LookHeight = 2;

    engine::Handle<IslandManager> islandManager;
    engine::Handle<engine::SceneObject> camArrow;
    engine::Handle<engine::SceneObject> markerArrow;
    bool wasShowingArrow = false;
    engine::Handle<engine::SceneObject> nextWorldPlayerSpawn;
    engine::Vector3 lookPos{};

    void OnUpdate() override;
};
