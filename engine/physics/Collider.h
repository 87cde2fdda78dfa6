// Colliders: box, sphere and capsule shapes on a scene object, solid or trigger, placed by the object's transform.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsSlot.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Rigidbody;

// The base of every collider. Scale applies: a box by each axis, a sphere by the largest axis, a capsule's height
// by its own axis and its radius by the larger of the other two.
class Collider : public Component {
public:
    ~Collider() override;

    // A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and never blocks anything.
    bool isTrigger = false;
    // Offset from the object's origin, in its local space.
    Vector3 center{};

    // The rigid body on this object or its nearest ancestor that has one; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // The collider in world space as its transform places it now.
    WorldShape worldShape() const;
    Aabb bounds() const { return worldShape().bounds; }

    void OnCreate() final;
    void OnDisable() final;

protected:
    Collider() = default;
    Collider(const Collider&) = default;
    virtual WorldShape ShapeFor(const Matrix4x4& localToWorld, Quaternion rotation, Vector3 scale) const = 0;
    // The values of this collider that ShapeFor reads, as floats (unused ones 0).
    virtual void ShapeKey(float (&key)[detail::PhysicsSlot::kKey]) const = 0;

private:
    friend class PhysicsWorld;
    // worldShape(), kept from the last call while nothing it is computed from changed: the same shape, bit for
    // bit, for the price of a comparison when the collider rests.
    const WorldShape& PlacedShape();
    detail::PhysicsSlot slot_;
};

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vector3 size_, Vector3 center_ = {}) : size(size_) { center = center_; }
    Vector3 size{1, 1, 1};

protected:
    WorldShape ShapeFor(const Matrix4x4& localToWorld, Quaternion rotation, Vector3 scale) const override;
    void ShapeKey(float (&key)[detail::PhysicsSlot::kKey]) const override;
};

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius_, Vector3 center_ = {}) : radius(radius_) { center = center_; }
    float radius = 0.5f;

protected:
    WorldShape ShapeFor(const Matrix4x4& localToWorld, Quaternion rotation, Vector3 scale) const override;
    void ShapeKey(float (&key)[detail::PhysicsSlot::kKey]) const override;
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius_, float height_, Vector3 center_ = {}) : radius(radius_), height(height_) {
        center = center_;
    }
    float radius = 0.5f;
    // End to end, caps included; never shorter than the diameter.
    float height = 2.0f;
    // The local axis the capsule runs along: 0 = x, 1 = y, 2 = z.
    int direction = 1;

protected:
    WorldShape ShapeFor(const Matrix4x4& localToWorld, Quaternion rotation, Vector3 scale) const override;
    void ShapeKey(float (&key)[detail::PhysicsSlot::kKey]) const override;

private:
    mutable bool warnedDirection_ = false;
};

}  // namespace engine
