// Collider registration and the world shapes of each collider kind.
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// The slot's world is null for a collider that was never registered, so there is nothing to undo.
Collider::~Collider() {
    if (slot_.world) slot_.world->Unregister(this);
}

// Registration waits for the first activation, so template colliders never take part.
void Collider::OnCreate() { world().GetSystem<PhysicsWorld>().Register(this); }

// Disabling leaves the registration in place and only advances the epoch; the destructor is what
// unregisters.
void Collider::OnDisable() { ++slot_.epoch; }

// Searches this object first, then each ancestor, so the nearest body wins.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->sceneObject().GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

WorldShape Collider::worldShape() const {
    const Transform& t = transform();
    return ShapeFor(t.localToWorldMatrix(), t.rotation(), t.lossyScale());
}

// Reuses the stored shape while the collider's own fields and the local pose of every transform up
// to the root are unchanged. Comparing local values avoids building the world matrix just to
// detect a move.
const WorldShape& Collider::PlacedShape() {
    using Slot = detail::PhysicsSlot;
    if (!slot_.placed) slot_.placed = std::make_unique<Slot::Placed>();
    Slot::Placed& s = *slot_.placed;
    // Zero-filled because some kinds write fewer entries than the key holds; the rest must still
    // compare equal.
    float key[Slot::kKey] = {};
    ShapeKey(key);
    bool same = s.poseCount > 0 && std::equal(key, key + Slot::kKey, s.key);
    int k = 0;
    const Transform* t = &transform();
    for (; t && same; t = t->parent(), ++k) {
        const Slot::Pose& p = s.poses[k];
        same = k < s.poseCount && p.transform == t && p.position == t->localPosition() &&
               p.rotation == t->localRotation() && p.scale == t->localScale();
    }
    // The count check catches a shortened chain: with 3 stored poses, an object detached from its
    // parents matches at k = 0 and ends with k = 1, so it is rebuilt.
    if (same && k == s.poseCount) return s.shape;
    s.shape = worldShape();
    std::copy(key, key + Slot::kKey, s.key);
    // Cleared first so that the early return below leaves the cache marked as unusable.
    s.poseCount = 0;
    k = 0;
    for (t = &transform(); t; t = t->parent(), ++k) {
        if (k == Slot::kPoseChain) return s.shape;  // too deep to keep: placed anew every time
        s.poses[k] = {t, t->localPosition(), t->localRotation(), t->localScale()};
    }
    s.poseCount = k;
    return s.shape;
}

// Each ShapeKey must cover every field its ShapeFor reads, or an edit to that field would keep the
// old shape.
void BoxCollider::ShapeKey(float (&key)[detail::PhysicsSlot::kKey]) const {
    key[0] = center.x, key[1] = center.y, key[2] = center.z, key[3] = size.x, key[4] = size.y, key[5] = size.z;
}
void SphereCollider::ShapeKey(float (&key)[detail::PhysicsSlot::kKey]) const {
    key[0] = center.x, key[1] = center.y, key[2] = center.z, key[3] = radius;
}
void CapsuleCollider::ShapeKey(float (&key)[detail::PhysicsSlot::kKey]) const {
    key[0] = center.x, key[1] = center.y, key[2] = center.z, key[3] = radius, key[4] = height;
    key[5] = static_cast<float>(direction);
}

WorldShape BoxCollider::ShapeFor(const Matrix4x4& m, Quaternion rotation, Vector3 scale) const {
    return WorldShape::Box(m.MultiplyPoint3x4(center), rotation, Vector3::Scale(size, scale) * 0.5f);
}

WorldShape SphereCollider::ShapeFor(const Matrix4x4& m, Quaternion, Vector3 scale) const {
    // A sphere cannot stretch, so the largest axis scale applies: radius 0.5 at scale (1, 2, 3)
    // gives 1.5.
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return WorldShape::Sphere(m.MultiplyPoint3x4(center), std::fabs(radius) * s);
}

WorldShape CapsuleCollider::ShapeFor(const Matrix4x4& m, Quaternion rotation, Vector3 scale) const {
    int dir = direction;
    if (dir < 0 || dir > 2) {
        dir = 1;
        if (!warnedDirection_) {
            warnedDirection_ = true;
            Log::Error("CapsuleCollider on '" + name() + "': direction " + std::to_string(direction) +
                       " is not 0, 1 or 2; using 1 (y)");
        }
    }
    Vector3 axisLocal = dir == 0 ? Vector3::right() : (dir == 1 ? Vector3::up() : Vector3::forward());
    float along = std::fabs(scale[dir]);
    float radial = std::max(std::fabs(scale[(dir + 1) % 3]), std::fabs(scale[(dir + 2) % 3]));
    float r = std::fabs(radius) * radial;
    // Height includes both caps. Height 2, radius 0.5, direction 1 and scale (1, 3, 2) give r = 1
    // and a half segment of 3 - 1 = 2. A height below the diameter clamps to 0, leaving a sphere.
    float halfSegment = std::max(0.0f, std::fabs(height) * along * 0.5f - r);
    Vector3 c = m.MultiplyPoint3x4(center);
    Vector3 d = rotation * axisLocal * halfSegment;
    return WorldShape::Capsule(c - d, c + d, r);
}

}  // namespace engine
