// Character animation and the skin body: locomotion from the speed estimate, upper-body poses, ragdoll and looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "player/HumanoidAnimationControl.h"
#include "player/Skin.h"
#include "tests/cosmetics/SkinBody.h"

namespace {

using engine::Vector3;

// Puts a character with an animated skin body below it into a world of its own. The tests move the
// character's transform and step the world; the control turns the change of position into a
// smoothed speed and passes it on to the skin, which sets the animator's state and playback speed.
// Upper-body poses take a second path, through triggers and the weights of two animator layers.
// The helpers take the body as an argument, because some tests compare two of them.
class AnimationTest : public ::testing::Test {
protected:
    // A power of two, so the frame time is exact in binary and sums of frames add no rounding
    // error.
    static constexpr float Dt = 1.0f / 32.0f;

    AnimationTest() {
        character = world.CreateObject("Character");
        body = BuildSkinBody(world, *world.CreateObject("Skin", &character->transform()));
        control = character->AddComponent<HumanoidAnimationControl>();
        // The body has to be built first: the control drives whichever skin it was last given.
        control->SetSkin(body.skin);
    }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(Dt);
    }
    // Moves the character by `velocity` × Dt before each frame.
    void Move(Vector3 velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The position changes before the step, so the frame sees a displacement of velocity ×
            // Dt and recovers the velocity by dividing by the same Dt.
            character->transform().SetPosition(character->transform().position() + velocity * Dt);
            Step();
        }
    }
    int State(const SkinBody& b) const { return b.animator->GetInteger("State"); }
    float Normal(const SkinBody& b) const { return b.animator->GetLayerWeight(HumanoidAnimationControl::NormalLayer); }
    float Action(const SkinBody& b) const { return b.animator->GetLayerWeight(HumanoidAnimationControl::ActionLayer); }

    // Declared before the world, so it is opened earlier and, as members are destroyed in reverse
    // order, closed later.
    engine::Prefs::ScopedStore store;
    engine::World world;
    engine::SceneObject* character = nullptr;
    SkinBody body;
    HumanoidAnimationControl* control = nullptr;
};

TEST_F(AnimationTest, SpeedEstimatePicksTheLocomotionState) {
    // The expected animator speed is 1 when idle, 0.55 of the speed when walking (5 gives 2.75,
    // 1.5 gives 0.825) and the speed itself when running or skating. Skating replaces walking only
    // from some speed on: 1.5 still walks, 3 skates.
    struct Case {
        float speed;
        bool skating;
        int state;
        float animatorSpeed;
    } cases[] = {
        {0, false, Skin::IdleState, 1},      {0.05f, false, Skin::IdleState, 1}, {5, false, Skin::WalkState, 2.75f},
        {7, false, Skin::RunState, 7},       {1.5f, true, Skin::WalkState, 0.825f}, {3, true, Skin::SkateState, 3},
        {7, true, Skin::SkateState, 7},      {0.05f, true, Skin::IdleState, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << (c.skating ? " skating" : ""));
        control->isSkating = c.skating;
        // Diagonal, so the estimate is a length and not one axis.
        const Vector3 dir = Vector3(3, 0, 4) * (1.0f / 5.0f);
        // Each frame halves the distance between the average and the true speed, so after 40
        // frames the remainder is far below the tolerance.
        Move(dir * c.speed, 40);
        EXPECT_NEAR(control->Speed(), c.speed, 1e-3f);
        EXPECT_EQ(State(body), c.state);
        EXPECT_NEAR(body.animator->speed, c.animatorSpeed, 1e-3f);
        // Settle back to standing, so each case starts from rest.
        Move({}, 40);
    }
}

