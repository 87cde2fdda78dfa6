// The player figure on the map: carried by the boat and the camera rig, never steered by physics.
#pragma once

#include "engine/core/Component.h"

class MapPlayer : public engine::Component {
public:
    void OnStart() override;
};
