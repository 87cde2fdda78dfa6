// Keeps an object's forward axis along a fixed world direction, whatever its parent does.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FaceDirection : public engine::Component {
public:
    engine::Vector3 direction{0, 0, 1};

    void OnUpdate() override;
};
