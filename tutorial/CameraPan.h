// Lets the player drag a camera rig over the ground within authored bounds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CameraPan : public engine::Component {
public:
    float maxX = 10;
    float minX = -10;
    float maxZ = 10;
    float minZ = -10;
    bool invert = false;

    bool IsDragging() const { return isPressingDown; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    // A drag does not survive being switched off: switching back on with the finger down needs a new press.
    void OnDisable() override { isPressingDown = false; }

private:
    void Press();
    void Drag();

    // Pixels of drag per unit of rig movement: screenPercent x screen height.
    float maxDist = 0;
    float screenPercent = 0.015f;
    bool isPressingDown = false;
    engine::Vector3 lastMousePos{};
};
