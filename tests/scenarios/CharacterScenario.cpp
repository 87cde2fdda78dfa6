// The shipped characters' bodies as a player sees them: the cook's stride and carry pose follow his speed and his
// pile, a VIP guest eats and grows heavier, skins are unlocked, chosen and worn across restarts, and putting one on
// keeps the boosts that are running.
#include "tests/scenarios/Scenario.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "cosmetics/SkinManager.h"
#include "dining/Customer.h"
#include "dining/CustomerManager.h"
#include "dining/TablePool.h"
#include "dining/TableVIP.h"
#include "engine/physics/WalkerController.h"
#include "engine/view/Animator.h"
#include "engine/view/SkinnedBody.h"
#include "flow/Level.h"
#include "flow/SaveKeys.h"
#include "items/Food.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "kitchen/Cooker.h"
#include "player/HumanoidAnimationControl.h"
#include "player/MainPlayer.h"
#include "player/Player.h"
#include "player/Skin.h"
#include "player/SkinLoader.h"

namespace {

using engine::Vector3;

class CharacterScenario : public Scenario {
protected:
    Skin* CookSkin() {
        MainPlayer* cook = Cook();
        return cook && cook->skinLoader ? cook->skinLoader->skin.Get() : nullptr;
    }
    engine::Animator* CookAnimator() {
        Skin* s = CookSkin();
        return s ? s->GetAnimator() : nullptr;
    }
    engine::WalkerController* Walker() {
        return Cook()->sceneObject().GetComponentInChildren<engine::WalkerController>(true);
    }
    // Where a bone is, in the cook's own frame (x right, y up, z ahead).
    Vector3 InCookFrame(engine::Transform& t) {
        engine::Transform& cook = Cook()->transform();
        return engine::Quaternion::Inverse(cook.rotation()) * (t.position() - cook.position());
    }
    static std::map<std::string, int> Unlocked(int level, const std::vector<std::string>& pads) {
        std::map<std::string, int> ints;
        for (const std::string& pad : pads) ints[SaveKeys::LevelKey(level, pad, "unlocked")] = 1;
        return ints;
    }
    // The template a worn body was spawned from: its name before "(Clone)".
    static std::string SkinName(Skin* s) {
        if (!s) return {};
        std::string n = s->sceneObject().name();
        const auto cut = n.find("(Clone)");
        return cut == std::string::npos ? n : n.substr(0, cut);
    }
};

// Walking at 5 plays walk at animator speed 2.75, at 7 run at 7; standing still is idle at 1; the legs swing
// while the stride plays and hang still at rest; a pile in the arms brings the carry pose in, with both hands
// at the pile, which is the cook's and not the body's.
TEST_F(CharacterScenario, TheCooksBodyFollowsHisSpeedAndHisPile) {
    Boot boot;
    boot.ints = Unlocked(0, {"BurgerUnlock", "Table1Unlock"});
    boot.ints["LVL0BurgerUpgradecooked"] = 4;
    Start(boot);
    ASSERT_NE(CookAnimator(), nullptr) << "the cook wears no animated body";
    engine::Animator& anim = *CookAnimator();
    Skin& skin = *CookSkin();
    engine::Transform* leftLeg = skin.GetBone(Skin::LeftUpperLeg);
    ASSERT_NE(leftLeg, nullptr);

    Seconds(1);
    EXPECT_EQ(anim.GetInteger("State"), Skin::IdleState);
    EXPECT_FLOAT_EQ(anim.speed, 1.0f);
    EXPECT_TRUE(anim.IsInState("Idle"));

    struct Case {
        float speed;
        int state;
        const char* clip;
        float animatorSpeed;
    } cases[] = {{5, Skin::WalkState, "Walk", 2.75f}, {7, Skin::RunState, "Run", 7}, {2, Skin::WalkState, "Walk", 1.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        Walker()->SetMovementSpeed(c.speed);
        float swing = 0;
        int frames = 0, offState = 0;
        // Along the open floor in front of the spawn, and back, so the cook stays in the room.
        for (const float dir : {1.0f, -1.0f})
            Push({dir, 0, 0}, 0.8f, [&] {
                // The first frames of each push are the speed estimate catching up (and the joystick turning).
                if (++frames % 24 < 8) return;
                if (anim.GetInteger("State") != c.state || std::abs(anim.speed - c.animatorSpeed) > 0.05f ||
                    !anim.IsInState(c.clip))
                    ++offState;
                swing = std::max(swing, engine::Quaternion::Angle(leftLeg->localRotation(),
                                                                  engine::Quaternion::identity()));
            });
        EXPECT_EQ(offState, 0) << "frames out of " << c.clip << " at animator speed " << c.animatorSpeed;
        EXPECT_GT(swing, 20.0f) << "the legs do not stride";
        Seconds(1);
        EXPECT_EQ(anim.GetInteger("State"), Skin::IdleState);
        EXPECT_LT(engine::Quaternion::Angle(leftLeg->localRotation(), engine::Quaternion::identity()), 2.0f);
    }

    // A dish from the burger tray: the first one in the arms starts the carry pose.
    Level* level = CurrentLevel();
    ASSERT_NE(level, nullptr);
    Cooker* cooker = nullptr;
    for (const auto& h : level->cookers)
        if (Cooker* k = h.Get(); k && k->IsActive()) cooker = k;
    ASSERT_NE(cooker, nullptr);
    Stack& carried = *Cook()->player->stack;
    const Vector3 tray = cooker->cookedStack->transform().position();
    ASSERT_TRUE(WalkTo({tray.x, 0, tray.z}, 20, 0.6f));
    ASSERT_TRUE(RunUntil([&] { return carried.Count() >= 2; }, 5)) << "the cook took no dishes";
    Seconds(0.5f);
    EXPECT_EQ(anim.GetCurrentStateName(HumanoidAnimationControl::ActionLayer), "Hold");
    EXPECT_FLOAT_EQ(anim.GetLayerWeight(HumanoidAnimationControl::ActionLayer), 1.0f);
    EXPECT_FALSE(carried.transform().IsChildOf(skin.transform())) << "the pile would count as the body's bones";

    // The hands are at the pile's sides, ahead of the chest, at the height of its first dish, walking or not.
    const Vector3 pile = InCookFrame(carried.transform());
    auto handsAtThePile = [&](bool walking) {
        for (const std::string_view arm : {Skin::LeftLowerArm, Skin::RightLowerArm}) {
            engine::Transform* forearm = skin.GetBone(arm);
            ASSERT_NE(forearm, nullptr);
            const Vector3 hand = InCookFrame(*forearm->Find("Hand"));
            SCOPED_TRACE(testing::Message() << arm << (walking ? " walking" : " standing") << " hand " << hand.x
                                            << "," << hand.y << "," << hand.z);
            EXPECT_GT(hand.z, pile.z - 0.35f);
            EXPECT_NEAR(hand.y, pile.y + 0.15f, 0.25f);
            EXPECT_LT(std::abs(hand.x), 0.4f);
        }
    };
    handsAtThePile(false);
    int frame = 0;
    Push({-1, 0, 0}, 0.5f, [&] {
        if (++frame == 12) handsAtThePile(true);
    });
}

// A VIP eats with the eat pose, and each dish makes it visibly heavier: the blend shape widens its torso.
TEST_F(CharacterScenario, AVipEatsWithItsHandsAndGrowsHeavier) {
    Boot boot;
    boot.ints = Unlocked(1, {"PizzaUnlock", "Table1Unlock", "Table2Unlock", "BurgerUnlock", "DrinkUnlock",
                             "UnloaderHire", "Table3Unlock", "VIPUnlock"});
    boot.ints[SaveKeys::LevelNumber] = 1;
    boot.ints["hasPlayed"] = 1;
    Start(boot);
    auto* vip = dynamic_cast<TableVIP*>(CurrentLevel()->vipTable.Get());
    ASSERT_NE(vip, nullptr);
    CustomerManager* crowd = CustomerManager::Instance.Get();
    ASSERT_NE(crowd, nullptr);
    ASSERT_TRUE(RunUntil([&] { return crowd->vipCustomer.Get() != nullptr; }, 20)) << "no VIP came";
    Customer* guest = crowd->vipCustomer.Get();
    ASSERT_TRUE(RunUntil([&] { return vip->hasOrdered; }, 30)) << "the VIP never ordered";

    engine::SkinnedBody* body = guest->sceneObject().GetComponentInChildren<engine::SkinnedBody>();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->GetBlendShapeIndex("Fat"), 0) << "the customer drives blend shape 0";
    engine::Transform* torso = guest->transform().Find("Body/Hips/Chest/Torso");
    ASSERT_NE(torso, nullptr);
    const Vector3 slim = torso->localScale();
    engine::Animator* anim = guest->sceneObject().GetComponentInChildren<engine::Animator>();
    ASSERT_NE(anim, nullptr);

    TablePool* pool = vip->tablePool.Get();
    // A copy: each dish handed in changes what the table still wants.
    const auto order = vip->GetOrders();
    for (const auto& [food, count] : order)
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* copy = world().Spawn(*food->prefab.Load(world()), Vector3{0, -5, 0},
                                                      engine::Quaternion::identity());
            ASSERT_TRUE(pool->AddItem(copy->GetComponent<StackItem>()));
        }
    // While a dish is eaten the action layer shows the eat pose and the right forearm moves.
    ASSERT_TRUE(RunUntil([&] { return anim->GetCurrentStateName(HumanoidAnimationControl::ActionLayer) == "Eat" &&
                                      anim->GetLayerWeight(HumanoidAnimationControl::ActionLayer) > 0.99f; }, 10))
        << "the VIP never showed the eat pose";
    engine::Transform* forearm = body->GetBone(Skin::RightLowerArm);
    ASSERT_NE(forearm, nullptr);
    float lowest = 180, highest = 0;
    for (int i = 0; i < 36; ++i) {
        Frames(1);
        const float a = engine::Quaternion::Angle(forearm->localRotation(), engine::Quaternion::identity());
        lowest = std::min(lowest, a);
        highest = std::max(highest, a);
    }
    EXPECT_GT(highest - lowest, 40.0f) << "the fork does not go to the mouth";

