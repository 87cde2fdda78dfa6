// Rigid body stepping: gravity, the ground, forces and impulses, drag, contacts with static solids, and hinges.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Steps rigid bodies at a fixed 0.02 s and compares where they end up with values worked out by
// hand. The helpers add colliders and bodies to one shared world, whose ground lies at y = 0
// without any object being created for it. Forces are queued on a body and take effect in the next
// step, so tests apply them first and step afterwards. Later tests hang bodies on hinges and check
// that the anchor, the distance to it and the angle agree.
class Dynamics : public ::testing::Test {
protected:
    // One physics step per call.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    Rigidbody* Ball(Vector3 at, float radius = 0.5f) {
        SceneObject* o = world.CreateObject("ball");
        o->transform().SetPosition(at);
        o->AddComponent<SphereCollider>(radius);
        return o->AddComponent<Rigidbody>();
    }
    SceneObject* StaticBox(Vector3 at, Vector3 size) {
        SceneObject* o = world.CreateObject("box");
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>(size);
        return o;
    }
    World world;
};

TEST_F(Dynamics, FallsOntoTheGroundAndComesToRest) {
    Rigidbody* ball = Ball({0, 5, 0});
    // Three seconds, well beyond the fall of 4.5 m, so the ball has had time to settle.
    Steps(150);
    // A resting ball's centre sits one radius above the ground.
    EXPECT_NEAR(ball->position().y, 0.5f, 0.01f);
    EXPECT_NEAR(ball->velocity.magnitude(), 0.0f, 0.25f);  // one step of gravity at most
    Steps(10);
    // A second look after ten more steps shows that the ball neither sinks nor creeps upwards.
    EXPECT_NEAR(ball->position().y, 0.5f, 0.01f);
}

TEST_F(Dynamics, LandsOnAStaticBoxUnlessTheirLayersIgnoreEachOther) {
    Rigidbody* ball = Ball({0, 4, 0});
    StaticBox({0, 0.5f, 0}, {4, 1, 4});  // top at y = 1
    Steps(150);
    // Box top at 1 plus the radius of 0.5.
    EXPECT_NEAR(ball->position().y, 1.5f, 0.01f);

    // A second world repeats the scene with the two layers ignoring each other. The setting is
    // made on that world's own physics system.
    World other;
    SceneObject* b = other.CreateObject("ball");
    b->transform().SetPosition({0, 4, 0});
    b->SetLayer("DynamicsTestBall");
    b->AddComponent<SphereCollider>(0.5f);
    auto* rb = b->AddComponent<Rigidbody>();
    SceneObject* box = other.CreateObject("box");
    box->transform().SetPosition({0, 0.5f, 0});
    box->SetLayer("DynamicsTestFloor");
    box->AddComponent<BoxCollider>(Vector3{4, 1, 4});
    other.GetSystem<PhysicsWorld>().IgnoreLayerCollision(Layers::NameToLayer("DynamicsTestBall"),
                                                         Layers::NameToLayer("DynamicsTestFloor"));
    for (int i = 0; i < 150; ++i) other.Step(0.02f);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.01f);  // through the box, onto the ground
}

TEST_F(Dynamics, ForceModesAndDrag) {
    struct Case {
        const char* name;
        ForceMode mode;
        bool everyStep;  // applied before each of the 50 steps (one second) or once
        float drag;
        float expectedSpeed;
    };
    // The body has mass 2 and the value passed is 4, so the modes that divide by mass end at 2 and
    // the others at 4. Drag of 1 multiplies the speed by 1 - 1 * 0.02 = 0.98 in each step,
    // including the one that applies the push, hence the power of 50.
    const Case cases[] = {
        {"impulse divides by mass", ForceMode::Impulse, false, 0, 2.0f},
        {"velocity change ignores mass", ForceMode::VelocityChange, false, 0, 4.0f},
        {"force for a second divides by mass", ForceMode::Force, true, 0, 2.0f},
        {"acceleration for a second ignores mass", ForceMode::Acceleration, true, 0, 4.0f},
        {"drag of 1 loses 2% per step", ForceMode::VelocityChange, false, 1, 4.0f * std::pow(0.98f, 50.0f)},
    };
    for (const Case& c : cases) {
        // A new world per case keeps the bodies from meeting and the velocities from carrying
        // over.
        World w;
        SceneObject* o = w.CreateObject("body");
        o->transform().SetPosition({0, 10, 0});
        auto* rb = o->AddComponent<Rigidbody>();
        rb->mass = 2;
        rb->useGravity = false;
        rb->drag = c.drag;
        for (int i = 0; i < 50; ++i) {
            // Force and acceleration act for a single step, so they must be added again before
            // each step to last the whole second.
            if (c.everyStep || i == 0) rb->AddForce({4, 0, 0}, c.mode);
            w.Step(0.02f);
        }
        EXPECT_NEAR(rb->velocity.x, c.expectedSpeed, 1e-3f) << c.name;
        // Exact, because with gravity off nothing may touch the vertical speed.
        EXPECT_EQ(rb->velocity.y, 0.0f) << c.name;
    }
}

