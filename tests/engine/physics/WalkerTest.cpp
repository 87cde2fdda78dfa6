// The walker: input to motion, blocking and sliding along static walls, its switchable parts, and the follow rig.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SmoothFollow.h"
#include "engine/physics/WalkerController.h"
#include "engine/physics/WalkerMover.h"

using namespace engine;

namespace {

// Drives a walker with input axes in frames of 1/30 s and checks where it ends up, usually against
// speed times time. The controller turns axes into a wanted velocity, the mover carries it out
// against static walls, and the turner faces the object along the motion that results. Several
// tests depend on the difference between the wanted velocity and the achieved one. The last two
// tests leave the walker aside and check how a follow rig eases toward its target.
constexpr float kFrame = 1.0f / 30.0f;

// Supplies axes through the component interface, so a test can tell whether the controller takes
// them from here or from SetInputAxes.
class ScriptedInput : public WalkerInput {
public:
    Vector2 axes;
    float GetHorizontalMovementInput() const override { return axes.x; }
    float GetVerticalMovementInput() const override { return axes.y; }
};

class Walker : public ::testing::Test {
protected:
    void SetUp() override {
        cook = world.CreateObject("cook");
        walker = cook->AddComponent<WalkerController>();
        // At speed 5, one second of full input is 5 units, the figure behind most of the expected
        // positions.
        walker->SetMovementSpeed(5);
        mover = cook->AddComponent<WalkerMover>();
        turner = cook->AddComponent<TurnTowardVelocity>();
    }
    // A wall whose -x face stands at x = 2, running along z.
    SceneObject* Wall(float faceX = 2, float yaw = 0) {
        SceneObject* w = world.CreateObject("wall");
        // The box is 1 thick, so its centre lies half a unit behind the face; 3 high and centred
        // at 1.5, it stands on y = 0.
        w->transform().SetPosition({faceX + 0.5f, 1.5f, 0});
        // The turn is about the box's centre, so faceX is the true face position only at yaw 0.
        w->transform().SetEulerAngles({0, yaw, 0});
        w->AddComponent<BoxCollider>(Vector3{1, 3, 40});
        return w;
    }
    Vector3 position() const { return cook->transform().position(); }
    // The pointers below refer to objects in this world. The test framework builds a new fixture
    // for each test, so nothing carries over.
    World world;
    SceneObject* cook = nullptr;
    WalkerController* walker = nullptr;
    WalkerMover* mover = nullptr;
    TurnTowardVelocity* turner = nullptr;
};

TEST_F(Walker, WalksAtItsSpeedAlongTheAxes) {
    walker->SetInputAxes({0, 1});
    world.Advance(1.0f, kFrame);
    EXPECT_NEAR(position().z, 5.0f, 1e-3f);
    EXPECT_NEAR(position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(walker->GetVelocity().z, 5.0f, 1e-3f);
    // (3, 4) has length 5 and is cut to (0.6, 0.8), which at speed 5 gives 3 units along x and 4
    // along z, taking z from 5 to 9.
    walker->SetInputAxes({3, 4});  // capped at length 1
    world.Advance(1.0f, kFrame);
    EXPECT_NEAR(position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(position().z, 9.0f, 1e-3f);
}

TEST_F(Walker, IsBlockedByAWall) {
    Wall();
    walker->SetInputAxes({1, 0});
    world.Advance(2.0f, kFrame);
    // The wall's face is at 2 and the capsule's side half a unit from its centre, so 1.5 is
    // contact. The lower bound allows a gap of at most 0.03.
    EXPECT_LE(position().x, 1.5f);
    EXPECT_GE(position().x, 1.47f);
    EXPECT_NEAR(walker->GetVelocity().magnitude(), 0.0f, 0.05f);
    // The wanted velocity stays at full speed while the achieved one is near zero, so callers can
    // tell being blocked from standing still.
    EXPECT_NEAR(walker->GetMovementVelocity().x, 5.0f, 1e-4f);
    // Pressed head-on against the wall it does not move, so it does not turn either.
    cook->transform().SetRotation(Quaternion::identity());
    world.Advance(0.5f, kFrame);
    // The facing was reset after the walk to the wall, so an exact match shows that pushing
    // without moving adds no turn.
    EXPECT_EQ(cook->transform().rotation(), Quaternion::identity());
}

TEST_F(Walker, SlidesAlongAWallAtTheSpeedAlongIt) {
    Wall();
    walker->SetInputAxes({1, 1});
    world.Advance(2.0f, kFrame);
    // The input (1, 1) is capped to length 1, leaving about 3.54 units per second on each axis.
    // The wall removes the x part and must leave the z part alone, so z reaches about 7.07 after
    // two seconds.
    const float along = 5.0f / std::sqrt(2.0f);
    EXPECT_LE(position().x, 1.5f);
    EXPECT_GE(position().x, 1.47f);
    EXPECT_NEAR(position().z, along * 2.0f, 0.02f);
    EXPECT_NEAR(walker->GetVelocity().z, along, 0.02f);
    EXPECT_NEAR(walker->GetVelocity().x, 0.0f, 0.05f);
}

TEST_F(Walker, SlidesAlongATurnedWall) {
    // A wall turned 45 degrees: walking +x into it slides the walker toward +z.
    SceneObject* w = world.CreateObject("wall");
    w->transform().SetPosition({3, 1.5f, 0});
    w->transform().SetEulerAngles({0, 45, 0});
    w->AddComponent<BoxCollider>(Vector3{1, 3, 40});
    walker->SetInputAxes({1, 0});
    world.Advance(2.0f, kFrame);
    EXPECT_GT(position().z, 1.0f);
    // Still outside the wall: no part of the capsule inside it.
    std::vector<ShapeContact> contacts;
    // A turned wall has no single x limit to compare with, so the mover's own capsule is tested
    // for contacts at the final position.
    world.GetSystem<PhysicsWorld>().StaticContacts(mover->CapsuleAt(position()), 0, cook, contacts);
    EXPECT_TRUE(contacts.empty());
}

TEST_F(Walker, ALongCappedFrameDoesNotTunnel) {
    Wall();
    walker->SetMovementSpeed(30);
    walker->SetInputAxes({1, 0});
    world.Step(1.0f);  // capped at 1/3 s: 10 units in one frame, the wall is 1 thick
    // Checking only the end position of that frame would find free space at x = 10, beyond a wall
    // that spans 2 to 3, so the mover has to test the way there.
    EXPECT_LE(position().x, 1.5f);
}

TEST_F(Walker, OnlyStaticSolidsOnCollidingLayersBlock) {
    struct Case {
        const char* name;
        // Each function changes one property of an otherwise blocking wall, so a failure points at
        // that property.
        void (*dress)(World&, SceneObject& wall);
    };
    const Case cases[] = {
        {"a trigger", [](World&, SceneObject& w) { w.GetComponent<Collider>()->isTrigger = true; }},
        {"a collider with a rigid body",
         [](World&, SceneObject& w) { w.AddComponent<Rigidbody>()->isKinematic = true; }},
        {"a disabled collider", [](World&, SceneObject& w) { w.GetComponent<Collider>()->SetEnabled(false); }},
        {"an ignored layer",
         [](World& world, SceneObject& w) {
             w.SetLayer("WalkerTestWall");
             // Layer 0 is the walker's, which this test leaves at its default.
             world.GetSystem<PhysicsWorld>().IgnoreLayerCollision(0, Layers::NameToLayer("WalkerTestWall"));
         }},
    };
    for (const Case& c : cases) {
        // Uses its own world for each case, so the ignored layer and the changed wall of one case
        // cannot affect another.
        World w;
        SceneObject* cook2 = w.CreateObject("cook");
        auto* ctl = cook2->AddComponent<WalkerController>();
        cook2->AddComponent<WalkerMover>();
        SceneObject* wall = w.CreateObject("wall");
        wall->transform().SetPosition({2.5f, 1.5f, 0});
        wall->AddComponent<BoxCollider>(Vector3{1, 3, 40});
        c.dress(w, *wall);
        ctl->SetMovementSpeed(5);
        ctl->SetInputAxes({1, 0});
        w.Advance(1.0f, kFrame);
        // The wall spans 2 to 3, so covering the full 5 units means walking through it without
        // losing any speed.
        EXPECT_NEAR(cook2->transform().position().x, 5.0f, 1e-3f) << c.name;
    }
}

TEST_F(Walker, FloorsUnderfootDoNotBlock) {
    SceneObject* floor = world.CreateObject("floor");
    floor->transform().SetPosition({0, -0.45f, 0});  // its top 0.05 above the walker's feet
    floor->AddComponent<BoxCollider>(Vector3{40, 1, 40});
    walker->SetInputAxes({1, 0});
    world.Advance(1.0f, kFrame);
    EXPECT_NEAR(position().x, 5.0f, 1e-3f);
    // The slight overlap with the floor must neither stop the walker nor lift it.
    EXPECT_NEAR(position().y, 0.0f, 1e-5f);
}

TEST_F(Walker, SwitchedOffPartsDoNothing) {
    walker->SetInputAxes({1, 0});
    // The controller still receives input, but its velocity reads zero because nothing carries the
    // motion out, and without motion the turner has no direction to face.
    mover->SetEnabled(false);
    world.Advance(0.5f, kFrame);
    EXPECT_EQ(position(), Vector3::zero());
    EXPECT_EQ(walker->GetVelocity(), Vector3::zero());
    EXPECT_EQ(cook->transform().rotation(), Quaternion::identity());

    mover->SetEnabled(true);
    turner->SetEnabled(false);
    world.Advance(0.5f, kFrame);
    // Half a second at speed 5 covers 2.5 units, so moving does not depend on the turner.
    EXPECT_GT(position().x, 2.0f);
    EXPECT_EQ(cook->transform().rotation(), Quaternion::identity());

    // The mover is still enabled here, but with the controller off it gets no motion to carry out.
    walker->SetEnabled(false);
    Vector3 before = position();
    world.Advance(0.5f, kFrame);
    EXPECT_EQ(position(), before);
    EXPECT_EQ(walker->GetVelocity(), Vector3::zero());
}

TEST_F(Walker, TurnsTowardItsVelocityAtTheTurnSpeed) {
    turner->turnSpeed = 90;
    walker->SetInputAxes({1, 0});  // +x: a 90 degree turn from the start facing +z
    // 90 degrees per second over 1/30 s is 3 degrees.
    world.Step(kFrame);
    EXPECT_NEAR(Vector3::Angle(cook->transform().forward(), Vector3::forward()), 3.0f, 0.01f);
    // The remaining 87 degrees take just under a second, so the extra time shows that the turn
    // ends at the target direction without passing it.
    world.Advance(2.0f, kFrame);
    EXPECT_NEAR(Vector3::Angle(cook->transform().forward(), Vector3::right()), 0.0f, 0.01f);
    // Stopped: the facing stays.
    walker->SetInputAxes({0, 0});
    world.Advance(0.5f, kFrame);
    EXPECT_NEAR(Vector3::Angle(cook->transform().forward(), Vector3::right()), 0.0f, 0.01f);
}

TEST_F(Walker, AnInputComponentSuppliesTheAxes) {
    // These axes point along +z and the component's along -x. Ending at x = -5 with z = 0 shows
    // that the component replaces them and is not added to them.
    walker->SetInputAxes({0, 1});
    auto* input = cook->AddComponent<ScriptedInput>();
    input->axes = {-1, 0};
    world.Advance(1.0f, kFrame);
    EXPECT_NEAR(position().x, -5.0f, 1e-3f);
    EXPECT_NEAR(position().z, 0.0f, 1e-5f);
    input->SetEnabled(false);  // a disabled input reads as zero, not as the axes set directly
    world.Advance(1.0f, kFrame);
    EXPECT_NEAR(position().x, -5.0f, 1e-3f);
}

TEST(SmoothFollowRig, ClosesInWithoutOvershootAndHoldsWhilePaused) {
    World world;
    SceneObject* target = world.CreateObject("target");
    SceneObject* rig = world.CreateObject("rig");
    auto* follow = rig->AddComponent<SmoothFollow>();
    follow->target = target;
    follow->offset = {0, 10, -5};
    follow->smoothDampTime = 0.3f;
    follow->SnapToTarget();
    EXPECT_EQ(rig->transform().position(), (Vector3{0, 10, -5}));

    target->transform().SetPosition({10, 0, 0});
    float last = 0;
    // 90 frames are 3 seconds, ten times the smoothing time, which leaves the rig within 0.01 of
    // its goal.
    for (int i = 0; i < 90; ++i) {
        world.Step(kFrame);
        float x = rig->transform().position().x;
        // Checked on each frame, since the final position alone would hide a rig that overshoots
        // and swings back.
        EXPECT_GE(x, last);
        EXPECT_LE(x, 10.0f);
        last = x;
        // Index 8 is the ninth frame, and 9/30 is exactly 0.3 s.
        if (i == 8) {
            EXPECT_LT(x, 9.0f) << "a 0.3 s smoothing takes more than 0.3 s to close 90%";
        }
    }
    EXPECT_NEAR(last, 10.0f, 0.01f);
    EXPECT_NEAR(rig->transform().position().y, 10.0f, 1e-4f);

    world.SetTimeScale(0);
    // The target moves while time stands still, so a rig that ignored the time scale would drift
    // toward 20.
    target->transform().SetPosition({20, 0, 0});
    world.Advance(1.0f, kFrame);
    EXPECT_NEAR(rig->transform().position().x, 10.0f, 0.01f);

    world.SetTimeScale(1);
    // With no smoothing time, a single frame must land exactly on target plus offset.
    follow->smoothDampTime = 0;
    world.Step(kFrame);
    EXPECT_EQ(rig->transform().position(), (Vector3{20, 10, -5}));
}

// A rig authored at the origin while the player spawns elsewhere would sweep across the level on the first frames.
TEST(SmoothFollowRig, ItsFirstFrameStartsOnTheTargetAndEasesAfterwards) {
    World world;
    SceneObject* target = world.CreateObject("target");
    target->transform().SetPosition({-2.5f, 0, 3});
    SceneObject* rig = world.CreateObject("rig");
    auto* follow = rig->AddComponent<SmoothFollow>();
    follow->target = target;
    follow->smoothDampTime = 0.3f;
    // SnapToTarget is not called here; the first frame has to place the rig by itself, with the
    // offset left at its default.
    world.Step(kFrame);
    EXPECT_EQ(rig->transform().position(), (Vector3{-2.5f, 0, 3}));
    target->transform().SetPosition({7.5f, 0, 3});
    world.Step(kFrame);
    // The goal is 10 units away, from -2.5 to 7.5. Staying below 0 means less than a quarter was
    // covered in one frame, while a repeated snap would land on 7.5.
    EXPECT_LT(rig->transform().position().x, 0.0f) << "later moves ease in";
}

}  // namespace
