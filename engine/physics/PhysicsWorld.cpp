// The physics step: body integration with contacts, ground and hinges, then the trigger diff and its delivery.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Moves rigid bodies one step at a time, tells overlapping triggers about each other, and answers
// ray and overlap queries. Registered colliders are copied into entries_ and bounds_, which share
// one index with colliders_; the grids and index lists store that index. A step builds this
// snapshot, integrates the dynamic bodies against the solid grid, re-places their shapes, computes
// the trigger pairs, compares them with the last step's and only then runs callbacks. Queries read
// the same snapshot through EnsureCache, which rebuilds it when the registry, the frame or the
// step count has changed.
constexpr int kContactIterations = 3;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Works on world axes. StepBody calls it before moving and again after contacts, because a contact
// normal or a hinge can put speed back on a frozen axis.
void Freeze(Vector3& v, Vector3& w, int c) {
    using namespace RigidbodyConstraints;
    if (c & FreezePositionX) v.x = 0;
    if (c & FreezePositionY) v.y = 0;
    if (c & FreezePositionZ) v.z = 0;
    if (c & FreezeRotationX) w.x = 0;
    if (c & FreezeRotationY) w.y = 0;
    if (c & FreezeRotationZ) w.z = 0;
}

// Stops the approach along the normal (no bounce) and lets friction eat into the sliding speed.
void RespondToContact(Vector3& v, Vector3 normal, Vector3 otherVelocity, float friction) {
    // Speeds are taken relative to the other surface, so resting on a moving platform counts as no
    // motion. Example with a still floor, normal up, friction 0.5 and v = (3, -4, 0): vn is -4, v
    // becomes (3, 0, 0), friction may remove up to 0.5 * 4 = 2, and v ends as (1, 0, 0).
    Vector3 rel = v - otherVelocity;
    float vn = Vector3::Dot(rel, normal);
    if (vn >= 0) return;
    v -= normal * vn;
    Vector3 relAfter = v - otherVelocity;
    Vector3 tangent = relAfter - normal * Vector3::Dot(relAfter, normal);
    float lt = tangent.magnitude();
    // The min keeps friction from reversing the slide: at friction 1 the example above could lose
    // 4 but has only 3, so it just stops. The threshold avoids dividing by a zero length.
    if (lt > 1e-6f) v -= tangent / lt * std::min(lt, std::max(0.0f, friction) * -vn);
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {}

PhysicsWorld::~PhysicsWorld() {
    // Components can outlive the world, so their slots must not keep pointing at it. Null elements
    // are holes left by Unregister.
    for (Collider* c : colliders_)
        if (c) {
            c->slot_.world = nullptr;
            c->slot_.index = -1;
        }
    for (Rigidbody* b : bodies_)
        if (b) {
            b->slot_.world = nullptr;
            b->slot_.index = -1;
        }
}

// ---------------------------------------------------------------- registry

void PhysicsWorld::Register(Collider* c) {
    // A component already registered, even with another world, is left as it is; it has to be
    // unregistered before it can join this one.
    if (c->slot_.world) return;
    c->slot_.world = this;
    c->slot_.index = static_cast<int>(colliders_.size());
    // Serials rise in the order of registration and new colliders go to the end, so colliders_ is
    // sorted by serial. ComputePairs relies on that order.
    c->slot_.serial = nextSerial_++;
    colliders_.push_back(c);
    cacheValid_ = false;
}

void PhysicsWorld::Unregister(Collider* c) {
    int i = c->slot_.index;
    if (i >= 0 && static_cast<size_t>(i) < colliders_.size() && colliders_[static_cast<size_t>(i)] == c) {
        // The element is nulled, not erased, so the indices kept in the other slots remain right
        // until Compact renumbers them.
        colliders_[static_cast<size_t>(i)] = nullptr;
        holes_ = true;
    }
    c->slot_.world = nullptr;
    c->slot_.index = -1;
    cacheValid_ = false;
}

void PhysicsWorld::Register(Rigidbody* b) {
    if (b->slot_.world) return;
    b->slot_.world = this;
    b->slot_.index = static_cast<int>(bodies_.size());
    b->slot_.serial = nextSerial_++;
    bodies_.push_back(b);
    // emplace does not overwrite, so the first body registered on an object stays the one in the
    // map. Further bodies on that object are just counted, which tells Unregister whether a
    // successor is worth searching for.
    if (!bodyByObject_.emplace(&b->sceneObject(), b).second) ++sharedBodyObjects_;
    // A new version makes the attached body cached in each collider stale, as this body may now be
    // the nearest one.
    ++bodyVersion_;
    cacheValid_ = false;
}

void PhysicsWorld::Unregister(Rigidbody* b) {
    int i = b->slot_.index;
    if (i >= 0 && static_cast<size_t>(i) < bodies_.size() && bodies_[static_cast<size_t>(i)] == b) {
        bodies_[static_cast<size_t>(i)] = nullptr;
        holes_ = true;
    }
    const SceneObject* obj = &b->sceneObject();
    // If b is the mapped body, the earliest registered of the others on its object replaces it. If
    // it is not, b was one of the counted extras and the count drops by one.
    if (auto it = bodyByObject_.find(obj); it != bodyByObject_.end() && it->second == b) {
        bodyByObject_.erase(it);
        // A second body on the same object takes over.
        if (sharedBodyObjects_ > 0)
            for (Rigidbody* other : bodies_)
                if (other && other != b && &other->sceneObject() == obj) {
                    bodyByObject_.emplace(obj, other);
                    // The successor is now in the map and no longer an extra.
                    --sharedBodyObjects_;
                    break;
                }
    } else if (sharedBodyObjects_ > 0) {
        --sharedBodyObjects_;
    }
    ++bodyVersion_;
    b->slot_.world = nullptr;
    b->slot_.index = -1;
    cacheValid_ = false;
}

// Closes the holes. std::remove keeps the order, so the colliders stay sorted by serial, but
// indices change: none may be kept across a call to BuildEntries, which starts with this.
void PhysicsWorld::Compact() {
    if (!holes_) return;
    holes_ = false;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), nullptr), colliders_.end());
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot_.index = static_cast<int>(i);
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot_.index = static_cast<int>(i);
}

