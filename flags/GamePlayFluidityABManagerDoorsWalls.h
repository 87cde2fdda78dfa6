// Swaps a level's original doors and walls for the fluid-gameplay layout.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class GamePlayFluidityABManagerDoorsWalls : public engine::Component {
public:
    engine::Handle<engine::SceneObject> OriginalGroup;
    engine::Handle<engine::SceneObject> FluidGroup;

    void OnStart() override;
};
