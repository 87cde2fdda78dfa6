// A holder of one island's sites, loaded with the island's number.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "world/BuildTown.h"

class BuildIsland : public engine::Component {
public:
    ReorderableBuildGroupList reorderableBuildGroups;
    std::vector<engine::Handle<BuildGroup>> buildGroups;

    // Site k loads with (islandNum, k).
    void Load(int islandNum);
    bool IsComplete() const;
};
