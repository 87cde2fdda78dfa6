// The delayed kinematic switch.
#include "ui/SetKinematicOnEnable.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

// OnCreate gives the body the opposite of setKinematic, and each enable schedules the switch to
// setKinematic after the delay.
void SetKinematicOnEnable::OnCreate() {
    // OnEnable invokes the method by this name, so both strings must match.
    RegisterInvoke("SetKinematic", &SetKinematicOnEnable::SetKinematic);
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    if (auto* body = rb.Get()) body->isKinematic = !setKinematic;
}

void SetKinematicOnEnable::OnEnable() { Invoke("SetKinematic", delay); }

void SetKinematicOnEnable::SetKinematic() {
    if (auto* body = rb.Get()) body->isKinematic = setKinematic;
}