    ASSERT_TRUE(RunUntil([&] { return vip->hasPayed; }, 60)) << "the VIP never paid";
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(0), 100.0f);
    EXPECT_NEAR(torso->localScale().x, slim.x * 1.75f, 1e-3f) << "the weight does not show";
    EXPECT_NEAR(torso->localScale().z, slim.z * 2.0f, 1e-3f);
}

// A fresh install wears skin 0 with only it unlocked; a locked skin cannot be chosen; a bought and chosen one is
// worn again after a restart, in the restaurant and on every later start.
TEST_F(CharacterScenario, AChosenSkinIsWornAgainAfterARestart) {
    Start(0);
    SkinManager* skins = SkinManager::Instance.Get();
    ASSERT_NE(skins, nullptr);
    ASSERT_GE(skins->GetSkinsCount(), 6);
    EXPECT_EQ(skins->skinIndex, 0);
    for (int i = 0; i < skins->GetSkinsCount(); ++i) EXPECT_EQ(skins->IsUnlocked(i), i == 0) << i;
    EXPECT_EQ(SkinName(CookSkin()), skins->skinPrefabs[0]);

    skins->SetSkinIndex(3);
    EXPECT_EQ(skins->skinIndex, 0) << "a locked skin was chosen";
    skins->Unlock(3);
    skins->SetSkinIndex(3);
    Cook()->SetSkinIndex(3);
    Frames(2);
    EXPECT_EQ(SkinName(CookSkin()), skins->skinPrefabs[3]);
    EXPECT_EQ(Cook()->sceneObject().GetComponentsInChildren<Skin>(true).size(), 1u) << "the old body was left behind";

    Restart();
    skins = SkinManager::Instance.Get();
    ASSERT_NE(skins, nullptr);
    EXPECT_TRUE(skins->IsUnlocked(3));
    EXPECT_FALSE(skins->IsUnlocked(2));
    EXPECT_EQ(skins->skinIndex, 3);
    EXPECT_EQ(SkinName(CookSkin()), skins->skinPrefabs[3]) << "the cook came back in another skin";
    // The worn body is the one the animation drives.
    ASSERT_NE(Cook()->humanoidAnimationControl.Get(), nullptr);
    EXPECT_EQ(Cook()->humanoidAnimationControl->skin.Get(), CookSkin());
}

