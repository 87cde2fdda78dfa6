// Pest scenery: rocks an object back and forth about an axis.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Rock : public engine::Component {
public:
    // Degrees at the peak of the swing, per unit of rockAxis.
    float rockMagnitude = 10;
    // Radians of the swing's phase per second of game time.
    float rockSpeed = 2;
    engine::Vector3 rockAxis{0, 0, 1};
    engine::Quaternion startLocalRotation = engine::Quaternion::identity();

    void OnStart() override;
    void OnUpdate() override;
};
