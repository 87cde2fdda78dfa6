// The physics system of a world: steps the bodies, computes trigger events as a diff of overlap sets, and answers
// ray casts and overlap queries. Reached with world.GetSystem<PhysicsWorld>().
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
class Rigidbody;
class HingeJoint;

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

enum class TriggerQuery { Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
    Vector3 point{};
    Vector3 normal{};
    float distance = 0;
};

// One collider that a query shape penetrates: moving the shape by normal * depth leaves it.
struct ShapeContact {
    Collider* collider = nullptr;
    Vector3 normal{};
    float depth = 0;
};

class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void PhysicsStep(float dt) override;

    Vector3 gravity{0, -9.81f, 0};
    // The plane y = groundHeight stops dynamic bodies coming from above. Bodies that start a step wholly below it
    // do not meet it (content placed under the floor, such as a far-away preview stage, keeps its own supports).
    bool groundEnabled = true;
    float groundHeight = 0;
    // Coulomb-style: sliding speed lost per unit of speed a contact stops.
    float friction = 0.6f;

    // ---- layer collision matrix (symmetric; applies to contacts, trigger pairs and the walker)
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool LayersCollide(int a, int b) const;

    // ---- queries (against colliders as placed now; the ground plane is not a collider and is never hit)
    // The nearest hit along the ray; a collider containing the origin is not hit. layerMask bit n = layer n.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::Ignore);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                       uint32_t layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::Ignore);
    // Colliders overlapping the sphere, in creation order.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers,
                                         TriggerQuery triggers = TriggerQuery::Ignore);
    // Penetrations of `shape` into static solid colliders (not triggers, no rigid body) whose layer collides with
    // `layer`. Colliders on `ignore` or below it are skipped. Appends to `out`.
    void StaticContacts(const WorldShape& shape, int layer, const SceneObject* ignore, std::vector<ShapeContact>& out);

    // ---- counters for tests and benchmarks
    size_t colliderCount() const;
    size_t bodyCount() const;
    // Trigger pairs overlapping after the last step.
    size_t overlapPairCount() const { return pairs_.size(); }
    int stepCount() const { return steps_; }

private:
    friend class Collider;
    friend class Rigidbody;

    struct Entry {
        Collider* collider = nullptr;
        Rigidbody* body = nullptr;
        SceneObject* object = nullptr;
        WorldShape shape;
        uint32_t serial = 0;
        uint32_t epoch = 0;
        int layer = 0;
        int bodyIndex = -1;
        bool eligible = false;
        bool trigger = false;
        bool dynamic = false;  // attached to a non-kinematic body
    };
    struct Pair {
        uint32_t a = 0, b = 0;  // serials: a is the side that looked (see README), b the trigger found
        uint32_t epochA = 0, epochB = 0;
        Handle<Collider> ca, cb;
        bool SameKey(const Pair& o) const { return a == o.a && b == o.b; }
        bool KeyLess(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    enum class EventKind { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        Handle<Collider> a, b;
    };

    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(Rigidbody* b);
    void Unregister(Rigidbody* b);
    void Compact();
    // trackDt > 0 (inside a step): also records how kinematic bodies with colliders moved since the last step.
    void BuildEntries(float trackDt = 0);
    void BuildSolidGrid();
    void EnsureCache();
    void StepBody(Rigidbody& body, float dt);
    bool HingeMotion(Rigidbody& body, const std::vector<HingeJoint*>& joints, Vector3& p, Quaternion& q,
                     Vector3& v, Vector3& w, float dt);
    bool Ignores(const Rigidbody& body, const Entry& other, const std::vector<HingeJoint*>& joints) const;
    void ComputePairs();
    void DiffPairs();
    void Deliver(const Event& e);
    void DeliverSide(EventKind kind, Collider& self, const Handle<Collider>& other);
    void DeliverTo(SceneObject* obj, EventKind kind, const Handle<Collider>& other);
    int LayerOf(const Collider& c);
    // Same answer as Collider::attachedRigidbody, by the registry instead of a search of every component.
    Rigidbody* AttachedBody(Collider& c);
    bool Live(const Handle<Collider>& h, uint32_t epoch) const;

    World& world_;
    std::vector<Collider*> colliders_;  // registration order; null where one went, until the next compaction
    std::vector<Rigidbody*> bodies_;
    std::unordered_map<const SceneObject*, Rigidbody*> bodyByObject_;
    int sharedBodyObjects_ = 0;  // registrations on an object that already had a body
    uint64_t bodyVersion_ = 1;   // bumped whenever a body comes or goes
    bool holes_ = false;
    uint32_t nextSerial_ = 1;

    std::vector<Entry> entries_;  // parallel to colliders_ after a build
    std::vector<Aabb> bounds_;    // parallel to entries_, for the grids
    std::vector<uint32_t> bodyEntryStart_, bodyEntries_;
    BroadphaseGrid solidGrid_;    // static and kinematic solids: what dynamic bodies and walkers run into
    BroadphaseGrid triggerGrid_;
    BroadphaseGrid bodyTriggerGrid_;  // the triggers that have a body, when there are many
    std::vector<uint32_t> members_, candidates_, bodyTriggers_;
    bool cacheValid_ = false;
    int cacheFrame_ = -1;
    int cacheStep_ = -1;

    std::vector<Pair> pairs_, nextPairs_;
    std::vector<Event> exits_, enters_, stays_;
    std::vector<Handle<Component>> receivers_;
    uint32_t ignoreMatrix_[32] = {};
    int steps_ = 0;
};

}  // namespace engine
