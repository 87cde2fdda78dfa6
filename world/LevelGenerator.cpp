// The generator's first form: spawns its first template; the random draws come with the full generator.
#include "world/LevelGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"

engine::SceneObject* LevelGenerator::GenRandom() {
    engine::SceneObject* first = levelTemplates.empty() ? nullptr : levelTemplates.front().Get();
    if (!first) {
        engine::Log::Error("LevelGenerator: no level template to generate from");
        return nullptr;
    }
    engine::SceneObject* level = world().Spawn(*first);
    savedLevel = true;
    engine::Prefs::SetInt("LevelGeneratorSavedLevel", 1);
    return level;
}

void LevelGenerator::ClearLevel() {
    savedLevel = false;
    engine::Prefs::SetInt("LevelGeneratorSavedLevel", 0);
}
