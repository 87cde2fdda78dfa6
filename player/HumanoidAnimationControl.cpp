// Drives a character's current skin: the locomotion state from the estimated speed, and the upper-body poses.
#include "player/HumanoidAnimationControl.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/World.h"
#include "engine/view/Animator.h"

// Each frame turns the distance moved since lastPos into a smoothed velocity, whose horizontal
// length picks skating, running, walking or idling. Carrying and eating run beside this: a trigger
// picks the pose while a routine fades the normal and action layers against each other. The skin
// is looked up at each use, so without one the velocity is still tracked. Taking the position on
// enabling keeps movement made while disabled out of the first sample.
void HumanoidAnimationControl::OnEnable() { lastPos = transform().position(); }

void HumanoidAnimationControl::SetLastPositionToCurrentPosition() { lastPos = transform().position(); }

float HumanoidAnimationControl::Speed() const {
    return std::sqrt(averageVel.x * averageVel.x + averageVel.z * averageVel.z);
}

void HumanoidAnimationControl::OnUpdate() {
    const engine::Vector3 pos = transform().position();
    const float dt = world().time().deltaTime;
    // A zero frame time cannot be divided by, so it counts as no movement.
    const engine::Vector3 instant = dt > 0 ? (pos - lastPos) * (1.0f / dt) : engine::Vector3{};
    // Half new, half old: from rest to a steady 7 the average goes 3.5, 5.25, 6.125, so with the
    // default threshold of 6 the run starts on the third frame.
    averageVel = instant * 0.5f + averageVel * 0.5f;
    const float speed = Speed();
    if (Skin* s = skin.Get()) {
        // A skater at or below skateVelocityThreshold falls through to walking, never to running.
        if (isSkating && speed > skateVelocityThreshold)
            s->Skate(speed);
        else if (!isSkating && speed > runVelocityThreshold)
            s->Run(speed);
        else if (speed > WalkVelocityThreshold)
            s->Walk(speed);
        else
            s->Idle();
    }
    lastPos = pos;
}

// ---------------------------------------------------------------- upper body

void HumanoidAnimationControl::Hold() {
    StartLayerSwitch(true);
    if (Skin* s = skin.Get())
        if (engine::Animator* a = s->GetAnimator()) a->SetTrigger("Hold");
}

void HumanoidAnimationControl::Eat() {
    StartLayerSwitch(true);
    if (Skin* s = skin.Get())
        if (engine::Animator* a = s->GetAnimator()) a->SetTrigger("Eat");
}

void HumanoidAnimationControl::StopUpperBodyAction() { StartLayerSwitch(false); }

void HumanoidAnimationControl::SetSkin(Skin* s) {
    // SetLayerWeights writes to whichever skin is current, so a switch left running would carry on
    // into the new body.
    StopLayerSwitches();
    skin = s;
}

void HumanoidAnimationControl::StopLayerSwitches() {
    if (toAction_) StopRoutine(toAction_);
    if (toNormal_) StopRoutine(toNormal_);
    toAction_ = {};
    toNormal_ = {};
}

void HumanoidAnimationControl::StartLayerSwitch(bool toAction) {
    // A switch started again restarts: two copies of one switch would pull the weights back and forth.
    engine::RoutineId& id = toAction ? toAction_ : toNormal_;
    if (id) StopRoutine(id);
    id = {};
    if (!sceneObject().activeInHierarchy()) {
        // No frames to blend over; the pose is simply there.
        SetLayerWeights(toAction ? 0.0f : 1.0f, toAction ? 1.0f : 0.0f);
        return;
    }
    id = StartRoutine(LayerSwitch(toAction));
}

engine::Routine HumanoidAnimationControl::LayerSwitch(bool toAction) {
    float elapsed = 0;
    while (elapsed < LayerSwitchSeconds) {
        // Halfway, at 0.15 s, both layers weigh 0.5.
        const float w = elapsed / LayerSwitchSeconds;
        if (toAction)
            SetLayerWeights(1 - w, w);
        else
            SetLayerWeights(w, 1 - w);
        co_await engine::NextFrame();
        elapsed += world().time().deltaTime;
    }
    // The loop's last w is still below 1, so the exact end weights are set here.
    if (toAction)
        SetLayerWeights(0, 1);
    else
        SetLayerWeights(1, 0);
}