// Counts non-null elements, because size() would include holes until the next Compact.
size_t PhysicsWorld::colliderCount() const {
    return static_cast<size_t>(std::count_if(colliders_.begin(), colliders_.end(), [](auto* c) { return c; }));
}
size_t PhysicsWorld::bodyCount() const {
    return static_cast<size_t>(std::count_if(bodies_.begin(), bodies_.end(), [](auto* b) { return b; }));
}

// ---------------------------------------------------------------- layers

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("IgnoreLayerCollision: layers " + std::to_string(a) + " and " + std::to_string(b) +
                   " must both be in 0..31");
        return;
    }
    if (ignore) {
        // Both rows are written so the matrix stays symmetric and LayersCollide can read just one
        // of them. Ignoring layers 8 and 3 sets bit 3 of row 8 and bit 8 of row 3.
        ignoreMatrix_[a] |= 1u << b;
        ignoreMatrix_[b] |= 1u << a;
    } else {
        ignoreMatrix_[a] &= ~(1u << b);
        ignoreMatrix_[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // A layer outside the matrix collides with everything. The test also keeps the shift and the
    // array index in range, which matters for StaticContacts, where the layer comes straight from
    // the caller.
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return ((ignoreMatrix_[a] >> b) & 1u) == 0;
}

int PhysicsWorld::LayerOf(const Collider& c) {
    int l = c.sceneObject().layer();
    // The result is always in 0..31, so the queries can shift their layer mask by it.
    if (l >= 0 && l <= 31) return l;
    // The flag is shared with the non-finite shape message in BuildEntries, so a collider logs
    // whichever problem shows up first and then stays quiet.
    if (!c.slot_.warned) {
        const_cast<Collider&>(c).slot_.warned = true;
        Log::Error("Physics: '" + c.sceneObject().name() + "' is on layer " + std::to_string(l) +
                   ", outside 0..31; its colliders act as layer 0");
    }
    return 0;
}

Rigidbody* PhysicsWorld::AttachedBody(Collider& c) {
    auto& s = c.slot_;
    // The cached body holds if no body was registered or removed since and the walk up the parents
    // meets the recorded chain, transform by transform. This catches a reparented collider without
    // a map lookup per ancestor.
    if (s.cachedVersion == bodyVersion_) {
        const Transform* t = c.transform().parent();
        int k = 0;
        while (t && k < s.chainLength && s.chain[k] == t) {
            t = t->parent();
            ++k;
        }
        // Both must end together. With a recorded chain of two ancestors and a collider now under
        // the first alone, the walk ends at k = 1, not 2, and the search runs again.
        if (!t && k == s.chainLength && (!s.cachedBody || !s.cachedBody->IsDestroying())) return s.cachedBody;
    }
    Rigidbody* found = nullptr;
    s.chainLength = 0;
    bool complete = true;
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        if (t != &c.transform()) {
            // The collider's own transform is not recorded, just its ancestors. With more than
            // kChain of them the chain is cut short and could not prove anything, so the result is
            // not cached.
            if (s.chainLength == detail::PhysicsSlot::kChain) complete = false;
            else s.chain[s.chainLength++] = t;
        }
        // Once a body is found the loop goes on only to record the rest of the chain, since
        // reparenting higher up must also invalidate the cache.
        if (found || bodyByObject_.empty()) continue;
        auto it = bodyByObject_.find(&t->sceneObject());
        // The walk starts at the collider's own object, so the nearest body wins. One that is
        // being destroyed is passed over in favour of a body further up.
        if (it != bodyByObject_.end() && !it->second->IsDestroying()) found = it->second;
    }
    s.cachedBody = found;
    // Version 0 marks the slot as holding nothing.
    s.cachedVersion = complete ? bodyVersion_ : 0;
    return found;
}

// ---------------------------------------------------------------- cache