TEST_F(AnimationTest, EstimateIgnoresClimbingAndSmoothsHalfAndHalf) {
    // 8 units per second would be a run if height counted, so staying idle shows that the vertical
    // part is dropped.
    Move({0, 8, 0}, 20);
    EXPECT_EQ(State(body), Skin::IdleState) << "vertical motion is no walking";

    Move({}, 40);
    // One frame at 8 u/s after standing: the average is half of it.
    Move({8, 0, 0}, 1);
    EXPECT_NEAR(control->averageVel.x, 4.0f, 1e-4f);
    EXPECT_EQ(State(body), Skin::WalkState);
    Move({8, 0, 0}, 1);
    // The new average is the mean of the old one and this frame's velocity: (4 + 8) / 2 = 6.
    EXPECT_NEAR(control->averageVel.x, 6.0f, 1e-4f);
    EXPECT_EQ(State(body), Skin::WalkState) << "6 is not above the run threshold";
    // (6 + 8) / 2 = 7, the first average past the run threshold.
    Move({8, 0, 0}, 1);
    EXPECT_EQ(State(body), Skin::RunState);

    control->runVelocityThreshold = 10;
    // The average closes in on 8, which used to be a run but stays below the new threshold of 10.
    Move({8, 0, 0}, 20);
    EXPECT_EQ(State(body), Skin::WalkState) << "the threshold is tuned per character";
}

TEST_F(AnimationTest, TeleportAndPausedFramesCauseNoSpeedSpike) {
    Step(2);
    character->transform().SetPosition({100, 0, 0});
    // Makes the new place the starting point of the next estimate, so the next frame measures a
    // displacement of zero.
    control->SetLastPositionToCurrentPosition();
    Step();
    EXPECT_EQ(State(body), Skin::IdleState);
    EXPECT_FLOAT_EQ(control->Speed(), 0.0f);

    // Without the reset the jump reads as a sprint.
    character->transform().SetPosition({0, 0, 0});
    // 100 units in 1/32 s is 3200 units per second, and even the halved average is far above the
    // run threshold.
    Step();
    EXPECT_EQ(State(body), Skin::RunState);

    // A frame of no time moves nothing and must not divide by zero.
    Move({}, 40);
    // The position still changes by 5 during the frame without time, so dividing by that time
    // would give infinity, which isfinite would catch.
    world.SetTimeScale(0);
    character->transform().SetPosition({5, 0, 0});
    Step();
    EXPECT_TRUE(std::isfinite(control->averageVel.x));
    EXPECT_EQ(State(body), Skin::IdleState);
}

TEST_F(AnimationTest, EnablingTakesTheCurrentPositionAsLast) {
    control->SetEnabled(false);
    character->transform().SetPosition({50, 0, 0});
    control->SetEnabled(true);
    // The move was made while the control was off; had the old position been kept, the next frame
    // would measure a jump of 50 units.
    EXPECT_EQ(control->lastPos.x, 50.0f);
}

TEST_F(AnimationTest, HoldAndEatBlendTheActionLayerInAndOut) {
    EXPECT_FLOAT_EQ(Normal(body), 1.0f);
    EXPECT_FLOAT_EQ(Action(body), 0.0f);

    control->Hold();
    EXPECT_TRUE(body.animator->GetBool("Hold")) << "the trigger fires at once";
    EXPECT_FLOAT_EQ(Action(body), 0.0f) << "the switch starts from the normal layer";
    // The routine phase of 5 frames later sees 5 × 1/32 s of the 0.3 s switch.
    Step(5);
    // 5 / 32 = 0.156 s of 0.3 s gives a weight of about 0.52. The two layers always share a total
    // of 1 here, hence the mirrored value on the next line.
    EXPECT_NEAR(Action(body), (5 * Dt) / 0.3f, 1e-4f);
    EXPECT_NEAR(Normal(body), 1 - (5 * Dt) / 0.3f, 1e-4f);
    // Ten frames make 0.3125 s, just over the 0.3 s of the switch, so the weights must stop at
    // exactly 1 and 0.
    Step(5);
    EXPECT_FLOAT_EQ(Action(body), 1.0f);
    EXPECT_FLOAT_EQ(Normal(body), 0.0f);

    control->StopUpperBodyAction();
    // The way back takes the same 0.3 s, so ten frames are enough again.
    Step(10);
    EXPECT_FLOAT_EQ(Action(body), 0.0f);
    EXPECT_FLOAT_EQ(Normal(body), 1.0f);

    control->Eat();
    EXPECT_TRUE(body.animator->GetBool("Eat"));
    Step(10);
    EXPECT_FLOAT_EQ(Action(body), 1.0f);
}

