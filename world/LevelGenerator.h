// Builds levels past the authored ones from generator templates and remembers the last one built.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class LevelGenerator : public engine::Component {
public:
    std::vector<engine::Handle<engine::SceneObject>> levelTemplates;
    bool savedLevel = false;

    // The root of the new level, or null (logged) when there is no template to build from.
    engine::SceneObject* GenRandom();
    // Forgets the stored level; the index keys stay and are ignored until the next generation.
    void ClearLevel();
};
