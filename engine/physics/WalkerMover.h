// The walker's mover: moves its object by a displacement as an upright capsule that slides along static colliders.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/WorldShape.h"

namespace engine {

// Blocks against colliders that are solid and static (no rigid body), on layers that collide with this object's
// layer. Surfaces whose normal is mostly vertical (floors, low steps, ceilings) never block: the walker keeps its
// height, and the game's floors are flat.
class WalkerMover : public Component {
public:
    float radius = 0.5f;
    // Foot to head, caps included.
    float height = 2.0f;
    // Capsule centre relative to the object's position (world axes; the capsule never tilts).
    Vector3 center{0, 1, 0};
    // Gap kept from a blocking surface, so resting against a wall does not count as touching it.
    float skinWidth = 0.01f;

    // Moves the object by `displacement` (long moves in pieces, so nothing is tunnelled through) and returns the
    // movement actually made.
    Vector3 Move(Vector3 displacement);
    WorldShape CapsuleAt(Vector3 position) const;

private:
    Vector3 Depenetrate(Vector3 position);
    bool warned_ = false;
};

}  // namespace engine
