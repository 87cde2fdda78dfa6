// Rigid bodies: a dynamic body is moved by gravity, forces and contacts; a kinematic one only by whoever sets it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsSlot.h"

namespace engine {

enum class ForceMode {
    Force,           // mass-dependent, spread over the step
    Acceleration,    // mass-independent, spread over the step
    Impulse,         // mass-dependent, all at once
    VelocityChange,  // mass-independent, all at once
};

// Bits of Rigidbody::constraints.
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 1 << 0;
inline constexpr int FreezePositionY = 1 << 1;
inline constexpr int FreezePositionZ = 1 << 2;
inline constexpr int FreezeRotationX = 1 << 3;
inline constexpr int FreezeRotationY = 1 << 4;
inline constexpr int FreezeRotationZ = 1 << 5;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

enum class CollisionDetection { Discrete, Continuous };

// The body owns the colliders on its object and on descendants without a body of their own. Its enabled flag is
// not read: switch it off with isKinematic.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1;
    // Fraction of velocity lost per second (linear, clamped so a step never reverses the motion).
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    Vector3 velocity{};
    // Radians per second about each world axis.
    Vector3 angularVelocity{};
    int constraints = RigidbodyConstraints::None;
    // Recorded for content that asks for it; every body is stepped the same way.
    CollisionDetection collisionDetection = CollisionDetection::Discrete;

    // Applied at the next physics step; ignored (with nothing left pending) while kinematic.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Torque over a unit inertia per unit of mass.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Places the body now (kinematic or not).
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    Vector3 position() const;
    Quaternion rotation() const;

    void OnCreate() final;

private:
    friend class PhysicsWorld;
    detail::PhysicsSlot slot_;
    detail::BodyState state_;
};

}  // namespace engine