TEST_F(Dynamics, ForcesWaitForTheNextStep) {
    Rigidbody* ball = Ball({0, 10, 0});
    ball->useGravity = false;
    ball->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    // Adding a force leaves the velocity field alone until the world steps.
    EXPECT_EQ(ball->velocity, Vector3::zero());
    Steps(1);
    EXPECT_NEAR(ball->velocity.z, 3.0f, 1e-5f);
    // 3 m/s over 0.02 s is 0.06 m: the step updates the velocity first and moves the body with the
    // new value. Moving first would leave it at 0.
    EXPECT_NEAR(ball->position().z, 0.06f, 1e-5f);
}

TEST_F(Dynamics, KinematicBodiesAndFrozenAxesStayPut) {
    Rigidbody* still = Ball({0, 3, 0});
    still->isKinematic = true;
    still->AddForce({10, 0, 0}, ForceMode::Impulse);
    Rigidbody* frozen = Ball({5, 3, 0});
    // Gravity stays on here, so the constraint alone holds the height while x moves freely.
    frozen->constraints = RigidbodyConstraints::FreezePositionY;
    frozen->velocity = {1, 0, 0};
    Rigidbody* disabled = Ball({-5, 3, 0});
    disabled->SetEnabled(false);  // not a switch for bodies: only isKinematic stops one
    Steps(50);
    EXPECT_EQ(still->position(), (Vector3{0, 3, 0}));
    EXPECT_NEAR(disabled->position().y, 0.5f, 0.01f);
    EXPECT_NEAR(frozen->position().y, 3.0f, 1e-5f);
    // 1 m/s for 50 steps of 0.02 s moves it from 5 to 6.
    EXPECT_NEAR(frozen->position().x, 6.0f, 1e-3f);
}

TEST_F(Dynamics, KinematicSolidsPushUnlessTheBodiesAreRelatedInTheHierarchy) {
    // A ragdoll: a kinematic hips box with a dynamic bone inside it, below it in the hierarchy.
    SceneObject* hips = world.CreateObject("hips");
    hips->transform().SetPosition({0, 3, 0});
    hips->AddComponent<BoxCollider>(Vector3{1, 1, 1});
    hips->AddComponent<Rigidbody>()->isKinematic = true;
    // No position is given, so the bone starts at the centre of the hips, fully inside their box.
    // Only the family relation keeps the two from being pushed apart.
    SceneObject* bone = world.CreateObject("bone", &hips->transform());
    bone->AddComponent<SphereCollider>(0.3f);
    auto* boneBody = bone->AddComponent<Rigidbody>();
    boneBody->useGravity = false;
    // The same overlap with an unrelated kinematic box pushes out.
    SceneObject* crate = world.CreateObject("crate");
    crate->transform().SetPosition({5, 3, 0});
    crate->AddComponent<BoxCollider>(Vector3{1, 1, 1});
    crate->AddComponent<Rigidbody>()->isKinematic = true;
    Rigidbody* ball = Ball({5.4f, 3, 0}, 0.3f);
    ball->useGravity = false;
    Steps(5);
    EXPECT_EQ(boneBody->position(), (Vector3{0, 3, 0}));
    // The box face is at 5.5 and the ball's centre at 5.4 lies inside it. The nearest way out is
    // +x, to 5.5 + 0.3 = 5.8.
    EXPECT_NEAR(ball->position().x, 5.8f, 1e-3f);
}