void PhysicsWorld::BuildEntries(float trackDt) {
    // Must come first: the entry indices and the bodyIndex values taken below refer to positions
    // in the compacted lists.
    Compact();
    const size_t n = colliders_.size();
    entries_.resize(n);
    bounds_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Collider* c = colliders_[i];
        Entry& e = entries_[i];
        e = Entry{};
        e.collider = c;
        e.serial = c->slot_.serial;
        e.epoch = c->slot_.epoch;
        // A collider that takes no part keeps its place with a default entry and bounds, so index
        // i means the same collider in colliders_, entries_ and bounds_.
        bounds_[i] = {};
        if (c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        // A collider at rest keeps its shape from the last step; one on a body is placed anew, as bodies mostly move
        // and keeping their shapes would cost more than it saves.
        Rigidbody* body = AttachedBody(*c);
        e.shape = body ? c->worldShape() : c->PlacedShape();
        if (!e.shape.IsFinite()) {
            if (!c->slot_.warned) {
                c->slot_.warned = true;
                Log::Error("Physics: a collider on '" + c->sceneObject().name() +
                           "' has a non-finite position or size; it takes no part until that is fixed");
            }
            continue;
        }
        e.eligible = true;
        e.object = &c->sceneObject();
        e.body = body;
        e.layer = LayerOf(*c);
        e.trigger = c->isTrigger;
        if (e.body && e.body->slot_.world == this) {
            e.bodyIndex = e.body->slot_.index;
            e.dynamic = !e.body->isKinematic;
            // Only a kinematic body's speed is ever read (as an obstacle's), and only one with a collider.
            auto& st = e.body->state_;
            // The trackedStep test lets just the first collider of a body record the motion; a
            // second one would measure from the position stored a moment ago and get zero.
            if (trackDt > 0 && !e.dynamic && st.trackedStep != steps_) {
                Vector3 p = e.body->transform().position();
                const bool seenLastStep = st.trackedStep == steps_ - 1;
                // A body not seen in the previous step gets zero speed, so one that was disabled
                // and moved far away does not hit things with a huge velocity. A body that moved
                // 0.1 in a step of 0.02 gets 5 units per second.
                st.trackedVelocity = seenLastStep ? (p - st.previousPosition) / trackDt : Vector3::zero();
                st.previousPosition = p;
                st.trackedStep = steps_;
            }
        }
        bounds_[i] = e.shape.bounds;
    }
    // The colliders of each body, grouped by counting sort.
    bodyEntryStart_.assign(bodies_.size() + 1, 0);
    for (const Entry& e : entries_)
        if (e.eligible && e.bodyIndex >= 0) bodyEntryStart_[static_cast<size_t>(e.bodyIndex) + 1]++;
    for (size_t i = 1; i < bodyEntryStart_.size(); ++i) bodyEntryStart_[i] += bodyEntryStart_[i - 1];
    bodyEntries_.resize(bodyEntryStart_.back());
    // Filling advances a copy, because StepBody still needs the starts themselves.
    std::vector<uint32_t> cursor(bodyEntryStart_.begin(), bodyEntryStart_.end() - 1);
    for (size_t i = 0; i < n; ++i) {
        const Entry& e = entries_[i];
        if (e.eligible && e.bodyIndex >= 0)
            bodyEntries_[cursor[static_cast<size_t>(e.bodyIndex)]++] = static_cast<uint32_t>(i);
    }
}

void PhysicsWorld::BuildSolidGrid() {
    members_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        // Solids that block are those without a dynamic body, so dynamic bodies pass through one
        // another. It also lets one grid serve the whole step while those bodies move.
        if (e.eligible && !e.trigger && !e.dynamic) members_.push_back(static_cast<uint32_t>(i));
    }
    solidGrid_.Build(bounds_, members_);
}

void PhysicsWorld::EnsureCache() {
    const int frame = world_.time().frameCount;
    // Within one frame and step the snapshot is reused. A transform moved in between does not by
    // itself cause a rebuild here, so queries still see the old place.
    if (cacheValid_ && cacheFrame_ == frame && cacheStep_ == steps_) return;
    BuildEntries();
    BuildSolidGrid();
    cacheValid_ = true;
    cacheFrame_ = frame;
    cacheStep_ = steps_;
}

// ---------------------------------------------------------------- step

void PhysicsWorld::PhysicsStep(float dt) {
    // Written this way round so that NaN is refused as well as zero and negative values.
    if (!(dt > 0)) return;
    // Must precede BuildEntries, which recognises consecutive steps of a kinematic body by this
    // number.
    ++steps_;
    BuildEntries(dt);
    BuildSolidGrid();

    auto active = [](const Rigidbody* b) {
        return b && !b->IsDestroying() && b->sceneObject().activeInHierarchy();
    };
    bool moved = false;
    for (Rigidbody* b : bodies_) {
        if (!b || b->isKinematic || !active(b)) continue;
        StepBody(*b, dt);
        moved = true;
    }
    if (moved) {
        // A body carries its child colliders along, whichever body stepped last.
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (!e.eligible || !e.dynamic) continue;
            e.shape = e.collider->worldShape();
            if (!e.shape.IsFinite()) {
                e.eligible = false;
                bounds_[i] = {};
                continue;
            }
            bounds_[i] = e.shape.bounds;
        }
    }
    // The trigger grid is built after the bodies have moved, since triggers can ride on them.
    members_.clear();
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].eligible && entries_[i].trigger) members_.push_back(static_cast<uint32_t>(i));
    triggerGrid_.Build(bounds_, members_);
    ComputePairs();
    DiffPairs();
    // The new pairs become the ones the next DiffPairs compares with, and the old buffer is
    // reused.
    pairs_.swap(nextPairs_);
    // Marked current before the callbacks, so a query made inside one uses this snapshot unless
    // the callback changes the registry.
    cacheValid_ = true;
    cacheFrame_ = world_.time().frameCount;
    cacheStep_ = steps_;

    // Callbacks may destroy, disable or create anything: the events were fixed above and every delivery re-checks
    // its handles.
    std::vector<Event> exits, enters, stays;
    // The lists move into locals so that a step started from a callback, which clears the members,
    // cannot alter what is being walked here. Afterwards the buffers go back to save allocations,
    // unless the members were filled meanwhile.
    exits.swap(exits_);
    enters.swap(enters_);
    stays.swap(stays_);
    for (const Event& e : exits) Deliver(e);
    for (const Event& e : enters) Deliver(e);
    for (const Event& e : stays) Deliver(e);
    exits.clear();
    enters.clear();
    stays.clear();
    if (exits_.empty()) exits_.swap(exits);
    if (enters_.empty()) enters_.swap(enters);
    if (stays_.empty()) stays_.swap(stays);
}

