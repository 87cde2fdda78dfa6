// Collider registration and the world shapes of each collider kind.
#include "engine/physics/Collider.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Links colliders to the physics registry and turns their local settings into world shapes.
// OnCreate registers the collider and the destructor takes it out through slot_.world, which
// PhysicsWorld clears if it is destroyed first. worldShape reads the transform at the time of the
// call and passes matrix, rotation and scale to the ShapeFor of the concrete kind, so a moved
// object needs no update here.
Collider::~Collider() {
    if (slot_.world) slot_.world->Unregister(this);
}

// Registration waits for the first activation, so template colliders never take part.
void Collider::OnCreate() { world().GetSystem<PhysicsWorld>().Register(this); }

void Collider::OnDisable() { ++slot_.epoch; }

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->sceneObject().GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

WorldShape Collider::worldShape() const {
    const Transform& t = transform();
    return ShapeFor(t.localToWorldMatrix(), t.rotation(), t.lossyScale());
}

WorldShape BoxCollider::ShapeFor(const Matrix4x4& m, Quaternion rotation, Vector3 scale) const {
    return WorldShape::Box(m.MultiplyPoint3x4(center), rotation, Vector3::Scale(size, scale) * 0.5f);
}

WorldShape SphereCollider::ShapeFor(const Matrix4x4& m, Quaternion, Vector3 scale) const {
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return WorldShape::Sphere(m.MultiplyPoint3x4(center), std::fabs(radius) * s);
}

WorldShape CapsuleCollider::ShapeFor(const Matrix4x4& m, Quaternion rotation, Vector3 scale) const {
    int dir = direction;
    // Settled before scale[dir] is read below, which needs an index in 0..2.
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
    // Half the distance between the cap centres. Radius 0.5 and height 2 at scale 1 give 1 - 0.5 =
    // 0.5, so the caps end 1 from the centre; a height below the diameter gives 0, a sphere.
    float halfSegment = std::max(0.0f, std::fabs(height) * along * 0.5f - r);
    Vector3 c = m.MultiplyPoint3x4(center);
    Vector3 d = rotation * axisLocal * halfSegment;
    return WorldShape::Capsule(c - d, c + d, r);
}

}  // namespace engine
