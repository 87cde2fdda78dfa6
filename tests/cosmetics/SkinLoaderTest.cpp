// Swapping the body of a live character: place, pose and ragdoll carry over; the cook's boosts and poses follow.
#include "CosmeticsFixture.h"
#include "engine/core/Log.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "player/HumanoidAnimationControl.h"
#include "player/Player.h"
#include "player/SkinLoader.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Swaps the body of a character that already stands in the world and checks what the new one
// inherits. LoadSkin asks the skin manager for a copy, hangs it under the old body's parent,
// carries over turn and bone pose, settles the ragdoll and hides the old body, which lives on
// until the frame ends. A failed load leaves the old body in place. The later fixture adds a
// player, stack and animation control, so that a swap started by the skin manager can be followed
// through to boosts and poses.
class SkinLoaderTest : public CosmeticsTest {
protected:
    // A character whose authored body stands under a model object, turned and posed.
    void MakeCharacter() {
        character = world->CreateObject("Character");
        character->transform().SetPosition({4, 0, 2});
        model = world->CreateObject("Model", &character->transform());
        // The body hangs two levels down, under the model, so a new body attached straight to the
        // character would be noticed.
        old = BuildSkinBody(*world, *world->CreateObject("AuthoredSkin", &model->transform()));
        // Turn, hips and limbs are moved away from what BuildSkinBody gives, and the spine gets a
        // velocity. A fresh body in its default pose would therefore fail the comparisons.
        old.root->transform().SetLocalRotation(Quaternion::Euler({0, 90, 0}));
        old.Bone("Hips")->SetLocalPosition({0.1f, 0.9f, 0});
        old.Bone("LeftUpperArm")->SetLocalRotation(Quaternion::Euler({0, 0, 45}));
        old.Bone("Head")->SetLocalRotation(Quaternion::Euler({10, 0, 0}));
        old.BoneBody("Spine")->velocity = {1, 0, 0};
        loader = character->AddComponent<SkinLoader>();
        loader->skin = old.skin;
    }

    // Settled means that each ragdoll bone is kinematic, at rest and on discrete collision, so
    // that physics does not move it.
    static void ExpectSettled(const Skin& skin) {
        for (engine::Rigidbody* rb : skin.RagdollBodies()) {
            EXPECT_TRUE(rb->isKinematic) << rb->name();
            EXPECT_EQ(rb->velocity, Vector3{}) << rb->name();
            EXPECT_EQ(rb->collisionDetection, engine::CollisionDetection::Discrete) << rb->name();
        }
    }

    engine::SceneObject* character = nullptr;
    engine::SceneObject* model = nullptr;
    SkinBody old;
    SkinLoader* loader = nullptr;
};

TEST_F(SkinLoaderTest, TheNewBodyTakesThePlaceAndPoseOfTheOld) {
    MakeSkinManager(3);
    MakeCharacter();
    // The raw pointer in old cannot tell whether its object still exists; the handle turns false
    // once the object is destroyed.
    engine::Handle<engine::SceneObject> oldRoot(old.root);
    const Vector3 hipsAt = old.Bone("Hips")->position();
    const Quaternion hipsTurn = old.Bone("Hips")->rotation();

    loader->LoadSkin(2);
    Skin* fresh = loader->skin.Get();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, old.skin);
    engine::SceneObject& body = fresh->sceneObject();
    EXPECT_EQ(body.GetComponent<engine::SkinnedBody>()->materials[1].name, "Skin2");
    EXPECT_EQ(body.transform().parent(), &model->transform());
    EXPECT_TRUE(body.activeSelf());
    EXPECT_FALSE(old.root->activeSelf());
    EXPECT_EQ(body.transform().localPosition(), Vector3(0, 0.25f, 0)) << "the template's own height";
    EXPECT_EQ(body.transform().localRotation(), old.root->transform().localRotation());

    auto* mesh = body.GetComponent<engine::SkinnedBody>();
    // The hips are compared in world space because the roots differ in height. The old hips are at
    // y 0.9 on a root at 0, and the new root stands at 0.25, so the new local height has to be
    // 0.65.
    EXPECT_LT((mesh->GetBone("Hips")->position() - hipsAt).magnitude(), 1e-4f);
    EXPECT_LT(Quaternion::Angle(mesh->GetBone("Hips")->rotation(), hipsTurn), 0.01f);
    for (const char* bone : {"LeftUpperArm", "Head"})
        EXPECT_LT(Quaternion::Angle(mesh->GetBone(bone)->localRotation(), old.Bone(bone)->localRotation()), 0.01f)
            << bone;
    ExpectSettled(*fresh);

    // Up to this step the old body is hidden but alive, which is why its bones could still be read
    // above. After it the pointers in old must not be used.
    Step();
    EXPECT_FALSE(oldRoot) << "the old body is destroyed at the end of the frame";
}

