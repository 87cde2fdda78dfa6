// Rigid body registration and the force bookkeeping that the next physics step applies.
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// One NaN or infinity added to a running sum would remain through every later addition, so the Add
// methods test their vector with this before accumulating it.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

Rigidbody::~Rigidbody() {
    // A body whose slot holds no world has no registration to undo.
    if (slot_.world) slot_.world->Unregister(this);
}

void Rigidbody::OnCreate() { world().GetSystem<PhysicsWorld>().Register(this); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!Finite(force)) {
        Log::Error("Rigidbody on '" + name() + "': AddForce with a non-finite vector is ignored");
        return;
    }
    // Tested after the finite check, so a bad vector is logged even on a kinematic body.
    if (isKinematic) return;
    // A mass of 1e-6 or less, zero and negatives included, counts as 1, which keeps the division
    // finite.
    float invMass = mass > 1e-6f ? 1.0f / mass : 1.0f;
    switch (mode) {
        // Calls add up until the step uses them. With mass 2, a Force of 10 adds 5 to the
        // acceleration, while an Impulse of 10 adds 5 to the velocity change.
        case ForceMode::Force: state_.acceleration += force * invMass; break;
        case ForceMode::Acceleration: state_.acceleration += force; break;
        case ForceMode::Impulse: state_.velocityChange += force * invMass; break;
        case ForceMode::VelocityChange: state_.velocityChange += force; break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!Finite(torque)) {
        Log::Error("Rigidbody on '" + name() + "': AddTorque with a non-finite vector is ignored");
        return;
    }
    if (isKinematic) return;
    // Mass alone scales the torque, with no regard to shape: 6 on a mass of 3 adds 2.
    float invMass = mass > 1e-6f ? 1.0f / mass : 1.0f;
    switch (mode) {
        case ForceMode::Force: state_.angularAcceleration += torque * invMass; break;
        case ForceMode::Acceleration: state_.angularAcceleration += torque; break;
        case ForceMode::Impulse: state_.angularVelocityChange += torque * invMass; break;
        case ForceMode::VelocityChange: state_.angularVelocityChange += torque; break;
    }
}

void Rigidbody::MovePosition(Vector3 p) {
    if (!Finite(p)) {
        Log::Error("Rigidbody on '" + name() + "': MovePosition to a non-finite point is ignored");
        return;
    }
    // Writes the transform directly, leaving velocity and pending forces as they were.
    transform().SetPosition(p);
}

void Rigidbody::MoveRotation(Quaternion q) { transform().SetRotation(q); }

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

}  // namespace engine