// Putting a skin on while the skates and the magnet run keeps both on the new body, and the ride goes on.
TEST_F(CharacterScenario, ASkinSwapKeepsTheRunningBoosts) {
    Start(0);
    SkinManager* skins = SkinManager::Instance.Get();
    ASSERT_NE(skins, nullptr);
    MainPlayer* cook = Cook();
    cook->EnableRollerSkatesForTime(20);
    cook->EnableMagnetForTime(20);
    Frames(2);
    const float speed = Walker()->GetMovementSpeed();
    ASSERT_NE(CookSkin()->leftRollerSkate.Get(), nullptr);
    EXPECT_TRUE(CookSkin()->leftRollerSkate->sceneObject().activeInHierarchy());
    EXPECT_TRUE(CookSkin()->magnet->activeInHierarchy());

    skins->Unlock(5);
    skins->SetSkinIndex(5);
    cook->SetSkinIndex(5);
    Frames(2);
    Skin* worn = CookSkin();
    ASSERT_EQ(SkinName(worn), skins->skinPrefabs[5]);
    for (RollerSkate* skate : {worn->leftRollerSkate.Get(), worn->rightRollerSkate.Get()}) {
        ASSERT_NE(skate, nullptr);
        EXPECT_TRUE(skate->sceneObject().activeInHierarchy()) << "the new body has bare feet";
    }
    ASSERT_NE(worn->magnet.Get(), nullptr);
    EXPECT_TRUE(worn->magnet->activeInHierarchy()) << "the new body dropped the magnet";
    EXPECT_TRUE(cook->rollerSkatesActive);
    EXPECT_TRUE(cook->SkateBoostActive());
    EXPECT_FLOAT_EQ(Walker()->GetMovementSpeed(), speed);
    EXPECT_TRUE(cook->humanoidAnimationControl->isSkating);
    Push({1, 0, 0}, 0.6f);
    EXPECT_EQ(CookAnimator()->GetInteger("State"), Skin::SkateState) << "the new body does not skate";

    // The boosts end on the new body when their time is up.
    Seconds(20);
    EXPECT_FALSE(worn->leftRollerSkate->sceneObject().activeInHierarchy());
    EXPECT_FALSE(worn->magnet->activeInHierarchy());
}

}  // namespace