TEST_F(AnimationTest, SwitchesStartedOverEachOtherEndAtTheLastOne) {
    control->Hold();
    // Four frames are 0.125 s, which leaves the hold switch unfinished, with the action layer at
    // about 0.42.
    Step(4);
    // Both run until each ends; the later one writes last.
    control->StopUpperBodyAction();
    // The weight jumps from about 0.58 to 0 here, because the new switch does not continue from
    // the present value.
    EXPECT_FLOAT_EQ(Normal(body), 0.0f) << "a switch starts from its own start values";
    // The hold switch needs 6 more frames and the stop switch 10, so after 12 both have ended and
    // the final weights belong to the later one.
    Step(12);
    EXPECT_FLOAT_EQ(Normal(body), 1.0f);
    EXPECT_FLOAT_EQ(Action(body), 0.0f);

    // A second pick-up mid-switch starts the blend over from the normal layer.
    control->Hold();
    Step(4);
    control->Hold();
    // Nine frames after the first Hold() its own switch would stand at about 0.94; the expected
    // 0.52 counts only the 5 frames since the second.
    Step(5);
    EXPECT_NEAR(Action(body), (5 * Dt) / 0.3f, 1e-4f);
    Step(5);
    EXPECT_FLOAT_EQ(Action(body), 1.0f);
}

TEST_F(AnimationTest, ASwappedSkinIsDrivenAndTheOldOneLeftAlone) {
    // Both bodies hang below the same character, so only the control's skin reference decides
    // which of them is driven.
    SkinBody second = BuildSkinBody(world, *world.CreateObject("Skin2", &character->transform()));
    control->Hold();
    Step(3);
    // Read in the middle of the switch, at about 0.31, so a switch that went on running would be
    // noticed.
    const float oldAction = Action(body);
    control->SetSkin(second.skin);
    Step(10);
    EXPECT_FLOAT_EQ(Action(body), oldAction) << "the old body's switch stopped";
    EXPECT_FLOAT_EQ(Action(second), 0.0f) << "the new body keeps its own weights";

    Move({5, 0, 0}, 20);
    EXPECT_EQ(State(second), Skin::WalkState);
    // The old body still has its animator, but since the swap nobody sends it the walking state.
    EXPECT_EQ(State(body), Skin::IdleState);
    control->Hold();
    Step(10);
    EXPECT_FLOAT_EQ(Action(second), 1.0f);

    // The old body goes away; the control keeps running with nothing to drive, then with the new body again.
    world.Destroy(second.root);
    Step();
    // The control's reference reads as null once the body is destroyed, instead of pointing at a
    // dead object.
    EXPECT_EQ(control->skin.Get(), nullptr);
    // No expectation follows: a trigger and three moving frames only have to pass without a skin
    // to act on.
    control->Hold();
    Move({5, 0, 0}, 3);
}

TEST_F(AnimationTest, HoldOnAnInactiveCharacterSetsThePoseAtOnce) {
    character->SetActive(false);
    // No frame is stepped before the check, so a blended switch would still show 0 for the action
    // layer.
    control->Hold();
    EXPECT_FLOAT_EQ(Action(body), 1.0f);
    EXPECT_FLOAT_EQ(Normal(body), 0.0f);
}

TEST_F(AnimationTest, CelebrateAndDefeatPickOneOfTen) {
    // The index wraps into 0 to 9 and is added to 10 for celebrating or 20 for defeat: 13 becomes
    // 3 and gives 13, -1 becomes 9 and gives 19, -12 becomes 8 and gives 28. A plain C++ remainder
    // would be negative for the last two.
    struct Case {
        bool celebrate;
        int index;
        int state;
    } cases[] = {{true, 13, 13}, {true, 0, 10}, {true, -1, 19}, {false, 7, 27}, {false, 20, 20}, {false, -12, 28}};
    for (const Case& c : cases) {
        // Leaves a playback speed as if from running, so the check below can tell that the pose
        // resets it to 1.
        body.animator->speed = 3;
        c.celebrate ? body.skin->Celebrate(c.index) : body.skin->Defeat(c.index);
        EXPECT_EQ(State(body), c.state) << (c.celebrate ? "celebrate " : "defeat ") << c.index;
        EXPECT_FLOAT_EQ(body.animator->speed, 1.0f);
    }
}

