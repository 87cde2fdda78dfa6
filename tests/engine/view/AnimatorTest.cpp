// Animator: trigger consumption, state transitions by parameter and exit time, layer weights, bad calls.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/view/Animator.h"

using namespace engine;

namespace {

constexpr float kDt = 0.125f;  // exact in binary, so normalized times compare exactly

// A small humanoid-like controller: "State" switches Idle and Walk, "Sitting" leads from Idle to Sit, "Eat" is only
// taken from "Sit", "Wave" plays once and returns by exit time, and "Hold" starts the action layer from any state.
std::shared_ptr<AnimatorController> MakeController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Humanoid";
    c->parameters = {{"State", AnimatorParameterType::Int},
                     {"Speed", AnimatorParameterType::Float},
                     {"Sitting", AnimatorParameterType::Bool},
                     {"Hold", AnimatorParameterType::Trigger},
                     {"Eat", AnimatorParameterType::Trigger}};
    AnimatorLayer base;
    base.name = "Base";
    base.states = {{"Idle"}, {"Walk"}, {"Sit"}, {"Eat"}, {"Wave", 1.0f, 2.0f, false}};
    base.transitions = {
        {"Walk", "Idle", {{"State", ConditionMode::Equals, 0}}},
        {"Idle", "Walk", {{"State", ConditionMode::Equals, 1}}},
        {"Idle", "Sit", {{"Sitting", ConditionMode::If}}},
        {"Sit", "Eat", {{"Eat", ConditionMode::If}}},
        {"Wave", "Idle", {}, true, 1.0f},
    };
    AnimatorLayer action;
    action.name = "Action";
    action.defaultWeight = 0;
    action.states = {{"Empty"}, {"Hold"}};
    action.transitions = {{"", "Hold", {{"Hold", ConditionMode::If}}}};
    c->layers = {base, action};
    return c;
}

struct AnimatorFixture : ::testing::Test {
    World world;
    Animator* anim = nullptr;
    AnimatorFixture() {
        anim = world.CreateObject("Body")->AddComponent<Animator>();
        anim->SetController(MakeController());
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
};

}  // namespace

TEST_F(AnimatorFixture, ATriggerIsConsumedByTheTransitionThatTakesIt) {
    anim->SetTrigger("Hold");
    EXPECT_TRUE(anim->GetBool("Hold"));
    Step();
    EXPECT_EQ(anim->GetCurrentStateName(1), "Hold");
    EXPECT_FALSE(anim->GetBool("Hold"));
    // Set again while in Hold: the any-state transition may not re-enter its own state, so nothing takes the
    // trigger; it stays set and the state's time keeps running.
    anim->SetTrigger("Hold");
    Step(3);
    EXPECT_TRUE(anim->GetBool("Hold"));
    EXPECT_FLOAT_EQ(anim->GetCurrentStateNormalizedTime(1), 3 * kDt);
}

TEST_F(AnimatorFixture, ATriggerNoTransitionCanTakeWaitsUntilOneCan) {
    anim->SetTrigger("Eat");
    Step(2);
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    EXPECT_TRUE(anim->GetBool("Eat"));
    anim->SetBool("Sitting", true);
    Step();  // Idle -> Sit; one transition per layer and frame
    EXPECT_EQ(anim->GetCurrentStateName(), "Sit");
    Step();
    EXPECT_EQ(anim->GetCurrentStateName(), "Eat");
    EXPECT_FALSE(anim->GetBool("Eat"));

    anim->Play("Sit");
    anim->SetTrigger("Eat");
    anim->ResetTrigger("Eat");
    Step();
    EXPECT_EQ(anim->GetCurrentStateName(), "Sit");
}

TEST_F(AnimatorFixture, ParametersDriveStatesAndExitTimeFollowsSpeed) {
    anim->SetInteger("State", 1);
    Step();
    EXPECT_TRUE(anim->IsInState("Walk"));
    anim->SetInteger("State", 0);
    Step();
    EXPECT_TRUE(anim->IsInState("Idle"));

    // Wave: length 1 s, state speed 2, animator speed 0.5 -> one pass takes 1 s of game time.
    anim->speed = 0.5f;
    anim->Play("Wave");
    Step(7);
    EXPECT_TRUE(anim->IsInState("Wave"));
    EXPECT_FLOAT_EQ(anim->GetCurrentStateNormalizedTime(), 7 * kDt);
    Step();
    EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST_F(AnimatorFixture, LayerWeightsAreClampedAndTheBaseLayerStaysWhole) {
    EXPECT_EQ(anim->layerCount(), 2);
    EXPECT_EQ(anim->GetLayerIndex("Action"), 1);
    EXPECT_EQ(anim->GetLayerWeight(1), 0.0f);
    anim->SetLayerWeight(1, 0.3f);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 0.3f);
    anim->SetLayerWeight(1, 4.0f);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 1.0f);
    anim->SetLayerWeight(1, -1.0f);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 0.0f);
    anim->SetLayerWeight(0, 0.2f);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(0), 1.0f);
    Log::Capture log;
    anim->SetLayerWeight(5, 1.0f);
    EXPECT_TRUE(log.Contains("no layer 5"));
}

TEST_F(AnimatorFixture, BadCallsWarnOnceAndChangeNothing) {
    Log::Capture log;
    for (int i = 0; i < 3; ++i) anim->SetFloat("Sped", 1.0f);
    EXPECT_EQ(log.Count("no parameter 'Sped'"), 1);
    anim->SetFloat("State", 2.0f);  // State is an int
    EXPECT_TRUE(log.Contains("'State' is an int"));
    EXPECT_EQ(anim->GetInteger("State"), 0);
    anim->Play("Fly");
    EXPECT_TRUE(log.Contains("no state 'Fly'"));
    EXPECT_TRUE(anim->IsInState("Idle"));

    // A disabled animator keeps its parameters but does not advance.
    anim->SetEnabled(false);
    anim->SetTrigger("Hold");
    Step();
    EXPECT_EQ(anim->GetCurrentStateName(1), "Empty");
    anim->SetEnabled(true);
    Step();
    EXPECT_EQ(anim->GetCurrentStateName(1), "Hold");
}

TEST_F(AnimatorFixture, AControllerThatDoesNotValidateCountsAsNone) {
    auto broken = MakeController();
    broken->layers[0].transitions.push_back({"Idle", "Nowhere", {{"Missing", ConditionMode::If}}});
    Log::Capture log;
    anim->SetController(broken);
    EXPECT_FALSE(anim->hasController());
    EXPECT_TRUE(log.Contains("leads to an unknown state"));
    EXPECT_TRUE(log.Contains("unknown parameter 'Missing'"));
    anim->SetTrigger("Hold");
    EXPECT_EQ(anim->GetCurrentStateName(), "");
    // A good controller again: parameters restart from its defaults.
    anim->SetController(MakeController());
    EXPECT_TRUE(anim->hasController());
    EXPECT_FALSE(anim->GetBool("Hold"));
}
