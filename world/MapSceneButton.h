// The restaurant's button back to the town; hidden in every other scene.
#pragma once

#include "engine/core/Component.h"

class MapSceneButton : public engine::Component {
public:
    static constexpr const char* TownScene = "TownScene";

    void GoToMapScene();
    void OnStart() override;
};
