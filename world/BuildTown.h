// The town: its restaurant sites (one per level) and task sites, loaded together with one town number.
#pragma once

#include <vector>

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class BuildGroup;
class BuildManager;
class FocusOn;

// An authored, ordered list of sites.
struct ReorderableBuildGroupList {
    std::vector<engine::Handle<BuildGroup>> list;
    static void Fields(engine::FieldList<ReorderableBuildGroupList>& f) { f.Add("list", &ReorderableBuildGroupList::list); }
};

class BuildTown : public engine::Component {
public:
    // Task sites keep their save keys apart from the restaurant site with the same index.
    static constexpr const char* TaskKeyTag = "Task";

    // Index = level number.
    std::vector<engine::Handle<BuildGroup>> restaurantBuildGroups;
    std::vector<engine::Handle<BuildGroup>> buildGroups;
    ReorderableBuildGroupList reorderableRestaurantBuildGroups;
    ReorderableBuildGroupList reorderableBuildGroups;
    int townNumber = 0;
    engine::Handle<FocusOn> focusOn;
    engine::Handle<BuildManager> buildManager;
    // The stored level number, at least 1.
    int levelNumber = 1;
    // Where the camera looks once every restaurant site is used up.
    engine::Handle<engine::SceneObject> completedFocusPoint;

    void Load(int townNumber);
    void DelayedMainPlayerEnterLevel(float delay);
    void MainPlayerEnterLevel();
    bool IsComplete() const;
    int RestaurantCount() const { return static_cast<int>(restaurantBuildGroups.size()); }

    void OnCreate() override;

private:
    BuildManager* Manager() const;
};
