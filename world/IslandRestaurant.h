// A restaurant building in the town or on a map island: the level it stands for and the walk in through its doors.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class LevelEntry;

class IslandRestaurant : public engine::Component {
public:
    static constexpr float EnterLoadDelay = 2.0f;
    static constexpr const char* RestaurantScene = "SampleScene";

    engine::Handle<engine::SceneObject> doorsDestination;
    engine::Handle<LevelEntry> levelEntry;
    engine::Handle<engine::SceneObject> playerSpawn;
    int level = 0;

    // Remembers the level and shows level + 1 on the entry's label.
    void SetLevel(int value);
    int GetLevel() const { return level; }
    // Shows the building; with celebrate the streamers burst over it, otherwise it appears at once.
    void Unlock(bool celebrate);
    void SetCompleted();
    // The cook walks to the doors and the restaurant scene loads 2 s later; further calls do nothing.
    void EnterRestaurant();
    bool IsEntering() const { return entering_; }

    void OnCreate() override;

private:
    void LoadRestaurant();
    bool entering_ = false;
};
