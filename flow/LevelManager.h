// Builds the level for the stored level number, tracks its play time and advances the number when it is done.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class Level;
class LevelGenerator;
namespace engine {
class World;
}

class LevelManager : public engine::Component {
public:
    static inline engine::Handle<LevelManager> Instance;

    std::vector<std::string> levelPrefabs;
    std::vector<std::string> levelPrefabs2;
    std::vector<std::string> levelPrefabs3;
    std::vector<std::string> loopingLevelPrefabs;
    std::vector<std::string> loopingLevelPrefabs2;
    std::vector<std::string> loopingLevelPrefabs3;
    bool genLevels = false;
    engine::Handle<LevelGenerator> levelGenerator;
    engine::Handle<Level> currLevel;
    float playTime = 0;
    bool firstLevelPlay = false;
    bool shouldSavePlaytime = true;
    float lastSaveTime = 0;

    int LevelNumber() const { return levelNumber; }

    void NextLevel();
    // Stored at once; takes effect at the next load of the restaurant scene.
    void SetLevel(int value);

    struct LevelLists {
        const std::vector<std::string>* authored;
        const std::vector<std::string>* looping;
        const char* authoredName;
        const char* loopingName;
    };
    // The lists the current switches select.
    LevelLists ChooseLists() const;
    // The template name for level n; none when both lists are empty.
    static std::optional<std::string> ChooseTemplate(const std::vector<std::string>& authored,
                                                     const std::vector<std::string>& looping, int n);

    // Every way the authored lists would build no level: an authored list empty together with its looping
    // list, or a name with no template under "Levels/". Empty when every level number builds.
    std::vector<std::string> FindListProblems(engine::World& world) const;

    // The level builds while this object is created, so every other component of the scene sees
    // Level::CurrentLevel from its own first callback on.
    int ExecutionOrder() const override { return -1000; }
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::SceneObject* BuildLevel();

    int levelNumber = 0;
};
