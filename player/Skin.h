// A character body: animator states, ragdoll bones on "PlayerBones", materials, roller skates and magnet.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/view/Material.h"

namespace engine {
class Animator;
class MeshRenderer;
class Renderer;
class Rigidbody;
class SkinnedBody;
class Transform;
}  // namespace engine

// One skate of a pair; its look changes with the skate level.
class RollerSkate : public engine::Component {
public:
    std::vector<engine::Material> levelMaterials;
    std::vector<engine::Material> levelMaterials2;
    engine::Handle<engine::MeshRenderer> colorMr;
    engine::Handle<engine::MeshRenderer> colorMr2;
    engine::Handle<engine::MeshRenderer> colorMr3;

    // A level beyond a list takes that list's last material; an empty list leaves its slots as they are.
    void SetLevel(int level);
};

class Skin : public engine::Component {
public:
    // The animator's "State" values.
    static constexpr int IdleState = 0;
    static constexpr int WalkState = 1;
    static constexpr int RunState = 2;
    static constexpr int SkateState = 3;
    static constexpr int CelebrateStates = 10;
    static constexpr int DefeatStates = 20;
    // Walk clips are authored for a slower stride than the controller's speed.
    static constexpr float WalkSpeedFactor = 0.55f;

    // Bone roles as the rig names them.
    static constexpr std::string_view Hips = "Hips";
    static constexpr std::string_view Head = "Head";
    static constexpr std::string_view LeftUpperLeg = "LeftUpperLeg";
    static constexpr std::string_view RightUpperLeg = "RightUpperLeg";
    static constexpr std::string_view LeftLowerLeg = "LeftLowerLeg";
    static constexpr std::string_view RightLowerLeg = "RightLowerLeg";
    static constexpr std::string_view LeftUpperArm = "LeftUpperArm";
    static constexpr std::string_view RightUpperArm = "RightUpperArm";
    static constexpr std::string_view LeftLowerArm = "LeftLowerArm";
    static constexpr std::string_view RightLowerArm = "RightLowerArm";

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::SkinnedBody> skinnedMeshRenderer;
    engine::Handle<RollerSkate> leftRollerSkate;
    engine::Handle<RollerSkate> rightRollerSkate;
    engine::Handle<engine::SceneObject> magnet;

    // ---- animation (each does nothing without an animator)
    void Idle();
    void Walk(float walkSpeed);
    void Run(float runSpeed);
    void Skate(float skateSpeed);
    // Any index picks one of ten; a negative one counts back from the last (-1 is the tenth).
    void Celebrate(int index);
    void Defeat(int index);
    void EnableAnimator();
    void DisableAnimator();
    engine::Animator* GetAnimator() const { return animator.Get(); }

    // ---- bones (none without an animator)
    engine::Transform* GetBone(std::string_view bone) const;
    engine::Transform* GetHips() const { return GetBone(Hips); }
    engine::Transform* GetHead() const { return GetBone(Head); }
    // The parent of the head's parent.
    engine::Transform* GetChest() const;

    // ---- ragdoll: every body below the skin whose object is on "PlayerBones"
    std::vector<engine::Rigidbody*> RagdollBodies() const;
    void SetDrag(float drag);
    void SetKinematic(bool kinematic);
    // As an impulse on every bone.
    void AddForce(engine::Vector3 force);
    void SetDiscreteCollisions();
    void SetContinuosCollisions();
    void SetVelocities(engine::Vector3 velocity);
    void ResetVelocities();
    // The upper body flops on fixed hips and legs, for skins shown as toys.
    void SetBobble();

    // ---- looks: every slot of the skinned mesh and of every mesh renderer below the skin
    void SetAllMaterials(const engine::Material& material);
    // Darkens; the alpha stays, so a dimmed body never turns see-through.
    void DimAllMaterials(float amount);
    void HideOutline();
    void EnableRollerSkates();
    void DisableRollerSkates();
    void SetRollerSkateLevel(int level);
    void EnableMagnet();
    void DisableMagnet();

private:
    void SetState(int state, float speed);
    void ForEachMaterial(const std::function<void(engine::Material&)>& fn);
    void SetSkatesActive(bool active);
};
