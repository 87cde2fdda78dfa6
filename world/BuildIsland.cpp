// An island's sites load in list order; the island is complete when every site is built.
#include "world/BuildIsland.h"

#include <algorithm>

#include "world/BuildGroup.h"

void BuildIsland::Load(int islandNum) {
    buildGroups = reorderableBuildGroups.list;
    for (size_t k = 0; k < buildGroups.size(); ++k)
        if (BuildGroup* site = buildGroups[k].Get()) site->Load(islandNum, static_cast<int>(k));
}

bool BuildIsland::IsComplete() const {
    return std::all_of(buildGroups.begin(), buildGroups.end(),
                       [](const engine::Handle<BuildGroup>& h) { return h && h->isBuilt; });
}
