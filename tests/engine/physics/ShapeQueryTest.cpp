// Shape tests and world queries: overlaps between every pair of kinds, collider placement by transform, ray casts.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldShape.h"

using namespace engine;

namespace {

// Checks the geometry under the physics in three layers: plain shapes against each other,
// colliders turned into world shapes by their transforms, and queries over a whole world. The
// shape tests need no world and run tables of cases with distances just short of or just past
// contact. The box helper passes half sizes, so its box reaches 1 from the centre and is 2 on a
// side. The later tests build objects with colliders and reach the queries through the world's
// physics system.
WorldShape UnitBox(Vector3 at, float yaw = 0) { return WorldShape::Box(at, Quaternion::Euler(0, yaw, 0), {1, 1, 1}); }
WorldShape Ball(Vector3 at, float r = 0.5f) { return WorldShape::Sphere(at, r); }
// The two points are the ends of the inner line, so the capsule reaches one radius beyond each of
// them.
WorldShape Pill(Vector3 a, Vector3 b, float r = 0.5f) { return WorldShape::Capsule(a, b, r); }

TEST(Shapes, OverlapTable) {
    struct Case {
        const char* name;
        WorldShape a, b;
        bool overlap;
    };
    // Many cases straddle a limit. A sphere at (1.4, 1.4) is 0.57 from the box corner at (1, 1),
    // more than its radius of 0.5, while at (1.3, 1.3) it is 0.42 away and touches. A box turned
    // by 45 degrees reaches 1.41 along x, which is why a sphere at 1.6 touches its point.
    const Case cases[] = {
        {"spheres apart", Ball({0, 0, 0}), Ball({1.01f, 0, 0}), false},
        {"spheres overlapping", Ball({0, 0, 0}), Ball({0.99f, 0, 0}), true},
        {"sphere near a box face", Ball({1.45f, 0, 0}), UnitBox({0, 0, 0}), true},
        {"sphere off a box corner, bounds overlapping", Ball({1.4f, 1.4f, 0}), UnitBox({0, 0, 0}), false},
        {"sphere at a box corner", Ball({1.3f, 1.3f, 0}), UnitBox({0, 0, 0}), true},
        {"sphere inside a box", Ball({0.2f, 0, 0}, 0.1f), UnitBox({0, 0, 0}), true},
        {"sphere beside a turned box's corner", Ball({1.6f, 0, 1.6f}), UnitBox({0, 0, 0}, 45), false},
        {"sphere at a turned box's point", Ball({1.6f, 0, 0}), UnitBox({0, 0, 0}, 45), true},
        {"capsule through a box", Pill({0, -3, 0}, {0, 3, 0}), UnitBox({0, 0, 0}), true},
        {"capsule alongside a box", Pill({1.6f, -3, 0}, {1.6f, 3, 0}), UnitBox({0, 0, 0}), false},
        {"capsule cap on a box top", Pill({0, 1.4f, 0}, {0, 4, 0}), UnitBox({0, 0, 0}), true},
        {"capsule lying across a box edge", Pill({-3, 1.3f, 1.3f}, {3, 1.3f, 1.3f}), UnitBox({0, 0, 0}), true},
        {"capsule lying past a box edge", Pill({-3, 1.4f, 1.4f}, {3, 1.4f, 1.4f}), UnitBox({0, 0, 0}), false},
        {"parallel capsules apart", Pill({0, 0, 0}, {0, 2, 0}), Pill({1.1f, 0, 0}, {1.1f, 2, 0}), false},
        {"crossing capsules", Pill({-2, 0, 0}, {2, 0, 0}), Pill({0, 0, -2}, {0, 0, 2}), true},
        {"sphere on a capsule end", Ball({0, 2.9f, 0}), Pill({0, 0, 0}, {0, 2, 0}), true},
        {"sphere past a capsule end", Ball({0, 3.1f, 0}), Pill({0, 0, 0}, {0, 2, 0}), false},
        {"boxes face to face", UnitBox({0, 0, 0}), UnitBox({1.99f, 0, 0}), true},
        {"boxes apart", UnitBox({0, 0, 0}), UnitBox({2.01f, 0, 0}), false},
        // Bounds overlap, but the turned box's point stops short of the other's corner.
        {"turned boxes corner to corner", UnitBox({0, 0, 0}), UnitBox({2.3f, 0, 2.3f}, 45), false},
        {"turned box point into a face", UnitBox({0, 0, 0}), UnitBox({2.3f, 0, 0}, 45), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap) << c.name;
        // Overlap must not depend on the order of the arguments, so each pair is also tested the
        // other way round, which covers both orders of mixed kinds.
        EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << c.name << " (reversed)";
    }
}

TEST(Shapes, PenetrationPointsTheWayOut) {
    // The normal is the direction in which the first shape has to move to get clear of the second,
    // and the depth is how far.
    struct Case {
        const char* name;
        WorldShape a, b;
        Vector3 normal;
        float depth;
    };
    // The first sphere reaches down to 1.3 - 0.5 = 0.8, which is 0.2 below the box top at 1. With
    // the centre inside, the way to the face is added to the radius: 0.1 + 0.25 = 0.35. The
    // capsule leaves through the near side of the wall, 0.2 + 0.3 = 0.5, and not along its own
    // length.
    const Case cases[] = {
        {"sphere sunk into a box top", Ball({0, 1.3f, 0}), UnitBox({0, 0, 0}), {0, 1, 0}, 0.2f},
        {"sphere centre inside, near the +x face", Ball({0.9f, 0, 0}, 0.25f), UnitBox({0, 0, 0}), {1, 0, 0}, 0.35f},
        {"box into box from the left", UnitBox({-1.9f, 0.5f, 0}), UnitBox({0, 0, 0}), {-1, 0, 0}, 0.1f},
        {"capsule through a thin wall leaves sideways", Pill({0.8f, 0, -3}, {0.8f, 0, 3}, 0.3f),
         WorldShape::Box({0, 0, 0}, Quaternion::identity(), {1, 5, 5}), {1, 0, 0}, 0.5f},
        {"box pushed out of a sphere", UnitBox({0, 1.4f, 0}), Ball({0, 0, 0}), {0, 1, 0}, 0.1f},
    };
    for (const Case& c : cases) {
        Vector3 n;
        float d = 0;
        // Stops at a miss, because the normal and depth would then say nothing worth comparing.
        ASSERT_TRUE(ComputePenetration(c.a, c.b, n, d)) << c.name;
        EXPECT_NEAR(Vector3::Distance(n, c.normal), 0.0f, 1e-3f) << c.name;
        EXPECT_NEAR(d, c.depth, 1e-3f) << c.name;
    }
}

TEST(Colliders, WorldShapeFollowsPositionRotationScaleAndCentre) {
    World world;
    SceneObject* parent = world.CreateObject("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    SceneObject* o = world.CreateObject("child", &parent->transform());
    o->transform().SetLocalPosition({1, 0, 0});
    o->transform().SetLocalEulerAngles({0, 90, 0});
    // The second argument is the centre offset in local space, so it is turned and scaled along
    // with the box.
    auto* box = o->AddComponent<BoxCollider>(Vector3{1, 2, 4}, Vector3{0, 0, 1});
    WorldShape s = box->worldShape();
    // Centre: parent (10) + 2 * (1 + rotated (0,0,1) = (1,0,0)) = 14.
    EXPECT_NEAR(Vector3::Distance(s.center, {14, 0, 0}), 0.0f, 1e-4f);
    // The size (1, 2, 4) doubles to (2, 4, 8), and the quarter turn about y swaps x and z.
    EXPECT_NEAR(Vector3::Distance(s.bounds.size(), {8, 4, 2}), 0.0f, 1e-4f);  // local z turned onto x

    auto* sphere = o->AddComponent<SphereCollider>(0.5f);
    o->transform().SetLocalScale({1, 3, 1});
    // A sphere cannot be stretched, so uneven scale uses one factor: 0.5 * 6 = 3.
    EXPECT_NEAR(sphere->worldShape().radius, 3.0f, 1e-5f);  // the largest axis of 2 x (1, 3, 1)

    auto* cap = o->AddComponent<CapsuleCollider>(0.5f, 3.0f);
    // Undoes the stretch and the turn, leaving just the parent's scale of 2, so the capsule's axis
    // can be read straight from world x.
    o->transform().SetLocalScale({1, 1, 1});
    o->transform().SetLocalEulerAngles({0, 0, 0});
    // Set after the collider was added, so the world shape has to be worked out from the current
    // fields. 0 lays the capsule along local x.
    cap->direction = 0;
    WorldShape c = cap->worldShape();
    EXPECT_NEAR(c.radius, 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(c.p0, c.p1), 4.0f, 1e-4f);  // 2 x 3 long minus the caps of radius 1
    EXPECT_NEAR(std::fabs(c.p1.x - c.p0.x), 4.0f, 1e-4f);
}

// Gives the query tests a world to fill with named boxes, since hits are told apart by object
// name. Boxes keep the default collider size, which reaches 0.5 from the centre.
class Queries : public ::testing::Test {
protected:
    SceneObject* Box(const char* name, Vector3 at, bool trigger = false, const char* layer = nullptr) {
        SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        if (layer) o->SetLayer(layer);
        o->AddComponent<BoxCollider>()->isTrigger = trigger;
        return o;
    }
    PhysicsWorld& physics() { return world.GetSystem<PhysicsWorld>(); }
    World world;
};

TEST_F(Queries, RaycastFindsTheNearestSolidWithPointNormalAndDistance) {
    Box("near", {5, 0, 0});
    Box("far", {9, 0, 0});
    Box("zone", {2, 0, 0}, true);
    Box("ghost", {3.5f, 0, 0}, false, "QueryTestGhost");
    // Clears one layer's bit and leaves the others set, so the ray passes through the ghost box
    // without it being disabled.
    uint32_t mask = kAllLayers & ~(1u << Layers::NameToLayer("QueryTestGhost"));
    RaycastHit hit;
    // The direction has length 2 on purpose. The distance must still come out in metres, 5 - 0.5 =
    // 4.5, and not in multiples of the direction. The trigger at x = 2 is nearer but skipped by
    // default.
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {2, 0, 0}, 100, hit, mask));
    EXPECT_EQ(hit.collider->sceneObject().name(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(hit.point, {4.5f, 0, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(hit.normal, {-1, 0, 0}), 0.0f, 1e-4f);
    // The box has a collider but no body, so the body pointer stays null and callers have to check
    // it.
    EXPECT_EQ(hit.rigidbody, nullptr);

    // Asking for triggers makes the zone, whose face is at 1.5, the nearest hit.
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {1, 0, 0}, 100, hit, mask, TriggerQuery::Collide));
    EXPECT_EQ(hit.collider->sceneObject().name(), "zone");
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
    EXPECT_EQ(hit.collider->sceneObject().name(), "ghost");
    // The near face is at 4.5, beyond a ray of 3.
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {1, 0, 0}, 3.0f, hit, mask));  // too short
    EXPECT_FALSE(physics().Raycast({5, 0, 0}, {0, 1, 0}, 100, hit));         // starts inside "near"

    // The results come back sorted by distance, whatever order the boxes were created in: the
    // ghost was made last but is second here.
    auto all = physics().RaycastAll({0, 0, 0}, {1, 0, 0}, 100, kAllLayers, TriggerQuery::Collide);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].collider->sceneObject().name(), "zone");
    EXPECT_EQ(all[1].collider->sceneObject().name(), "ghost");
    EXPECT_EQ(all[3].collider->sceneObject().name(), "far");
}