TEST_F(Dynamics, BodiesBelowTheGroundAreNotLiftedOntoIt) {
    Rigidbody* deep = Ball({-100, -100, 0});
    // Half a second is enough to show the fall going on. Lifting such a body would teleport it 100
    // m.
    Steps(25);
    EXPECT_LT(deep->position().y, -100.0f);  // still falling, far below
    // Half-buried at the start still counts as above: it is pushed out.
    Rigidbody* buried = Ball({0, 0.2f, 0});
    Steps(5);
    // With its centre at 0.2 the ball reaches down to -0.3, and contact raises the centre to one
    // radius.
    EXPECT_NEAR(buried->position().y, 0.5f, 0.01f);
}

TEST_F(Dynamics, BadValuesAreLoggedAndIgnored) {
    Log::Capture logs;
    Rigidbody* ball = Ball({0, 5, 0});
    ball->useGravity = false;
    ball->AddForce({NAN, 0, 0}, ForceMode::Impulse);
    // Velocity is a plain field that can be written without a check, so a bad value shows up just
    // when the world steps.
    ball->velocity = {INFINITY, 0, 0};
    Steps(2);
    EXPECT_TRUE(logs.Contains("non-finite"));
    // The bad velocity is replaced by zero instead of being kept, so the position stays finite and
    // the ball does not move.
    EXPECT_EQ(ball->velocity, Vector3::zero());
    EXPECT_EQ(ball->position(), (Vector3{0, 5, 0}));
}

// A door: a 1 m wide panel hinged on its left edge about the vertical axis.
struct Door {
    Rigidbody* body;
    HingeJoint* hinge;
};
// The panel's centre is at x = 0.5 and the anchor is half a metre to its left in local space, so
// the hinge line passes through (0, 1, 0). No connected body is set, which ties the door to the
// world.
Door MakeDoor(World& w) {
    SceneObject* o = w.CreateObject("door");
    o->transform().SetPosition({0.5f, 1, 0});
    o->AddComponent<BoxCollider>(Vector3{1, 2, 0.1f});
    auto* rb = o->AddComponent<Rigidbody>();
    auto* h = o->AddComponent<HingeJoint>();
    h->anchor = {-0.5f, 0, 0};
    h->axis = {0, 1, 0};
    return {rb, h};
}