TEST_F(AnimationTest, ASkinWithoutAnimatorIgnoresEveryAnimationCall) {
    // Opened before the body is built, so a message from building or attaching it counts as well.
    engine::Log::Capture capture;
    SkinBody bare = BuildSkinBody(world, *world.CreateObject("Bare", &character->transform()), false);
    control->SetSkin(bare.skin);
    bare.skin->Idle();
    bare.skin->Walk(3);
    bare.skin->Run(7);
    bare.skin->Skate(4);
    bare.skin->Celebrate(2);
    bare.skin->Defeat(2);
    bare.skin->EnableAnimator();
    bare.skin->DisableAnimator();
    control->Hold();
    control->Eat();
    control->StopUpperBodyAction();
    // Twenty frames at running speed also take the control's own per-frame calls through the skin
    // that has no animator.
    Move({7, 0, 0}, 20);
    EXPECT_EQ(bare.skin->GetAnimator(), nullptr);
    EXPECT_EQ(bare.skin->GetHips(), nullptr);
    EXPECT_EQ(bare.skin->GetChest(), nullptr);
    bare.skin->SetBobble();
    EXPECT_TRUE(capture.lines().empty()) << (capture.lines().empty() ? "" : capture.lines().front());
}

TEST_F(AnimationTest, BonesComeFromTheRig) {
    EXPECT_EQ(body.skin->GetHips(), body.Bone("Hips"));
    EXPECT_EQ(body.skin->GetHead(), body.Bone("Head"));
    EXPECT_EQ(body.skin->GetBone(Skin::LeftLowerArm), body.Bone("LeftLowerArm"));
    EXPECT_EQ(body.skin->GetChest(), body.Bone("Chest")) << "two up from the head";
}

