// Builds levels past the authored ones from generator templates and remembers the choices until the level is done.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/view/Material.h"

class Level;
class LevelTemplate;

class LevelGenerator : public engine::Component {
public:
    // The generator of the current scene.
    static inline engine::Handle<LevelGenerator> Instance;

    // Template roots; each carries a LevelTemplate and a Level.
    std::vector<engine::Handle<engine::SceneObject>> levelTemplates;
    std::vector<engine::Material> kitchenMats;
    std::vector<engine::Material> diningMats;
    // Cooker stations: an UnlockArea on the root, an Upgradable on the root or below.
    std::vector<engine::Handle<engine::SceneObject>> cookerPrefabs;
    std::vector<engine::Handle<engine::SceneObject>> drinkPrefabs;

    bool savedLevel = false;
    int currTemplateIdx = 0;
    // Cooker draws in spawn-point order; each indexes the cooker list left after the draws before it.
    std::vector<int> currCookerPrefabsIdxs;
    int currDrinkPrefabIdx = 0;
    int currDiningMatIdx = 0;
    int currKitchenMatIdx = 0;
    int currTableGroupIdx = 0;

    // The root of the new level, or null (logged) when there is no template to build from.
    engine::SceneObject* GenRandom();
    // Forgets the stored level; the index keys stay and are ignored until the next generation.
    void ClearLevel();

    // Reads the stored record into the working state; savedLevel tells whether there is one to rebuild.
    void Load();
    engine::SceneObject* Gen(LevelTemplate& levelTemplate);
    void SpawnCookers(LevelTemplate& levelTemplate, Level& level);
    void SpawnDrinkMachine(LevelTemplate& levelTemplate, Level& level);
    void SetupFloors(LevelTemplate& levelTemplate);
    void SpawnTables(LevelTemplate& levelTemplate, Level& level);

    // "2,0,1"; an empty list is the empty string.
    static std::string FormatIndices(const std::vector<int>& indices);
    // False when a part is not a decimal integer; `out` then holds the parts that were.
    static bool ParseIndices(std::string_view text, std::vector<int>& out);

    // Every way a generator template would build a broken level: a missing LevelTemplate or Level, missing spawn
    // points or containers, containers without the components they stand for, tables without a pad or a Table.
    // Empty when the template is sound.
    static std::vector<std::string> FindTemplateProblems(engine::SceneObject& templateRoot);

    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::SceneObject* GenFrom(engine::SceneObject& templateRoot);
};
