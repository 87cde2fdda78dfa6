// Switches a body between physics and kinematic a while after the object appears (props that settle, then freeze).
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

class SetKinematicOnEnable : public engine::Component {
public:
    float delay = 0;
    bool setKinematic = true;
    engine::Handle<engine::Rigidbody> rb;

    void SetKinematic();

    void OnCreate() override;
    void OnEnable() override;
};