TEST_F(Queries, RaycastHitsSpheresAndCapsulesOnTheirSurface) {
    SceneObject* s = Box("ball", {0, 0, 5});
    s->AddComponent<SphereCollider>(1.0f);
    // Turns off the box that came with the helper, leaving the sphere to be hit.
    s->GetComponent<BoxCollider>()->SetEnabled(false);
    SceneObject* c = world.CreateObject("pill");
    c->transform().SetPosition({0, 0, -5});
    c->AddComponent<CapsuleCollider>(0.5f, 3.0f);
    // A body on the same object is what fills the hit's body pointer below. Kinematic keeps it in
    // place.
    c->AddComponent<Rigidbody>()->isKinematic = true;
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    // The centre at 5 minus the radius of 1.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_EQ(hit.collider->sceneObject().name(), "ball");
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, -1}, 100, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);  // the side of the capsule
    EXPECT_NE(hit.rigidbody, nullptr);
    ASSERT_TRUE(physics().Raycast({0, 10, -5}, {0, -1, 0}, 100, hit));
    // A height of 3 includes the caps, so the top is at 1.5 and the ray travels 10 - 1.5.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);  // its top cap
    EXPECT_NEAR(Vector3::Distance(hit.normal, {0, 1, 0}), 0.0f, 1e-4f);
}