TEST_F(SkinLoaderTest, WithoutManagerOrTemplateTheBodyStays) {
    MakeCharacter();
    {
        // The block ends this capture before a manager exists, so its messages stay apart from
        // those of the next cases.
        engine::Log::Capture capture;
        loader->LoadSkin(1);
        EXPECT_EQ(loader->skin.Get(), old.skin);
        EXPECT_TRUE(capture.Contains("no skin manager"));
    }
    MakeSkinManager(2);
    // With two skins the valid indices are 0 and 1, so this tries one past the end and one below
    // zero.
    for (int bad : {2, -1}) {
        engine::Log::Capture capture;
        loader->LoadSkin(bad);
        EXPECT_EQ(loader->skin.Get(), old.skin) << bad;
        EXPECT_TRUE(old.root->activeSelf());
        EXPECT_TRUE(capture.Contains("keeps its body")) << bad;
    }
    // A template without a Skin is no body.
    world->RegisterTemplate("Skins/Rock", [](engine::World&, engine::SceneObject&) { return engine::LoadResult{}; });
    // Becomes entry 2, so the index that was out of range above now finds a template and fails
    // later, at the check for a Skin.
    SkinManager::Instance->skinPrefabs.push_back("Rock");
    engine::Log::Capture capture;
    loader->LoadSkin(2);
    EXPECT_EQ(loader->skin.Get(), old.skin);
    EXPECT_TRUE(capture.Contains("has no Skin"));
}

TEST_F(SkinLoaderTest, TheFirstFrameSettlesTheAuthoredBody) {
    MakeCharacter();
    // A moving head, continuous collisions and the spine velocity from MakeCharacter each break
    // the settled state, so the first frame has something to undo.
    old.BoneBody("Head")->isKinematic = false;
    old.skin->SetContinuosCollisions();
    Step();
    ExpectSettled(*old.skin);
}

// The cook: a player carrying a stack, its loader and animation control, as the restaurant scene authors it.
class CookSkinTest : public SkinLoaderTest {
protected:
    // The batch holds back the components' start-up until EndBatch. By then the references between
    // cook, player, loader and animation control are set, which start-up needs because the cook
    // changes into the worn skin at that moment.
    void MakeCook() {
        world->BeginBatch();
        MakeCharacter();
        auto* stackObject = world->CreateObject("Stack", &character->transform());
        stack = stackObject->AddComponent<Stack>();
        stack->maxNumItems = 5;
        player = character->AddComponent<Player>();
        player->stack = stack;
        anim = character->AddComponent<HumanoidAnimationControl>();
        anim->skin = old.skin;
        player->humanoidAnimationControl = anim;
        cook = character->AddComponent<MainPlayer>();
        cook->model = model;
        cook->player = player;
        cook->skinLoader = loader;
        cook->humanoidAnimationControl = anim;
        world->EndBatch();
    }
    // Asks the loader each time, since a swap replaces the skin and a kept pointer would go stale.
    Skin* Current() const { return loader->skin.Get(); }

