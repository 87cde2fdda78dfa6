// Turns an object to the main camera every frame (or away from it), optionally only around the vertical axis.
#pragma once

#include "engine/core/Component.h"

class FaceCamera : public engine::Component {
public:
    bool reverseDirection = false;
    bool samePosY = false;

    void OnUpdate() override;
};
