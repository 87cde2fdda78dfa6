// Bookkeeping that ties a physics component to its world's registry; a copied component starts unregistered.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class Transform;

namespace detail {

struct PhysicsSlot {
    PhysicsSlot() = default;
    PhysicsSlot(const PhysicsSlot&) {}
    PhysicsSlot& operator=(const PhysicsSlot&) { return *this; }

    PhysicsWorld* world = nullptr;
    int index = -1;        // position in the world's registry
    uint32_t serial = 0;   // registration order, never reused within a world
    uint32_t epoch = 0;    // bumped on every disable, so a pair from before the disable is not "the same" pair
    bool warned = false;   // one log line per component for bad values

    // A collider's attached body as last found, valid while the registry of bodies is unchanged (same version) and
    // the collider's ancestors are still the ones listed.
    static constexpr int kChain = 8;
    Rigidbody* cachedBody = nullptr;
    uint64_t cachedVersion = 0;  // 0: nothing cached
    const Transform* chain[kChain] = {};
    int chainLength = 0;

    // The world shape as last placed (Collider::PlacedShape) and what it was placed from: the collider's own
    // values and the local pose of each transform from its own up to the root. Deeper chains are not kept. Held
    // apart, and only for colliders that use it, so the registry's pass over every collider stays compact.
    static constexpr int kPoseChain = 8;
    static constexpr int kKey = 6;
    struct Pose {
        const Transform* transform = nullptr;
        Vector3 position{};
        Quaternion rotation{};
        Vector3 scale{};
    };
    struct Placed {
        WorldShape shape;
        Pose poses[kPoseChain];
        float key[kKey] = {};
        int poseCount = 0;  // 0: nothing kept
    };
    std::unique_ptr<Placed> placed;
};

// Forces and motion tracking of a body between steps; a copy starts at rest.
struct BodyState {
    BodyState() = default;
    BodyState(const BodyState&) {}
    BodyState& operator=(const BodyState&) { return *this; }

    Vector3 acceleration{};          // from forces and accelerations, applied over the next step
    Vector3 velocityChange{};        // from impulses and velocity changes, applied at the next step
    Vector3 angularAcceleration{};
    Vector3 angularVelocityChange{};
    Vector3 previousPosition{};
    Vector3 trackedVelocity{};       // how a kinematic body moved between the last two steps it was seen in
    int trackedStep = -1;            // the step that recorded previousPosition
};

}  // namespace detail
}  // namespace engine