TEST_F(Queries, BadRaysAreRefusedWithALogLine) {
    Box("box", {5, 0, 0});
    Log::Capture logs;
    RaycastHit hit;
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 0}, 100, hit));
    EXPECT_FALSE(physics().Raycast({NAN, 0, 0}, {1, 0, 0}, 100, hit));
    // One line for the zero direction and one for the NaN origin.
    EXPECT_EQ(logs.Count("Raycast"), 2);
    // An endless ray is allowed, unlike an origin or direction that cannot be used.
    EXPECT_TRUE(physics().Raycast({0, 0, 0}, {1, 0, 0}, INFINITY, hit));
}

// The boxes around the first one have their near faces 1.0 from the origin, inside the query
// radius of 1.2. Each would be found if its own reason for being skipped did not hold.
TEST_F(Queries, OverlapSphereSkipsInactiveDisabledAndDestroyedColliders) {
    Box("a", {0, 0, 0});
    Box("b", {1.5f, 0, 0})->SetActive(false);
    Box("c", {0, 1.5f, 0})->GetComponent<Collider>()->SetEnabled(false);
    SceneObject* d = Box("d", {-1.5f, 0, 0});
    Box("e", {0, 0, 1.5f}, true);
    // Destroyed without a step in between, so the query has to skip it before it leaves the
    // registry.
    world.Destroy(d);
    auto found = physics().OverlapSphere({0, 0, 0}, 1.2f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->sceneObject().name(), "a");
    // The trigger joins the first box once triggers are asked for, and the other three stay out.
    EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 1.2f, kAllLayers, TriggerQuery::Collide).size(), 2u);
    world.Step(0.02f);
    // Inactive and disabled colliders stay registered, so a, b, c and e are counted.
    EXPECT_EQ(physics().colliderCount(), 4u);  // d is gone from the registry
}

}  // namespace