void PhysicsWorld::StepBody(Rigidbody& b, float dt) {
    Transform& t = b.transform();
    auto& st = b.state_;
    Vector3 p = t.position();
    Quaternion q = t.rotation();
    Vector3 v = b.velocity, w = b.angularVelocity;
    if (!Finite(v) || !Finite(w)) {
        if (!b.slot_.warned) {
            b.slot_.warned = true;
            Log::Error("Rigidbody on '" + b.sceneObject().name() + "': non-finite velocity reset to zero");
        }
        v = w = Vector3::zero();
    }
    // Accelerations scale with dt, velocity changes do not. The position below uses the new
    // velocity: from rest, with gravity -10 and dt 0.02, the speed becomes -0.2 and the body
    // already falls 0.004 in this step.
    v += (b.useGravity ? gravity : Vector3::zero()) * dt + st.acceleration * dt + st.velocityChange;
    w += st.angularAcceleration * dt + st.angularVelocityChange;
    // Cleared so that a force acts for one step only.
    st.acceleration = st.velocityChange = st.angularAcceleration = st.angularVelocityChange = Vector3::zero();
    // The factor stops at 0, so strong drag halts the body where it would otherwise turn it round:
    // drag 10 with dt 0.2 gives 1 - 2 = -1, taken as 0. Negative drag counts as none.
    v *= std::max(0.0f, 1.0f - std::max(0.0f, b.drag) * dt);
    w *= std::max(0.0f, 1.0f - std::max(0.0f, b.angularDrag) * dt);
    Freeze(v, w, b.constraints);

    std::vector<HingeJoint*> joints = b.sceneObject().GetComponents<HingeJoint>();
    joints.erase(std::remove_if(joints.begin(), joints.end(), [](HingeJoint* j) { return !j->enabled(); }),
                 joints.end());

    // The range of this body's colliders in bodyEntries_. It fits the slot index because both date
    // from the BuildEntries call of this step.
    const size_t bi = static_cast<size_t>(b.slot_.index);
    const uint32_t first = bodyEntryStart_[bi], last = bodyEntryStart_[bi + 1];
    bool hasSolid = false;
    // The highest point of the body's solid shapes before it moves. The ground acts only if this
    // was above it, so a body that starts wholly below the ground is not lifted out.
    float startTop = -std::numeric_limits<float>::max();
    for (uint32_t k = first; k < last; ++k) {
        const Entry& e = entries_[bodyEntries_[k]];
        if (e.trigger) continue;
        hasSolid = true;
        startTop = std::max(startTop, e.shape.bounds.max.y);
    }
    if (!hasSolid) startTop = p.y;

    const Vector3 start = p;
    // On true, HingeMotion has already written the new p, q, v and w, so the free motion below
    // must not be added on top.
    const bool hinged = !joints.empty() && HingeMotion(b, joints, p, q, v, w, dt);
    if (!hinged) {
        p += v * dt;
        float speed = w.magnitude();
        // w is in world space and radians, so the turn is applied on the left and converted to
        // degrees. The length test avoids dividing by zero, and normalizing stops rounding errors
        // from building up.
        if (speed > 1e-7f) q = (Quaternion::AngleAxis(speed * dt * Mathf::Rad2Deg, w / speed) * q).normalized();
    }
    using namespace RigidbodyConstraints;
    // Freeze has already cleared the speed, but HingeMotion places p directly, so the frozen axes
    // are restored here too.
    if (b.constraints & FreezePositionX) p.x = start.x;
    if (b.constraints & FreezePositionY) p.y = start.y;
    if (b.constraints & FreezePositionZ) p.z = start.z;
    // The transform is written before the shapes are read again, because worldShape() computes
    // them from it.
    t.SetPosition(p);
    t.SetRotation(q);
    for (uint32_t k = first; k < last; ++k) {
        uint32_t idx = bodyEntries_[k];
        entries_[idx].shape = entries_[idx].collider->worldShape();
        bounds_[idx] = entries_[idx].shape.bounds;
    }
    // Pushes p and the shapes by the same offset, which is enough as the rotation no longer
    // changes. The transform gets the final p at the end.
    auto translateBody = [&](Vector3 d) {
        p += d;
        for (uint32_t k = first; k < last; ++k) {
            uint32_t idx = bodyEntries_[k];
            entries_[idx].shape.Translate(d);
            bounds_[idx] = entries_[idx].shape.bounds;
        }
    };

    // Contacts with static and kinematic solids. A hinged body only loses the approaching speed: its position is
    // the hinge's to keep.
    for (int iter = 0; iter < kContactIterations && hasSolid; ++iter) {
        // Each pass resolves just the deepest overlap and then tests again, because leaving one
        // solid can also leave another or enter a third. What remains after the last pass waits
        // for the next step.
        float bestDepth = 0;
        Vector3 bestNormal;
        int best = -1;
        for (uint32_t k = first; k < last; ++k) {
            const Entry& mine = entries_[bodyEntries_[k]];
            if (mine.trigger || !mine.eligible) continue;
            solidGrid_.Query(mine.shape.bounds, [&](uint32_t j) {
                const Entry& other = entries_[j];
                if (Ignores(b, other, joints) || !LayersCollide(mine.layer, other.layer)) return;
                Vector3 n;
                float d;
                // The strict comparison skips contacts of zero depth, which would push by nothing,
                // and lets the first one found win a tie.
                if (ComputePenetration(mine.shape, other.shape, n, d) && d > bestDepth) {
                    bestDepth = d;
                    bestNormal = n;
                    best = static_cast<int>(j);
                }
            });
        }
        if (best < 0) break;
        const Entry& other = entries_[static_cast<size_t>(best)];
        // The solid grid holds no dynamic bodies, so a body here is kinematic and its speed is the
        // one tracked in BuildEntries.
        Vector3 otherVelocity = other.body ? other.body->state_.trackedVelocity : Vector3::zero();
        RespondToContact(v, bestNormal, otherVelocity, friction);
        // The body was not moved, so another pass would find the same contact.
        if (hinged) break;
        translateBody(bestNormal * bestDepth);
    }

    if (groundEnabled && startTop > groundHeight) {
        // Without solid shapes the body's position stands in for its lowest point. With the ground
        // at 0 and a lowest point of -0.2, the body rises by 0.2.
        float low = p.y;
        if (hasSolid) {
            low = std::numeric_limits<float>::max();
            for (uint32_t k = first; k < last; ++k) {
                const Entry& e = entries_[bodyEntries_[k]];
                if (!e.trigger) low = std::min(low, e.shape.bounds.min.y);
            }
        }
        if (low < groundHeight) {
            if (!hinged) translateBody({0, groundHeight - low, 0});
            RespondToContact(v, Vector3::up(), Vector3::zero(), friction);
        }
    }
    Freeze(v, w, b.constraints);
    t.SetPosition(p);
    b.velocity = v;
    b.angularVelocity = w;
}

