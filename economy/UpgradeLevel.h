// One level of an upgradable station: its price from the level below and the root holding that variant.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class UpgradeLevel : public engine::Component {
public:
    int cost = 0;
    engine::Handle<engine::SceneObject> root;
};
