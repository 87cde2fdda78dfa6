// The world map: spawns the current island, tells how far its levels are done, and sails on to the next island.
#pragma once

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class Island;
class NextWorldUI;
class WorldEntry;

class IslandManager : public engine::Component {
public:
    static constexpr const char* IslandNumberKey = "islandNumber";
    static constexpr const char* TownScene = "TownScene";
    static constexpr float SailDistance = 70;
    static constexpr float SailDuration = 4;
    static constexpr float CameraToPlayerDelay = 1;

    std::vector<engine::TemplateRef> islandPrefabs;
    int islandNumber = 0;
    engine::Handle<Island> currIsland;
    engine::Handle<WorldEntry> worldEntry;
    engine::Handle<NextWorldUI> nextWorldUI;
    engine::Handle<engine::SceneObject> nextWorldPlayerSpawn;
    // Moved with the islands.
    engine::Handle<engine::SceneObject> water;
    // The stored level relative to the island's first level.
    int levelNumber = 0;
    // Restaurants on the island.
    int worldLevels = 0;
    // Carries the camera's SmoothFollow.
    engine::Handle<engine::SceneObject> cameraRoot;

    void Setup(engine::Vector3 spawnPos);
    void SetupCamera();
    void LoadIsland(int index, engine::Vector3 spawnPos);
    void UpdateLevelValues();
    // Next-world button.
    void NextIsland();
    // The map's town button: back to the town without playing a level (the restaurant's map button hides here).
    void BackToTown();
    bool WorldCompleted() const { return levelNumber >= worldLevels; }

    void OnCreate() override;
    void OnStart() override;

private:
    void FollowPlayer();
};