bool PhysicsWorld::Ignores(const Rigidbody& body, const Entry& other, const std::vector<HingeJoint*>& joints) const {
    // This has to come first, as the tests below read the other side's body.
    if (!other.eligible || other.body == &body) return true;
    if (!other.body) return false;
    // A body held by a hinge is pinned against the one it is connected to; treating the overlap
    // there as a contact would work against the joint. The list has enabled joints only.
    for (HingeJoint* j : joints)
        if (j->connectedBody.Get() == other.body) return true;
    // A ragdoll's bones overlap where they meet; bodies above or below each other in the hierarchy never collide.
    const Transform& bt = body.transform();
    const Transform& ot = other.body->transform();
    return bt.IsChildOf(ot) || ot.IsChildOf(bt);
}

namespace {

Quaternion ConnectedRotation(Rigidbody* cb) { return cb ? cb->transform().rotation() : Quaternion::identity(); }

float TwistDegrees(Quaternion delta, Vector3 axis) {
    // Projects the vector part on the axis, which must have unit length, and so ignores any tilt
    // away from it. Doubling atan2 can leave the range, so it is folded back: a turn of 270
    // degrees gives atan2 135, doubled 270, and ends as -90.
    float s = delta.x * axis.x + delta.y * axis.y + delta.z * axis.z;
    float a = 2.0f * std::atan2(s, delta.w) * Mathf::Rad2Deg;
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

}  // namespace

// Returns false, leaving the pose and velocities alone, when no joint holds the body. Otherwise
// the first holding joint sets the line to turn about, and the others can only limit the turn or
// lock it.
bool PhysicsWorld::HingeMotion(Rigidbody& body, const std::vector<HingeJoint*>& all, Vector3& p, Quaternion& q,
                               Vector3& v, Vector3& w, float dt) {
    Transform& t = body.transform();
    struct Active {
        HingeJoint* joint;
        Rigidbody* connected;
        Vector3 anchorWorld;
        Vector3 axisWorld;
    };
    std::vector<Active> joints;
    for (HingeJoint* j : all) {
        Rigidbody* cb = j->connectedBody.Get();
        auto& f = j->frame_;
        // Runs at the first step the joint acts. Axis and rotation are stored relative to the
        // connected body, so the hinge follows when that body moves or turns.
        if (!f.configured) {
            Vector3 axisWorld = (q * j->axis).normalized();
            if (axisWorld.sqrMagnitude() == 0) {
                Log::Error("HingeJoint on '" + j->sceneObject().name() + "': zero axis; using x");
                axisWorld = q * Vector3::right();
            }
            Vector3 anchorWorld = t.TransformPoint(j->anchor);
            if (j->autoConfigureConnectedAnchor)
                j->connectedAnchor = cb ? cb->transform().InverseTransformPoint(anchorWorld) : anchorWorld;
            Quaternion cr = ConnectedRotation(cb);
            f.axisInConnected = (Quaternion::Inverse(cr) * axisWorld).normalized();
            f.reference = (Quaternion::Inverse(cr) * q).normalized();
            f.hadBody = cb != nullptr;
            f.configured = true;
        }
        // A hinge whose connected body is gone holds nothing.
        if (f.hadBody && !cb) continue;
        // The connected body is read as it stands now: a dynamic one earlier in bodies_ has
        // already moved in this step, a later one has not.
        Quaternion cr = ConnectedRotation(cb);
        Vector3 anchorWorld = cb ? cb->transform().TransformPoint(j->connectedAnchor) : j->connectedAnchor;
        joints.push_back({j, cb, anchorWorld, (cr * f.axisInConnected).normalized()});
    }
    if (joints.empty()) return false;

    const Active& main = joints.front();
    const Vector3 axis = main.axisWorld;
    const Vector3 c = main.anchorWorld;
    // Hinges on different lines lock the body in place.
    bool locked = false;
    for (size_t i = 1; i < joints.size(); ++i) {
        // Axes more than about 2.6 degrees apart, or an anchor off the first hinge's line, lock
        // the body. Two hinges along one door edge pass both tests, even with opposite axes, since
        // the dot product's sign is dropped.
        if (std::fabs(Vector3::Dot(joints[i].axisWorld, axis)) < 0.999f ||
            Vector3::Cross(joints[i].anchorWorld - c, axis).magnitude() > 1e-3f)
            locked = true;
    }

    Vector3 bodyAxis = (q * main.joint->axis).normalized();
    // The smallest rotation that puts the body's own axis back on the hinge line; it removes tilt
    // so that only the turn about the axis is left to apply.
    Quaternion aligned = (Quaternion::FromToRotation(bodyAxis, axis) * q).normalized();
    Vector3 r = p - c;
    Vector3 rPerp = r - axis * Vector3::Dot(r, axis);
    float omega = Vector3::Dot(w, axis);
    float rp2 = rPerp.sqrMagnitude();
    if (rp2 > 1e-8f) omega += Vector3::Dot(Vector3::Cross(rPerp, v), axis) / rp2;
    if (locked || !std::isfinite(omega)) omega = 0;
    float stepDeg = omega * dt * Mathf::Rad2Deg;

    auto twist = [](const Active& a, Quaternion rot) {
        // rel is the body's rotation in the connected frame. Taking out the reference leaves the
        // turn since the joint was configured, in that same frame, hence axisInConnected and not
        // the world axis.
        Quaternion rel = Quaternion::Inverse(ConnectedRotation(a.connected)) * rot;
        return TwistDegrees(rel * Quaternion::Inverse(a.joint->frame_.reference), a.joint->frame_.axisInConnected);
    };
    for (const Active& a : joints) {
        if (!a.joint->useLimits) continue;
        // Limits entered in reverse order work the same.
        float lo = std::min(a.joint->limits.min, a.joint->limits.max);
        float hi = std::max(a.joint->limits.min, a.joint->limits.max);
        float now = twist(a, aligned);
        float wanted = now + stepDeg;
        // At 85 degrees with a step of 10 and an upper limit of 90, the step is cut to 5 and the
        // spin stops. A body already past the limit, at 100, gets a negative step that brings it
        // back to 90. A later joint clamps what earlier ones left.
        float allowed = Mathf::Clamp(wanted, lo, hi);
        if (allowed != wanted) {
            stepDeg = allowed - now;
            omega = 0;
        }
    }

    Quaternion turned = (Quaternion::AngleAxis(stepDeg, axis) * aligned).normalized();
    // The position follows from the rotation so that the scaled anchor lands exactly on the hinge
    // point, and errors do not add up from step to step.
    p = c - turned * Vector3::Scale(t.lossyScale(), main.joint->anchor);
    q = turned;
    v = Vector3::Cross(axis * omega, p - c);
    w = axis * omega;
    for (const Active& a : joints) a.joint->angle_ = twist(a, turned);
    return true;
}

// ---------------------------------------------------------------- triggers

void PhysicsWorld::ComputePairs() {
    nextPairs_.clear();
    bodyTriggers_.clear();
    for (uint32_t m : members_)  // still the trigger grid's members
        if (entries_[m].body) bodyTriggers_.push_back(m);
    // A collider without a body can only meet triggers that have one: usually a handful (a walker's pickup zone)
    // against hundreds of walls, floors and zones, so those look through the handful, or a grid of them.
    constexpr size_t kScanLimit = 32;
    const bool scanBodyTriggers = bodyTriggers_.size() <= kScanLimit;
    if (!scanBodyTriggers) bodyTriggerGrid_.Build(bounds_, bodyTriggers_);
    // Every collider looks for the triggers around it; a trigger looks only for younger triggers, so each pair is
    // found once, under the key (looking side, trigger found). Looking in serial order, with each collider's finds
    // sorted, produces the pairs already sorted by key.
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.eligible) continue;
        // Two colliders without bodies never pair, so with no trigger on a body there is nothing
        // to find.
        if (!e.body && bodyTriggers_.empty()) continue;
        candidates_.clear();
        auto consider = [&](uint32_t j) {
            if (j == i) return;
            const Entry& o = entries_[j];
            // Triggers 4 and 9 meet once: 4 finds 9 under the key (4, 9), and 9 skips 4. A solid
            // looks for triggers of any age, so solid 9 and trigger 4 give (9, 4).
            if (e.trigger && o.serial < e.serial) return;
            if (!e.body && !o.body) return;
            if (e.body && e.body == o.body) return;
            if (e.object == o.object) return;
            if (!LayersCollide(e.layer, o.layer)) return;
            candidates_.push_back(j);
        };
        if (e.body) {
            triggerGrid_.Query(e.shape.bounds, consider);
        } else if (scanBodyTriggers) {
            for (uint32_t j : bodyTriggers_)
                if (bounds_[j].Overlaps(e.shape.bounds)) consider(j);
        } else {
            bodyTriggerGrid_.Query(e.shape.bounds, consider);
        }
        // The grid does not promise an order. Index order is serial order, so this keeps
        // nextPairs_ sorted by key, which the merge in DiffPairs needs.
        if (candidates_.size() > 1) std::sort(candidates_.begin(), candidates_.end());
        for (uint32_t j : candidates_) {
            const Entry& o = entries_[j];
            // The searches above compare bounds; this tests the real shapes.
            if (!ShapesOverlap(e.shape, o.shape)) continue;
            Pair pr;
            pr.a = e.serial;
            pr.b = o.serial;
            pr.epochA = e.epoch;
            pr.epochB = o.epoch;
            // Handles, not pointers, because the pair is kept until the next step and either
            // collider may be destroyed before then.
            pr.ca.Reset(e.collider);
            pr.cb.Reset(o.collider);
            nextPairs_.push_back(pr);
        }
    }
}

