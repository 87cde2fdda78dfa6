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

// Builds a small character and looks up its bones and blend-shape weights through SkinnedBody. The
// bones are ordinary scene objects nested as Chef, rig:Hips, Spine, Head, and the body sits on the
// root above them. Lookups take a role name, which either matches an object's name or goes through
// the boneNames alias table. Each test gets a fresh character, so weights changed in one cannot
// affect another.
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
        // Only the hips need an alias; Head is found because the role and the object name are the
        // same.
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
    // Compares pointers, so the animator must return the very transform the body finds, alias
    // included.
    EXPECT_EQ(anim->GetBoneTransform("Hips"), body->GetBone("Hips"));

    SceneObject* copy = world.Spawn(*root);
    auto* copyBody = copy->GetComponent<SkinnedBody>();
    Transform* head = copyBody->GetBone("Head");
    ASSERT_NE(head, nullptr);
    // The copy must find its bones in its own hierarchy. A bone pointer carried over from the
    // original would be non-null but fail here.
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
    // Four bad calls follow: an index one past the end, a negative index, an unknown name and a
    // NaN weight. Each logs one line and changes nothing, and the bad read returns 0. The count of
    // 4 depends on no other message being logged in between.
    body->SetBlendShapeWeight(2, 1);
    EXPECT_EQ(body->GetBlendShapeWeight(-1), 0.0f);
    body->SetBlendShapeWeight("Frown", 1);
    body->SetBlendShapeWeight(0, NAN);
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(body->GetBlendShapeWeight(0), 75.0f);
}
