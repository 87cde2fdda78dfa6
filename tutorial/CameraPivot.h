// Turns the restaurant camera slightly about the up axis as the cook walks sideways.
#pragma once

#include "engine/content/TransformRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CameraPivot : public engine::Component {
public:
    // Degrees of yaw per unit of the cook's world x.
    float shiftStrength = 0;
    // The cook; the main player when not authored.
    engine::TransformRef mainPlayer;

    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Vector3 startingLocalEulerAngles{};
};