void HumanoidAnimationControl::SetLayerWeights(float normal, float action) {
    Skin* s = skin.Get();
    engine::Animator* a = s ? s->GetAnimator() : nullptr;
    if (!a) return;
    a->SetLayerWeight(NormalLayer, normal);
    a->SetLayerWeight(ActionLayer, action);
}

// ---------------------------------------------------------------- pose
// The clips are made, not recorded: a few sines per state. The animator keeps each state's time (its length is the
// clip's loop at animator speed 1), so walking faster swings faster, exactly as a recorded clip would play.

namespace {
constexpr float TwoPi = 6.2831853f;

float Cycle(float normalizedTime) { return TwoPi * (normalizedTime - std::floor(normalizedTime)); }

enum BoneSlot {
    LeftUpperLegSlot,
    RightUpperLegSlot,
    LeftLowerLegSlot,
    RightLowerLegSlot,
    LeftUpperArmSlot,
    RightUpperArmSlot,
    LeftLowerArmSlot,
    RightLowerArmSlot,
    ChestSlot,
    HeadSlot,
};
}  // namespace

HumanoidAnimationControl::Pose HumanoidAnimationControl::LocomotionPose(const std::string& state, float cycle) {
    const float p = Cycle(cycle);
    const float s = std::sin(p);
    Pose pose;
    // Arms swing against the legs on the same side, as people walk.
    auto stride = [&](float leg, float knee, float arm, float elbow) {
        pose.leftUpperLeg = leg * s;
        pose.rightUpperLeg = -leg * s;
        // The knee folds while its leg swings through from behind.
        pose.leftLowerLeg = knee * std::max(0.0f, -std::cos(p));
        pose.rightLowerLeg = knee * std::max(0.0f, std::cos(p));
        pose.leftUpperArm = -arm * s;
        pose.rightUpperArm = arm * s;
        pose.leftLowerArm = elbow;
        pose.rightLowerArm = elbow;
        pose.leftArmSpread = pose.rightArmSpread = 6;
    };
    if (state == "Walk") {
        stride(32, 40, 28, 15);
    } else if (state == "Run") {
        stride(42, 62, 40, 60);
        pose.chest = 10;
    } else if (state == "Skate") {
        // Long glides: each leg pushes out to its side in turn while the body leans into the ride.
        pose.leftLegSpread = 14 * std::max(0.0f, s);
        pose.rightLegSpread = 14 * std::max(0.0f, -s);
        pose.leftLowerLeg = pose.rightLowerLeg = 20;
        pose.leftUpperLeg = pose.rightUpperLeg = -10;
        pose.leftUpperArm = -30 * s;
        pose.rightUpperArm = 30 * s;
        pose.leftArmSpread = pose.rightArmSpread = 20;
        pose.chest = 18;
    } else if (state == "Celebrate") {
        // Both arms up, waving.
        pose.leftUpperArm = pose.rightUpperArm = 165;
        pose.leftArmSpread = 25 + 15 * s;
        pose.rightArmSpread = 25 - 15 * s;
        pose.head = -10;
    } else if (state == "Defeat") {
        pose.chest = 22;
        pose.head = 30 + 4 * s;
        pose.leftUpperArm = pose.rightUpperArm = 12;
        pose.leftLowerLeg = pose.rightLowerLeg = 10;
    } else if (state == "Idle") {
        // Breathing: the chest rises and settles, the arms drift with it.
        pose.chest = 2 * s;
        pose.leftArmSpread = pose.rightArmSpread = 5 + 2 * s;
        pose.leftLowerArm = pose.rightLowerArm = 6;
    }
    return pose;
}

bool HumanoidAnimationControl::ActionPose(const std::string& state, float cycle, Pose& upper) {
    const float p = Cycle(cycle);
    if (state == "Hold") {
        // Both forearms under the carried pile, in front of the chest.
        upper.leftUpperArm = upper.rightUpperArm = 62 + 2 * std::sin(p);
        upper.leftLowerArm = upper.rightLowerArm = 28;
        upper.leftArmSpread = upper.rightArmSpread = -4;
        return true;
    }
    if (state == "Eat") {
        // The right hand goes from the plate to the mouth and back; the left rests on the table.
        const float bite = 0.5f - 0.5f * std::cos(p);
        upper.rightUpperArm = 35 + 25 * bite;
        upper.rightLowerArm = 40 + 80 * bite;
        upper.rightArmSpread = -8;
        upper.leftUpperArm = 40;
        upper.leftLowerArm = 30;
        upper.leftArmSpread = 0;
        upper.head = 8 * bite;
        return true;
    }
    return false;
}