bool PhysicsWorld::Live(const Handle<Collider>& h, uint32_t epoch) const {
    Collider* c = h.Get();
    // The epoch test rejects a collider that was disabled and enabled again since the pair was
    // made, even though it is active now.
    return c && !c->IsDestroying() && c->isActiveAndEnabled() && c->slot_.epoch == epoch;
}

void PhysicsWorld::DiffPairs() {
    exits_.clear();
    enters_.clear();
    stays_.clear();
    const auto& prev = pairs_;
    const auto& cur = nextPairs_;
    size_t i = 0, j = 0;
    // Walks two sorted lists side by side. With (1,5), (2,7) before and (2,7), (3,4) now, the
    // results are an exit for (1,5), a stay for (2,7) and an enter for (3,4).
    while (i < prev.size() || j < cur.size()) {
        if (j == cur.size() || (i < prev.size() && prev[i].KeyLess(cur[j]))) {
            // Gone. A side that was disabled, destroyed or deactivated since says nothing.
            const Pair& p = prev[i++];
            if (Live(p.ca, p.epochA) && Live(p.cb, p.epochB)) exits_.push_back({EventKind::Exit, p.ca, p.cb});
        } else if (i == prev.size() || cur[j].KeyLess(prev[i])) {
            const Pair& c = cur[j++];
            enters_.push_back({EventKind::Enter, c.ca, c.cb});
        } else {
            const Pair& p = prev[i++];
            const Pair& c = cur[j++];
            // A side disabled and enabled again since the last step starts over with an enter.
            bool same = p.epochA == c.epochA && p.epochB == c.epochB;
            (same ? stays_ : enters_).push_back({same ? EventKind::Stay : EventKind::Enter, c.ca, c.cb});
        }
    }
    // All three lists come out in key order: the merge walks both sets in that order.
}

