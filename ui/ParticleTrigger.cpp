// Starting and stopping the contact particles.
#include "ui/ParticleTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

// Plays or stops the particles as colliders enter or leave, if the collider's layer bit is set in
// includeLayers.
bool ParticleTrigger::IsInLayerMask(int layer, int mask) {
    // A shift outside 0 to 31 would be undefined; mask 5 admits layers 0 and 2.
    if (layer < 0 || layer > 31) return false;
    return (static_cast<unsigned>(mask) >> static_cast<unsigned>(layer)) & 1u;
}

void ParticleTrigger::OnTriggerEnter(engine::Collider& other) {
    if (IsInLayerMask(other.sceneObject().layer(), includeLayers))
        if (auto* p = particles.Get()) p->Play();
}

void ParticleTrigger::OnTriggerExit(engine::Collider& other) {
    if (IsInLayerMask(other.sceneObject().layer(), includeLayers))
        if (auto* p = particles.Get()) p->Stop();
}
