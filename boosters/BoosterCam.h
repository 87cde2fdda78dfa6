// The free-upgrade preview camera: follows a moving worker at a fixed offset, looking at it.
#pragma once

#include "engine/content/TransformRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BoosterCam : public engine::Component {
public:
    void SetTarget(engine::Transform* t, engine::Vector3 offset);
    engine::Transform* target() const { return target_.Get(); }

    void OnLateUpdate() override;

private:
    engine::TransformRef target_;
    engine::Vector3 offset_{};
};