void PhysicsWorld::Deliver(const Event& e) {
    Collider* a = e.a.Get();
    if (!a || !e.b.Get()) return;
    DeliverSide(e.kind, *a, e.b);
    Collider* b = e.b.Get();
    // Both sides are looked up again, since the callbacks of the first side may have destroyed
    // either collider.
    if (!b || !e.a.Get()) return;
    DeliverSide(e.kind, *b, e.a);
}

void PhysicsWorld::DeliverSide(EventKind kind, Collider& self, const Handle<Collider>& other) {
    SceneObject* obj = &self.sceneObject();
    Rigidbody* rb = AttachedBody(self);
    // Taken before the first delivery, whose callbacks may destroy the body. The handle is empty
    // when the body sits on the collider's own object, so that object hears of the event once.
    Handle<SceneObject> bodyObject(rb && &rb->sceneObject() != obj ? &rb->sceneObject() : nullptr);
    DeliverTo(obj, kind, other);
    if (SceneObject* bo = bodyObject.Get()) DeliverTo(bo, kind, other);
}

void PhysicsWorld::DeliverTo(SceneObject* target, EventKind kind, const Handle<Collider>& other) {
    Handle<SceneObject> obj(target);
    if (!target->activeInHierarchy() || target->IsDestroying()) return;
    // A stack of receivers, so a delivery inside a callback cannot disturb this one. Stays go only to types that
    // handle them: most overlapping pairs are a walker in a zone nobody watches every step.
    const size_t base = receivers_.size();
    // The receivers are fixed before any callback runs, so a component added by one does not get
    // this event.
    for (const auto& c : target->components())
        if (kind != EventKind::Stay || c->HandlesTriggerStay()) receivers_.emplace_back(c.get());
    if (receivers_.size() == base) return;
    const size_t end = receivers_.size();
    for (size_t i = base; i < end; ++i) {
        SceneObject* o = obj.Get();
        Collider* oc = other.Get();
        // Checked before each call: an earlier receiver may have destroyed or deactivated the
        // object or destroyed the other collider, and then the rest hear nothing.
        if (!o || !o->activeInHierarchy() || !oc) break;
        Component* c = receivers_[i].Get();
        if (!c || c->IsDestroying()) continue;
        switch (kind) {
            case EventKind::Enter: c->OnTriggerEnter(*oc); break;
            case EventKind::Stay: c->OnTriggerStay(*oc); break;
            case EventKind::Exit: c->OnTriggerExit(*oc); break;
        }
    }
    receivers_.resize(base);
}