TEST_F(AnimationTest, RagdollActsOnPlayerBonesBodiesOnly) {
    Skin& skin = *body.skin;
    EXPECT_EQ(skin.RagdollBodies().size(), 13u);

    skin.SetKinematic(true);
    body.prop->isKinematic = false;
    skin.SetDrag(2.5f);
    skin.SetContinuosCollisions();
    for (engine::Rigidbody* rb : skin.RagdollBodies()) {
        EXPECT_TRUE(rb->isKinematic);
        EXPECT_FLOAT_EQ(rb->drag, 2.5f);
        EXPECT_EQ(rb->collisionDetection, engine::CollisionDetection::Continuous);
    }
    EXPECT_FALSE(body.prop->isKinematic) << "a body off the bone layer is no part of the ragdoll";
    EXPECT_FLOAT_EQ(body.prop->drag, 0.0f);
    skin.SetDiscreteCollisions();
    EXPECT_EQ(body.BoneBody("Head")->collisionDetection, engine::CollisionDetection::Discrete);

    // A kinematic body takes no velocity from forces, and drag would eat into it, so both are
    // cleared before the impulse.
    skin.SetKinematic(false);
    skin.SetDrag(0);
    // The same impulse of 4 gives 4 / 2 = 2 on this mass, against 4 / 1 = 4 on the hips.
    body.BoneBody("Head")->mass = 2;
    skin.AddForce({4, 0, 0});
    // One step of 0.02 s is enough: a continuous force of 4 would reach only 0.08 in that time, so
    // the expected 4 tells an impulse from a force.
    world.Step(0.02f);
    EXPECT_NEAR(body.BoneBody("Hips")->velocity.x, 4.0f, 1e-3f) << "an impulse on a unit mass";
    EXPECT_NEAR(body.BoneBody("Head")->velocity.x, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(body.prop->velocity.x, 0.0f);

    skin.SetVelocities({0, 3, 0});
    EXPECT_FLOAT_EQ(body.BoneBody("LeftLowerLeg")->velocity.y, 3.0f);
    // Gives the reset a spin to clear in addition to the velocities set above.
    body.BoneBody("Spine")->angularVelocity = {1, 1, 1};
    skin.ResetVelocities();
    for (engine::Rigidbody* rb : skin.RagdollBodies()) {
        EXPECT_EQ(rb->velocity, Vector3{});
        EXPECT_EQ(rb->angularVelocity, Vector3{});
    }
}

TEST_F(AnimationTest, BobbleFlopsTheUpperBodyOnFixedLegs) {
    // All bones start fixed, so a loose one below can only have been released by SetBobble().
    body.skin->SetKinematic(true);
    body.skin->SetBobble();
    // A running animator would go on writing the pose of the bones that the loose bodies are now
    // meant to move.
    EXPECT_FALSE(body.animator->enabled());
    for (const char* fixed : {"Hips", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg"})
        EXPECT_TRUE(body.BoneBody(fixed)->isKinematic) << fixed;
    for (const char* loose : {"Spine", "Chest", "Neck", "Head", "LeftUpperArm", "RightLowerArm"})
        EXPECT_FALSE(body.BoneBody(loose)->isKinematic) << loose;
}

TEST_F(AnimationTest, LooksReachEveryMaterialBelowTheSkin) {
    Skin& skin = *body.skin;
    skin.DimAllMaterials(0.5f);
    EXPECT_EQ(body.mesh->materials[1].color, engine::Color(0.5f, 0.25f, 0, 1)) << "every slot, alpha kept";
    engine::MeshRenderer* hat = body.prop->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(hat->color(), engine::Color(0, 0, 0.5f, 1));
    // The skates are hidden at this point. If the search skipped inactive objects, they would
    // appear in their old look once enabled.
    EXPECT_EQ(body.left->colorMr2->color(), engine::Color(0.5f, 0.5f, 0.5f, 1)) << "inactive skates too";

    skin.HideOutline();
    EXPECT_TRUE(body.mesh->materials[0].HasFloat("_Outline"));
    EXPECT_FLOAT_EQ(hat->materials[0].GetFloat("_Outline"), 0.0f);

    skin.SetAllMaterials(engine::Material::FromColor(engine::Color(0, 1, 1, 1), "Ghost"));
    for (const engine::Material& m : body.mesh->materials) EXPECT_EQ(m.name, "Ghost");
    EXPECT_EQ(body.right->colorMr->materials[2].name, "Ghost");
    EXPECT_EQ(body.mesh->materials.size(), 2u) << "slots are kept, not added";
}

TEST_F(AnimationTest, SkatesAndMagnetShowAndSkateLevelsClamp) {
    Skin& skin = *body.skin;
    skin.EnableRollerSkates();
    EXPECT_TRUE(body.left->sceneObject().activeSelf());
    EXPECT_TRUE(body.right->sceneObject().activeSelf());
    skin.DisableRollerSkates();
    EXPECT_FALSE(body.left->sceneObject().activeSelf());
    EXPECT_FALSE(body.right->sceneObject().activeSelf());
    skin.EnableMagnet();
    EXPECT_TRUE(body.magnet->activeSelf());
    skin.DisableMagnet();
    EXPECT_FALSE(body.magnet->activeSelf());

    // There are two levels, so 5 is clamped to 1 and -3 to 0 instead of indexing outside the
    // lists.
    struct Case {
        int level;
        const char* a;
        const char* b;
    } cases[] = {{0, "RedA", "RedB"}, {1, "GreenA", "GreenB"}, {5, "GreenA", "GreenB"}, {-3, "RedA", "RedB"}};
    for (const Case& c : cases) {
        skin.SetRollerSkateLevel(c.level);
        for (RollerSkate* s : {body.left, body.right}) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << " " << s->name());
            EXPECT_EQ(s->colorMr->materials[0].name, "Boot") << "slot 0 is the boot's own";
            // The boot takes both colours of a level, one in slot 1 and one in slot 2, while the
            // other two renderers use only the first colour.
            EXPECT_EQ(s->colorMr->materials[1].name, c.a);
            EXPECT_EQ(s->colorMr->materials[2].name, c.b);
            EXPECT_EQ(s->colorMr2->materials[0].name, c.a);
            EXPECT_EQ(s->colorMr3->materials[0].name, c.a);
        }
    }

    // A boot with fewer slots and a skate with empty lists change nothing they lack.
    body.left->colorMr->materials.resize(2);
    body.left->levelMaterials2.clear();
    body.right->levelMaterials.clear();
    skin.SetRollerSkateLevel(0);
    // Slot 2 is gone from this boot, so the second colour has nowhere to go and must not bring the
    // slot back.
    EXPECT_EQ(body.left->colorMr->materials.size(), 2u);
    EXPECT_EQ(body.left->colorMr->materials[1].name, "RedA");
    EXPECT_EQ(body.right->colorMr->materials[1].name, "RedA") << "an empty list leaves its slots";
    EXPECT_EQ(body.right->colorMr->materials[2].name, "RedB");
    EXPECT_EQ(body.right->colorMr2->materials[0].name, "RedA");
}

TEST_F(AnimationTest, ASkinWithoutSkatesOrMagnetIgnoresThem) {
    // Only the skin's references are cleared; the objects live on, so the test can see that
    // nothing switched them on.
    body.skin->leftRollerSkate.Reset();
    body.skin->rightRollerSkate.Reset();
    body.skin->magnet.Reset();
    body.skin->EnableRollerSkates();
    body.skin->SetRollerSkateLevel(1);
    body.skin->EnableMagnet();
    EXPECT_FALSE(body.left->sceneObject().activeSelf());
    EXPECT_FALSE(body.magnet->activeSelf());
}

// ---------------------------------------------------------------- poses

// The shipped controller's shape: locomotion states chosen by "State", the action layer entered by its triggers.
std::shared_ptr<const engine::AnimatorController> PosingController() {
    using namespace engine;
    // Works on a copy, so the edits below do not reach the controller that HumanoidController()
    // hands out.
    auto c = std::make_shared<AnimatorController>(*HumanoidController());
    AnimatorLayer& base = c->layers[0];
    // The order matters: the loop below makes the position in this list the value of "State" that
    // enters the state, 0 for Idle, 1 for Walk and 2 for Run.
    base.states = {{"Idle", 3}, {"Walk", 1}, {"Run", 3}};
    base.transitions.clear();
    for (int i = 0; i < 3; ++i)
        base.transitions.push_back({"", base.states[static_cast<size_t>(i)].name,
                                    {{"State", ConditionMode::Equals, static_cast<float>(i)}}});
    AnimatorLayer& action = c->layers[2];
    for (const char* t : {"Hold", "Eat"}) {
        AnimatorTransition tr{"", t, {{t, ConditionMode::If}}};
        // Lets a repeated trigger start the pose again while the layer is already in it.
        tr.canTransitionToSelf = true;
        action.transitions.push_back(tr);
    }
    return c;
}

// How far forward a limb bone points: the z of its hanging direction (-y) after its local turn.
float Forward(const SkinBody& b, const char* bone) {
    // The result is 0 for a limb hanging straight down, 1 for one stretched level to the front and
    // negative for one swung back.
    const engine::Quaternion q = b.Bone(bone)->localRotation();
    return (q * Vector3(0, -1, 0)).z;
}

TEST_F(AnimationTest, BonesFollowTheStateItsSpeedAndTheUpperBodyAction) {
    body.animator->SetController(PosingController());
    // Standing: legs and arms hang straight down (a breath moves the chest only a little).
    Move({}, 20);
    for (const char* limb : {"LeftUpperLeg", "RightUpperLeg", "LeftUpperArm", "RightUpperArm"})
        EXPECT_NEAR(Forward(body, limb), 0.0f, 0.02f) << limb;

    // Walking: the legs swing in opposite phase, each arm against the leg of its side; over a second at 5 units
    // per second (animator speed 2.75, one loop per second at speed 1) the left leg leads about 2.75 times.
    int leads = 0;
    // Remembers the previous frame, so a swing that stays beyond 0.1 for several frames is counted
    // once, when it crosses that mark.
    bool wasForward = false;
    float widest = 0;
    for (int i = 0; i < 32; ++i) {
        Move({0, 0, 5}, 1);
        const float left = Forward(body, "LeftUpperLeg");
        EXPECT_NEAR(left, -Forward(body, "RightUpperLeg"), 1e-4f);
        // Opposite signs give a product of at most zero; the small margin absorbs rounding when
        // both limbs pass the vertical.
        EXPECT_LE(left * Forward(body, "LeftUpperArm"), 1e-6f) << "frame " << i;
        widest = std::max(widest, std::abs(left));
        if (left > 0.1f && !wasForward) ++leads;
        wasForward = left > 0.1f;
    }
    EXPECT_EQ(State(body), Skin::WalkState);
    // The range leaves room around 2.75, as the speed is still building up in the first frames and
    // the count depends on where in the loop the second begins and ends.
    EXPECT_GE(leads, 2);
    EXPECT_LE(leads, 4);
    EXPECT_GT(widest, 0.4f) << "a stride, not a shuffle";

    // Running swings wider.
    float runWidest = 0;
    for (int i = 0; i < 32; ++i) {
        Move({0, 0, 8}, 1);
        runWidest = std::max(runWidest, std::abs(Forward(body, "LeftUpperLeg")));
    }
    EXPECT_EQ(State(body), Skin::RunState);
    EXPECT_GT(runWidest, widest + 0.1f);

    // Carrying: once the action layer is in, both arms reach forward whatever the legs do.
    control->Hold();
    // 12 frames are 0.375 s, longer than the 0.3 s switch, so the carrying pose has full weight.
    Move({0, 0, 5}, 12);
    for (const char* arm : {"LeftUpperArm", "RightUpperArm"}) EXPECT_GT(Forward(body, arm), 0.4f) << arm;
    // Equal angles rule out a leftover of the walk, where the arms swing against each other.
    EXPECT_NEAR(Forward(body, "LeftUpperArm"), Forward(body, "RightUpperArm"), 1e-4f);
    control->StopUpperBodyAction();
    // Long enough for the layer to switch back and for the smoothed speed to fall to standing.
    Move({}, 30);
    EXPECT_NEAR(Forward(body, "LeftUpperArm"), 0.0f, 0.05f);

    // Eating: the right hand goes up to the mouth and back down in the eat loop.
    control->Eat();
    // A component of a unit vector lies between -1 and 1, so starting at the opposite ends lets
    // the first sample replace both.
    float lowest = 1, highest = -1;
    for (int i = 0; i < 48; ++i) {
        Step();
        // Takes the height and not the forward part: -1 is a forearm in line with the upper arm,
        // and bending it up raises the value.
        const float elbow = (body.Bone("RightLowerArm")->localRotation() * Vector3(0, -1, 0)).y;
        lowest = std::min(lowest, elbow);
        highest = std::max(highest, elbow);
    }
    EXPECT_GT(highest - lowest, 0.8f) << "the forearm lifts and lowers";
}

TEST_F(AnimationTest, ABodyWhoseAnimatorIsOffKeepsItsBones) {
    body.animator->SetController(PosingController());
    const engine::Quaternion tilted = engine::Quaternion::Euler(0, 0, 40);
    // A sideways tilt of 40 degrees, unlike the forward swing of walking, so any pose written over
    // it would show.
    body.Bone("LeftUpperLeg")->SetLocalRotation(tilted);
    body.skin->DisableAnimator();
    // The control still reports walking speed in these frames; only the disabled animator keeps
    // the leg as it was.
    Move({0, 0, 5}, 20);
    EXPECT_LT(engine::Quaternion::Angle(body.Bone("LeftUpperLeg")->localRotation(), tilted), 0.01f);
}

}  // namespace