    Stack* stack = nullptr;
    Player* player = nullptr;
    HumanoidAnimationControl* anim = nullptr;
    MainPlayer* cook = nullptr;
};

TEST_F(CookSkinTest, TheCookIsCreatedInTheWornSkin) {
    // The order matters: a locked skin cannot be worn, so the unlock comes before the choice, and
    // both come before the cook, who reads the worn skin when created. No frame is stepped, so the
    // swap has to be done by the time MakeCook returns.
    SkinManager* skins = MakeSkinManager(3);
    skins->Unlock(1);
    skins->SetSkinIndex(1);
    MakeCook();
    ASSERT_NE(Current(), old.skin);
    EXPECT_EQ(Current()->sceneObject().GetComponent<engine::SkinnedBody>()->materials[1].name, "Skin1");
    EXPECT_EQ(anim->skin.Get(), Current());
}

TEST_F(CookSkinTest, ASwapKeepsBoostsAndPosesOnTheNewBody) {
    SkinManager* skins = MakeSkinManager(3);
    MakeCook();
    Step(2);
    cook->EnableRollerSkates();
    cook->EnableMagnet();
    auto* item = world->CreateObject("Burger")->AddComponent<StackItem>();
    ASSERT_TRUE(stack->AddItem(item));
    anim->Hold();
    // Twelve frames of 1/32 s are 0.375 s, time for the old body to blend into the carry pose
    // before the swap.
    Step(12);

    // One call unlocks the skin, wears it, stores the choice and changes the live body. No frame
    // passes before the checks, so skates and magnet must be switched on within the swap itself.
    skins->DailyRewardSkin(2);
    EXPECT_TRUE(skins->IsUnlocked(2));
    EXPECT_EQ(skins->skinIndex, 2);
    EXPECT_EQ(engine::Prefs::GetInt("skinIndex"), 2);
    Skin* fresh = Current();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->sceneObject().GetComponent<engine::SkinnedBody>()->materials[1].name, "Skin2");
    EXPECT_EQ(anim->skin.Get(), fresh);
    ASSERT_TRUE(fresh->leftRollerSkate->transform().IsChildOf(fresh->transform())) << "its own skates, not the template's";
    EXPECT_TRUE(fresh->leftRollerSkate->sceneObject().activeSelf()) << "the skates come along";
    EXPECT_TRUE(fresh->rightRollerSkate->sceneObject().activeSelf());
    EXPECT_TRUE(fresh->magnet->activeSelf()) << "and the magnet";

    // Carrying: the new body blends into the carry pose; skating at speed plays skate on it.
    Step(12);
    // Hold was called before the swap and the action layer of a new animator starts at weight 0,
    // so full weight after 0.375 s shows that the carry pose was taken up again.
    EXPECT_FLOAT_EQ(fresh->GetAnimator()->GetLayerWeight(HumanoidAnimationControl::ActionLayer), 1.0f);
    // Moves the character 5/32, about 0.156 units, per frame, which is 5 units per second for
    // nearly a second. Only the position changes, so the animation has to derive the speed from
    // that.
    for (int i = 0; i < 30; ++i) {
        character->transform().SetPosition(character->transform().position() + Vector3(5, 0, 0) * Dt);
        Step();
    }
    EXPECT_EQ(fresh->GetAnimator()->GetInteger("State"), Skin::SkateState);

    // The cook's call must reach the new skates, as the body that wore the first pair is gone.
    cook->DisableRollerSkates();
    EXPECT_FALSE(fresh->leftRollerSkate->sceneObject().activeSelf());
}

// With three skins, 7 is out of range. The reward has to be refused before the worn index or the
// body is touched.
TEST_F(CookSkinTest, ADailyRewardOfAMissingSkinChangesNothing) {
    SkinManager* skins = MakeSkinManager(3);
    MakeCook();
    Skin* before = Current();
    engine::Log::Capture capture;
    skins->DailyRewardSkin(7);
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(skins->skinIndex, 0);
    EXPECT_TRUE(capture.Contains("does not exist"));
}

}  // namespace
