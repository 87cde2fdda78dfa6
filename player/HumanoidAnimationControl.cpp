// Drives a character's current skin: the locomotion state from the estimated speed, and the upper-body poses.
#include "player/HumanoidAnimationControl.h"

#include <cmath>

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
