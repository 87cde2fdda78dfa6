// Test bodies: a rigged skin with an animator, ragdoll bones on "PlayerBones", two roller skates and a magnet.
#pragma once

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/view/Animator.h"
#include "engine/view/AnimatorController.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/SkinnedBody.h"
#include "player/Skin.h"

// The animator contract every skin follows: "State", the "Hold" and "Eat" triggers, and two upper-body layers.
inline std::shared_ptr<const engine::AnimatorController> HumanoidController() {
    using namespace engine;
    // A new controller is built on each call, so bodies share none, and it is handed out as const
    // so that a body cannot alter it.
    auto c = std::make_shared<AnimatorController>();
    c->name = "Humanoid";
    c->parameters = {{"State", AnimatorParameterType::Int}, {"Hold", AnimatorParameterType::Trigger},
                     {"Eat", AnimatorParameterType::Trigger}};
    AnimatorLayer base;
    base.name = "Base";
    base.states = {{"Idle"}, {"Walk"}};
    // State 1 leads from Idle to Walk and 0 leads back. Another value, say 7, matches neither
    // condition: the layer stays where it is, but the integer can still be read from the animator.
    AnimatorTransition toWalk{"Idle", "Walk", {{"State", ConditionMode::Equals, 1}}};
    AnimatorTransition toIdle{"Walk", "Idle", {{"State", ConditionMode::Equals, 0}}};
    base.transitions = {toWalk, toIdle};
    AnimatorLayer upper;
    upper.name = "UpperBody";
    upper.states = {{"Arms"}};
    AnimatorLayer action;
    action.name = "Action";
    // The action layer starts without influence, so a weight of 1 seen later in a test proves that
    // the animation code blended it in.
    action.defaultWeight = 0;
    action.states = {{"None"}, {"Hold"}, {"Eat"}};
    // No transition takes the triggers, so a test can read that they were fired.
    c->layers = {base, upper, action};
    return c;
}

// Plain pointers into one built body, for tests to reach its parts. The world owns the objects, so
// the pointers go stale once the body is destroyed, and copying the struct copies no body.
struct SkinBody {
    engine::SceneObject* root = nullptr;
    Skin* skin = nullptr;
    engine::Animator* animator = nullptr;
    engine::SkinnedBody* mesh = nullptr;
    RollerSkate* left = nullptr;
    RollerSkate* right = nullptr;
    engine::SceneObject* magnet = nullptr;
    engine::Rigidbody* prop = nullptr;  // a body below the skin but not a bone

    // Looks the bone up through the mesh, so it works only on a body that BuildSkinBody has filled
    // in.
    engine::Transform* Bone(const std::string& name) const { return mesh->GetBone(name); }
    // Gives null for an unknown bone name as well as for a bone that has no Rigidbody.
    engine::Rigidbody* BoneBody(const std::string& name) const {
        engine::Transform* t = Bone(name);
        return t ? t->sceneObject().GetComponent<engine::Rigidbody>() : nullptr;
    }
};

