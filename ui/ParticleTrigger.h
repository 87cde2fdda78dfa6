// Plays particles while a collider of the chosen layers is inside the trigger zone.
#pragma once

#include "engine/core/Component.h"
#include "engine/view/ParticleSystem.h"

class ParticleTrigger : public engine::Component {
public:
    // Bit n set: layer n counts.
    int includeLayers = 0;
    engine::Handle<engine::ParticleSystem> particles;

    static bool IsInLayerMask(int layer, int mask);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