TEST_F(Dynamics, HingedDoorHangsUnderGravityAndSwingsAboutItsAnchor) {
    Door door = MakeDoor(world);
    Steps(20);
    // Gravity is on and nothing supports the door from below, so the hinge alone keeps it up.
    EXPECT_NEAR(door.body->position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(door.hinge->angle(), 0.0f, 1e-3f);

    door.body->AddForce({0, 0, 1}, ForceMode::VelocityChange);  // a push at the panel's middle
    Steps(10);
    Transform& t = door.body->transform();
    // Works the anchor out from the body's current pose. If the body turned without moving along
    // its arc, this point would drift away from the hinge line.
    Vector3 anchor = t.TransformPoint(door.hinge->anchor);
    EXPECT_NEAR(Vector3::Distance(anchor, {0, 1, 0}), 0.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(door.body->position(), {0, 1, 0}), 0.5f, 1e-3f);
    EXPECT_LT(door.hinge->angle(), -5.0f);  // +z at the free edge turns the door clockwise seen from above
    // Ties angle and position together: at -30 degrees the centre, 0.5 m from the hinge, would be
    // at z = 0.5 * sin(30) = 0.25. The minus sign is needed because a swing towards +z has a
    // negative angle.
    EXPECT_NEAR(door.body->position().z, std::sin(-door.hinge->angle() * Mathf::Deg2Rad) * 0.5f, 1e-3f);
}

TEST_F(Dynamics, HingeLimitsStopTheSwing) {
    Door door = MakeDoor(world);
    door.hinge->useLimits = true;
    door.hinge->limits = {-30, 30};
    Steps(1);
    // Pushing towards +z turns the door to negative angles, so the lower limit is the one that
    // stops it.
    door.body->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    Steps(50);
    EXPECT_NEAR(door.hinge->angle(), -30.0f, 0.01f);
    // The limit must take away the speed as well as hold the angle, otherwise the door would
    // bounce or keep pressing against the stop.
    EXPECT_NEAR(door.body->velocity.magnitude(), 0.0f, 1e-3f);
}

TEST_F(Dynamics, PendulumSwingsDownKeepingItsLength) {
    SceneObject* o = world.CreateObject("bob");
    o->transform().SetPosition({1, 3, 0});
    o->AddComponent<SphereCollider>(0.1f);
    auto* rb = o->AddComponent<Rigidbody>();
    auto* h = o->AddComponent<HingeJoint>();
    h->anchor = {-1, 0, 0};  // the pivot at (0, 3, 0)
    h->axis = {0, 0, 1};
    float lowest = 3;
    // 0.8 s in single steps. With standard gravity a 1 m pendulum released level reaches the
    // bottom after about 0.6 s, so the run includes the lowest point.
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        lowest = std::min(lowest, rb->position().y);
        // Checked after each step, since stretching in mid-swing could be gone again by the end.
        EXPECT_NEAR(Vector3::Distance(rb->position(), {0, 3, 0}), 1.0f, 1e-3f);
    }
    // The pivot's height of 3 minus the length of 1. The tolerance covers a bottom that falls
    // between two steps.
    EXPECT_NEAR(lowest, 2.0f, 0.05f);  // it passed (nearly) straight below the pivot
}

TEST_F(Dynamics, RemovingTheHingesFreesTheBody) {
    // A chain held by hinges on two different lines cannot turn at all, even when pushed.
    SceneObject* o = world.CreateObject("chain");
    o->transform().SetPosition({0, 2, 0});
    o->AddComponent<BoxCollider>(Vector3{2, 0.2f, 0.2f});
    auto* rb = o->AddComponent<Rigidbody>();
    // Two parallel axes, 2 m apart at the ends of the bar. Turning about one would carry the other
    // anchor away from its place, so no movement satisfies both.
    for (float x : {-1.0f, 1.0f}) {
        auto* h = o->AddComponent<HingeJoint>();
        h->anchor = {x, 0, 0};
        h->axis = {0, 0, 1};
    }
    rb->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    Steps(20);
    // Neither gravity nor the push along the hinge axes may shift the bar.
    EXPECT_NEAR(Vector3::Distance(rb->position(), {0, 2, 0}), 0.0f, 1e-4f);

    for (HingeJoint* h : o->GetComponents<HingeJoint>()) world.Destroy(h);
    // Pushes along z, the direction the hinges held before, to show that they no longer act.
    rb->AddForce({0, 0, 10}, ForceMode::Impulse);
    Steps(10);
    EXPECT_GT(rb->position().z, 1.0f);
    // Gravity pulls the body down again too, so it is free in both directions.
    EXPECT_LT(rb->position().y, 2.0f);
}

TEST_F(Dynamics, HingeOnAConnectedBodyFollowsIt) {
    SceneObject* frame = world.CreateObject("frame");
    frame->transform().SetPosition({0, 2, 0});
    auto* frameBody = frame->AddComponent<Rigidbody>();
    frameBody->isKinematic = true;
    Door door = MakeDoor(world);
    // Moves the door up to the frame before the first step, so its anchor lies exactly on the
    // frame's position and the two can be compared directly later.
    door.body->transform().SetPosition({0.5f, 2, 0});
    door.hinge->connectedBody = frameBody;
    Steps(2);
    // Moves the kinematic frame by its transform, as an animation would. The hinge has to read the
    // new pose and drag the door 3 m along.
    frame->transform().SetPosition({3, 2, 0});
    Steps(2);
    Vector3 anchor = door.body->transform().TransformPoint(door.hinge->anchor);
    EXPECT_NEAR(Vector3::Distance(anchor, {3, 2, 0}), 0.0f, 1e-3f);
}

}  // namespace
