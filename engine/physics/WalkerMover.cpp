// Collide-and-slide by pieces: step, then push out of whatever the capsule entered along the wall's horizontal normal.
#include "engine/physics/WalkerMover.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Bounds the contact queries of one move. With radius 0.5 a piece is at most 0.25 long until the
// move exceeds 16 units; beyond that the pieces grow.
constexpr int kMaxPieces = 64;
// Leaving one wall can enter another, as in a corner, so the push is repeated against fresh
// contacts.
constexpr int kPushIterations = 4;
// A contact normal flatter than this (horizontal part below 0.3) is a floor or ceiling.
constexpr float kMinHorizontal = 0.3f;
}  // namespace

WorldShape WalkerMover::CapsuleAt(Vector3 position) const {
    float r = std::max(0.01f, std::fabs(radius));
    // Distance from the centre to each cap's centre: 0.5 for height 2 and radius 0.5. A height
    // under twice the radius gives 0, which makes a sphere.
    float half = std::max(0.0f, std::fabs(height) * 0.5f - r);
    Vector3 c = position + center;
    return WorldShape::Capsule(c - Vector3::up() * half, c + Vector3::up() * half, r);
}

Vector3 WalkerMover::Move(Vector3 displacement) {
    if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y) || !std::isfinite(displacement.z)) {
        if (!warned_) {
            warned_ = true;
            Log::Error("WalkerMover on '" + name() + "': non-finite displacement ignored");
        }
        return Vector3::zero();
    }
    Transform& t = transform();
    const Vector3 start = t.position();
    float len = displacement.magnitude();
    if (len <= 0) return Vector3::zero();
    float piece = std::max(0.01f, std::fabs(radius)) * 0.5f;
    // With radius 0.5, a move of 0.6 gives 0.6 / 0.25 = 2.4, rounded up to 3 pieces of 0.2.
    int pieces = std::min(kMaxPieces, std::max(1, static_cast<int>(std::ceil(len / piece))));
    Vector3 step = displacement / static_cast<float>(pieces);
    Vector3 pos = start;
    // Each piece starts from the corrected position, so the part of the motion along a wall
    // survives and becomes the slide.
    for (int i = 0; i < pieces; ++i) pos = Depenetrate(pos + step);
    t.SetPosition(pos);
    return pos - start;
}

Vector3 WalkerMover::Depenetrate(Vector3 pos) {
    PhysicsWorld& physics = world().GetSystem<PhysicsWorld>();
    std::vector<ShapeContact> contacts;
    const float maxPush = std::max(0.01f, std::fabs(radius));
    for (int iter = 0; iter < kPushIterations; ++iter) {
        contacts.clear();
        // Passing its own object keeps the walker from colliding with colliders on itself or its
        // children.
        physics.StaticContacts(CapsuleAt(pos), sceneObject().layer(), &sceneObject(), contacts);
        float bestDepth = 0;
        Vector3 push;
        for (const ShapeContact& c : contacts) {
            Vector3 h{c.normal.x, 0, c.normal.z};
            float hl = h.magnitude();
            if (hl < kMinHorizontal) continue;
            // The push is horizontal only, so it must be longer than the depth along a tilted
            // normal: depth 0.06 with horizontal part 0.6 needs 0.1.
            float d = c.depth / hl;
            // Only the contact needing the longest push is resolved in this pass; the others are
            // measured again after the move.
            if (d > bestDepth) {
                bestDepth = d;
                push = h / hl;
            }
        }
        if (bestDepth <= 0) break;
        // The skin is added to the push, and the total is capped at one radius so that a deep
        // overlap cannot throw the walker far in one pass.
        pos += push * std::min(maxPush, bestDepth + std::max(0.0f, skinWidth));
    }
    return pos;
}

}  // namespace engine