void HumanoidAnimationControl::CacheBones(Skin& s) {
    posedSkin_ = &s;
    const std::string_view roles[] = {Skin::LeftUpperLeg, Skin::RightUpperLeg, Skin::LeftLowerLeg,
                                      Skin::RightLowerLeg, Skin::LeftUpperArm, Skin::RightUpperArm,
                                      Skin::LeftLowerArm, Skin::RightLowerArm};
    for (size_t i = 0; i < std::size(roles); ++i) {
        engine::Transform* t = s.GetBone(roles[i]);
        bones_[i] = t ? &t->sceneObject() : nullptr;
    }
    engine::Transform* chest = s.GetChest();
    bones_[ChestSlot] = chest ? &chest->sceneObject() : nullptr;
    engine::Transform* head = s.GetHead();
    bones_[HeadSlot] = head ? &head->sceneObject() : nullptr;
}

void HumanoidAnimationControl::OnLateUpdate() {
    Skin* s = skin.Get();
    if (!s) return;
    engine::Animator* a = s->GetAnimator();
    // A ragdoll or a toy body has its animator off: its bones are physics' or nobody's.
    if (!a || !a->isActiveAndEnabled() || !a->hasController()) return;
    if (posedSkin_.Get() != s) CacheBones(*s);

    Pose pose = LocomotionPose(a->GetCurrentStateName(0), a->GetCurrentStateNormalizedTime(0));
    const float action = a->layerCount() > ActionLayer ? a->GetLayerWeight(ActionLayer) : 0.0f;
    Pose upper = pose;
    if (action > 0 && ActionPose(a->GetCurrentStateName(ActionLayer), a->GetCurrentStateNormalizedTime(ActionLayer),
                                 upper)) {
        auto blend = [&](float& to, float from) { to = engine::Mathf::LerpUnclamped(to, from, action); };
        blend(pose.leftUpperArm, upper.leftUpperArm);
        blend(pose.rightUpperArm, upper.rightUpperArm);
        blend(pose.leftLowerArm, upper.leftLowerArm);
        blend(pose.rightLowerArm, upper.rightLowerArm);
        blend(pose.leftArmSpread, upper.leftArmSpread);
        blend(pose.rightArmSpread, upper.rightArmSpread);
        blend(pose.head, upper.head);
    }

    auto set = [&](int slot, engine::Quaternion q) {
        if (engine::SceneObject* o = bones_[static_cast<size_t>(slot)].Get()) o->transform().SetLocalRotation(q);
    };
    using engine::Quaternion;
    // A limb hangs down its bone's -y: a negative turn about x swings it forward, a turn about z moves it sideways.
    set(LeftUpperLegSlot, Quaternion::Euler(-pose.leftUpperLeg, 0, -pose.leftLegSpread));
    set(RightUpperLegSlot, Quaternion::Euler(-pose.rightUpperLeg, 0, pose.rightLegSpread));
    set(LeftLowerLegSlot, Quaternion::Euler(pose.leftLowerLeg, 0, 0));
    set(RightLowerLegSlot, Quaternion::Euler(pose.rightLowerLeg, 0, 0));
    set(LeftUpperArmSlot, Quaternion::Euler(-pose.leftUpperArm, 0, -pose.leftArmSpread));
    set(RightUpperArmSlot, Quaternion::Euler(-pose.rightUpperArm, 0, pose.rightArmSpread));
    set(LeftLowerArmSlot, Quaternion::Euler(-pose.leftLowerArm, 0, 0));
    set(RightLowerArmSlot, Quaternion::Euler(-pose.rightLowerArm, 0, 0));
    set(ChestSlot, Quaternion::Euler(pose.chest, 0, 0));
    set(HeadSlot, Quaternion::Euler(pose.head, 0, 0));
}
