// Objects revealed one by one as the unlock areas linked to this group open.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class UpgradeGroup : public engine::Component {
public:
    std::vector<engine::Handle<engine::SceneObject>> upgradeGOs;

    // Reveals the next object; earlier ones stay as they are.
    void Next();
    int CurrentIndex() const { return currIdx; }

    // Groups set up before the unlock areas, whose restored unlocks then advance them: every object up to the
    // current one stays visible after a reload.
    int ExecutionOrder() const override { return -10; }
    void OnStart() override;

private:
    void BuildPrefix();

    int currIdx = 0;
    std::string savePrefix;
};