// ---------------------------------------------------------------- queries

namespace {
// The unit direction makes hit distances world distances, whatever length the caller passed. An
// infinite maxDistance is accepted; zero or less misses without a log line.
bool ValidRay(Vector3 origin, Vector3 direction, float maxDistance, Vector3& unit) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
        Log::Error("Raycast: non-finite origin, direction or distance");
        return false;
    }
    float len = direction.magnitude();
    if (len < 1e-6f) {
        Log::Error("Raycast: the direction is zero");
        return false;
    }
    unit = direction / len;
    return maxDistance > 0;
}
}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                           TriggerQuery triggers) {
    Vector3 dir;
    if (!ValidRay(origin, direction, maxDistance, dir)) return false;
    EnsureCache();
    bool found = false;
    float best = maxDistance;
    for (const Entry& e : entries_) {
        if (!e.eligible || ((layerMask >> e.layer) & 1u) == 0) continue;
        if (e.trigger && triggers == TriggerQuery::Ignore) continue;
        float t;
        Vector3 n;
        // The best distance so far is the limit for the next shape, so the search shrinks as it
        // goes. At equal distance the collider registered first stays, and hit is left untouched
        // on a miss.
        if (!RaycastShape(e.shape, origin, dir, best, t, n)) continue;
        if (found && t >= best) continue;
        found = true;
        best = t;
        hit = {e.collider, e.body, origin + dir * t, n, t};
    }
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 uint32_t layerMask, TriggerQuery triggers) {
    std::vector<RaycastHit> out;
    Vector3 dir;
    if (!ValidRay(origin, direction, maxDistance, dir)) return out;
    EnsureCache();
    for (const Entry& e : entries_) {
        if (!e.eligible || ((layerMask >> e.layer) & 1u) == 0) continue;
        if (e.trigger && triggers == TriggerQuery::Ignore) continue;
        float t;
        Vector3 n;
        // Unlike Raycast, the limit stays at maxDistance, as hits behind the nearest one count
        // too.
        if (RaycastShape(e.shape, origin, dir, maxDistance, t, n))
            out.push_back({e.collider, e.body, origin + dir * t, n, t});
    }
    // A stable sort keeps hits at equal distance in registration order.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                                   TriggerQuery triggers) {
    std::vector<Collider*> out;
    // A radius of 0 is allowed and tests a single point.
    if (!Finite(center) || !std::isfinite(radius) || radius < 0) {
        Log::Error("OverlapSphere: the centre and a radius of at least 0 must be finite");
        return out;
    }
    EnsureCache();
    WorldShape s = WorldShape::Sphere(center, radius);
    for (const Entry& e : entries_) {
        if (!e.eligible || ((layerMask >> e.layer) & 1u) == 0) continue;
        if (e.trigger && triggers == TriggerQuery::Ignore) continue;
        if (ShapesOverlap(s, e.shape)) out.push_back(e.collider);
    }
    return out;
}

void PhysicsWorld::StaticContacts(const WorldShape& shape, int layer, const SceneObject* ignore,
                                  std::vector<ShapeContact>& out) {
    // Contacts are appended to out, which is never cleared here, so a caller can gather several
    // shapes or must empty it first.
    if (!shape.IsFinite()) return;
    EnsureCache();
    candidates_.clear();
    solidGrid_.Query(shape.bounds, [&](uint32_t j) {
        const Entry& e = entries_[j];
        // The solid grid also holds kinematic bodies' colliders; these are left out, so only
        // colliders without a body count.
        if (e.body || !LayersCollide(layer, e.layer)) return;
        if (ignore && e.object->transform().IsChildOf(ignore->transform())) return;
        candidates_.push_back(j);
    });
    // Puts the contacts in registration order, independent of how the grid visits its cells.
    std::sort(candidates_.begin(), candidates_.end());
    for (uint32_t j : candidates_) {
        ShapeContact c;
        if (ComputePenetration(shape, entries_[j].shape, c.normal, c.depth)) {
            c.collider = entries_[j].collider;
            out.push_back(c);
        }
    }
}

}  // namespace engine
