// Skinned bodies: bones by role and alias, blend-shape weights, and bones of a spawned copy.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/view/Animator.h"
#include "engine/view/SkinnedBody.h"

using namespace engine;

namespace {

// Each test gets a new world holding a body component on a root object, above a chain of three
// bones in which each is the child of the one before. The tests read bones, weights and part
// scales back through the component, then repeat key checks on a spawned copy to show that it
// works on its own hierarchy.
struct SkinFixture : ::testing::Test {
    World world;
    SceneObject* root = nullptr;
    SkinnedBody* body = nullptr;
    SkinFixture() {
        root = world.CreateObject("Chef");
        SceneObject* hips = world.CreateObject("rig:Hips", &root->transform());
        SceneObject* spine = world.CreateObject("Spine", &hips->transform());
        world.CreateObject("Head", &spine->transform());
        body = root->AddComponent<SkinnedBody>();
        // Only this role needs an alias, as its object has another name; "Head" has no entry and
        // is found by the object's own name.
        body->boneNames["Hips"] = "rig:Hips";
        body->AddBlendShape("Fat");
        body->AddBlendShape("Smile", 20);
    }
};

}  // namespace

TEST_F(SkinFixture, BonesAreFoundByRoleOrAlias) {
    ASSERT_NE(body->GetBone("Head"), nullptr);
    EXPECT_EQ(body->GetBone("Head")->sceneObject().name(), "Head");
    ASSERT_NE(body->GetBone("Hips"), nullptr);
    EXPECT_EQ(body->GetBone("Hips")->sceneObject().name(), "rig:Hips");
    EXPECT_EQ(body->GetBone("Tail"), nullptr);
    // The animator finds bones through the body.
    auto* anim = root->AddComponent<Animator>();
    EXPECT_EQ(anim->GetBoneTransform("Hips"), body->GetBone("Hips"));

    SceneObject* copy = world.Spawn(*root);
    auto* copyBody = copy->GetComponent<SkinnedBody>();
    Transform* head = copyBody->GetBone("Head");
    ASSERT_NE(head, nullptr);
    // The copy has objects of the same names as the original, so a non-null result is not enough:
    // the bone must sit under the copy.
    EXPECT_TRUE(head->IsChildOf(copy->transform()));
}

TEST_F(SkinFixture, BlendShapeWeightsByIndexAndName) {
    EXPECT_EQ(body->blendShapeCount(), 2);
    EXPECT_EQ(body->GetBlendShapeIndex("Smile"), 1);
    body->SetBlendShapeWeight(0, 75);
    EXPECT_EQ(body->GetBlendShapeWeight("Fat"), 75.0f);
    body->SetBlendShapeWeight("Smile", 5);
    EXPECT_EQ(body->GetBlendShapeWeight(1), 5.0f);
    Log::Capture log;
    body->SetBlendShapeWeight(2, 1);
    EXPECT_EQ(body->GetBlendShapeWeight(-1), 0.0f);
    body->SetBlendShapeWeight("Frown", 1);
    body->SetBlendShapeWeight(0, NAN);
    // One line for each bad call: index 2 with two shapes, index -1, an unknown name, and NAN. The
    // read at -1 logs too and returns 0.
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(body->GetBlendShapeWeight(0), 75.0f);
}

TEST_F(SkinFixture, AShapeOnAPartScalesItFromItsAuthoredScale) {
    SceneObject* torso = world.CreateObject("Torso", body->GetBone("Head")->parent());
    torso->transform().SetLocalScale({0.5f, 0.4f, 0.3f});
    BlendShape& fat = body->blendShapes[0];
    fat.part = "Torso";
    fat.scale = {2, 1, 3};
    // Each axis is multiplied by 1 + (scale - 1) * weight / 100. At 50, x is 0.5 * 1.5 = 0.75; at
    // 150 it is 0.5 * 2.5 = 1.25, so weights above 100 extrapolate. The second 0 proves that
    // changes do not pile up.
    struct Case {
        float weight;
        Vector3 scale;
    } cases[] = {{0, {0.5f, 0.4f, 0.3f}},     {100, {1.0f, 0.4f, 0.9f}}, {50, {0.75f, 0.4f, 0.6f}},
                 {0, {0.5f, 0.4f, 0.3f}},     {150, {1.25f, 0.4f, 1.2f}}};
    for (const Case& c : cases) {
        body->SetBlendShapeWeight(0, c.weight);
        const Vector3 s = torso->transform().localScale();
        EXPECT_NEAR(s.x, c.scale.x, 1e-5f) << c.weight;
        EXPECT_NEAR(s.y, c.scale.y, 1e-5f) << c.weight;
        EXPECT_NEAR(s.z, c.scale.z, 1e-5f) << c.weight;
    }
    // A shape without a part, or naming none below the body, moves nothing and says nothing.
    Log::Capture log;
    body->SetBlendShapeWeight(1, 90);
    body->blendShapes[1].part = "Tail";
    body->SetBlendShapeWeight(1, 30);
    EXPECT_TRUE(log.lines().empty());

    // A spawned copy scales its own part from the same authored look.
    body->SetBlendShapeWeight(0, 0);
    SceneObject* copy = world.Spawn(*root);
    auto* copyBody = copy->GetComponent<SkinnedBody>();
    copyBody->SetBlendShapeWeight(0, 100);
    EXPECT_NEAR(copyBody->GetBone("Head")->parent()->Find("Torso")->localScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(torso->transform().localScale().x, 0.5f, 1e-5f);
}