// Builds the body under `root` (which becomes the skin). `withAnimator` false gives a body with bones and no animator.
inline SkinBody BuildSkinBody(engine::World& world, engine::SceneObject& root, bool withAnimator = true) {
    using namespace engine;
    SkinBody b;
    b.root = &root;
    b.skin = root.AddComponent<Skin>();
    b.mesh = root.AddComponent<SkinnedBody>();
    // Slot 1, the shirt, is the one the fixture renames after the skin, and tests read that name
    // to tell which template a body came from.
    b.mesh->materials = {Material::FromColor(Color(1, 1, 1, 1), "Body"), Material::FromColor(Color(1, 0.5f, 0, 1), "Shirt")};
    b.skin->skinnedMeshRenderer = b.mesh;
    // Without an animator both the struct's pointer and the skin's reference stay null.
    if (withAnimator) {
        b.animator = root.AddComponent<Animator>();
        b.animator->SetController(HumanoidController());
        b.skin->animator = b.animator;
    }
    const int bones = Layers::NameToLayer("PlayerBones");
    // Makes one bone and returns its transform so that the next can hang from it. The layer
    // together with the Rigidbody marks it as part of the ragdoll. Gravity is off so that stepping
    // the world does not pull the pose down.
    auto bone = [&](const std::string& name, Transform* parent, Vector3 local) {
        SceneObject* o = world.CreateObject(name, parent);
        o->transform().SetLocalPosition(local);
        o->SetLayer(bones);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->useGravity = false;
        return &o->transform();
    };
    // Offsets are local to the parent and add up along the chain: hips at 1 above the root, spine
    // 1.2, chest 1.4, neck 1.6 and head 1.7. The limbs mirror each other in x.
    Transform* hips = bone("Hips", &root.transform(), {0, 1, 0});
    Transform* lul = bone("LeftUpperLeg", hips, {-0.2f, -0.1f, 0});
    bone("LeftLowerLeg", lul, {0, -0.4f, 0});
    Transform* rul = bone("RightUpperLeg", hips, {0.2f, -0.1f, 0});
    bone("RightLowerLeg", rul, {0, -0.4f, 0});
    Transform* spine = bone("Spine", hips, {0, 0.2f, 0});
    Transform* chest = bone("Chest", spine, {0, 0.2f, 0});
    Transform* neck = bone("Neck", chest, {0, 0.2f, 0});
    bone("Head", neck, {0, 0.1f, 0});
    Transform* lua = bone("LeftUpperArm", chest, {-0.3f, 0, 0});
    bone("LeftLowerArm", lua, {-0.3f, 0, 0});
    Transform* rua = bone("RightUpperArm", chest, {0.3f, 0, 0});
    bone("RightLowerArm", rua, {0.3f, 0, 0});

    // The hat keeps its default layer. A ragdoll search that took in every Rigidbody below the
    // root would wrongly collect it.
    SceneObject* propObject = world.CreateObject("Hat", &root.transform());
    b.prop = propObject->AddComponent<Rigidbody>();
    b.prop->isKinematic = true;
    b.prop->useGravity = false;
    propObject->AddComponent<MeshRenderer>()->materials = {Material::FromColor(Color(0, 0, 1, 1), "Hat")};

    auto skate = [&](const std::string& name) {
        SceneObject* o = world.CreateObject(name, &root.transform());
        auto* s = o->AddComponent<RollerSkate>();
        auto* boot = o->AddComponent<MeshRenderer>();
        // Three slots, because a skate level colours slots 1 and 2 and leaves slot 0 as authored.
        boot->materials = {Material::FromColor(Color::white(), "Boot"), Material::FromColor(Color::white(), "Stripe"),
                           Material::FromColor(Color::white(), "Trim")};
        s->colorMr = boot;
        // The first wheel finds colorMr2 empty and goes there; the second finds it taken and goes
        // to colorMr3.
        for (const char* wheel : {"Wheel1", "Wheel2"}) {
            auto* w = world.CreateObject(wheel, &o->transform())->AddComponent<MeshRenderer>();
            w->materials = {Material::FromColor(Color::white(), "Wheel")};
            (s->colorMr2 ? s->colorMr3 : s->colorMr2) = w;
        }
        // Both lists run red, green by level. The suffix A or B in the name shows which list a
        // material came from, since the colours alone are equal.
        s->levelMaterials = {Material::FromColor(Color(1, 0, 0, 1), "RedA"), Material::FromColor(Color(0, 1, 0, 1), "GreenA")};
        s->levelMaterials2 = {Material::FromColor(Color(1, 0, 0, 1), "RedB"), Material::FromColor(Color(0, 1, 0, 1), "GreenB")};
        // Switched off once built, as a skate is worn only after it is enabled. The magnet below
        // is treated the same way.
        o->SetActive(false);
        return s;
    };
    b.left = skate("LeftSkate");
    b.right = skate("RightSkate");
    b.skin->leftRollerSkate = b.left;
    b.skin->rightRollerSkate = b.right;
    b.magnet = world.CreateObject("Magnet", &root.transform());
    b.magnet->SetActive(false);
    b.skin->magnet = b.magnet;
    return b;
}
