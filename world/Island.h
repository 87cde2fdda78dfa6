// One island of the world map: its restaurants in level order, opened up to the stored level.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class IslandRestaurant;

class Island : public engine::Component {
public:
    std::vector<engine::Handle<IslandRestaurant>> islandRestaurants;
    // Level number of the first restaurant.
    int startingLevel = 0;
    // The stored level number, read when the island is created.
    int levelNumber = 0;
    engine::Handle<engine::SceneObject> boat;

    // Numbers the restaurants from startingLevel; those below the stored level are completed, the stored one is
    // opened with streamers.
    void UnlockRestaurants();
    // The restaurant of the stored level, or null once the level is past the island (or before it).
    IslandRestaurant* GetCurrRestaurant() const;
    int GetRestaurantsCount() const { return static_cast<int>(islandRestaurants.size()); }

    void OnCreate() override;
};
