// A character body: animator states, ragdoll bones on "PlayerBones", materials, roller skates and magnet.
#include "player/Skin.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/view/Animator.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/SkinnedBody.h"

namespace {
// 0..9 for any index, so a negative one never leaves the celebrate or defeat range.
int OneOfTen(int index) { return ((index % 10) + 10) % 10; }

// Returns a pointer into the caller's list, good only while that list is unchanged. With three
// materials, level 5 gives the entry at index 2 and level -1 the one at index 0.
const engine::Material* Clamped(const std::vector<engine::Material>& list, int level) {
    // Has to come before the clamp: an empty list would make the upper bound -1, below the lower
    // bound, which std::clamp does not allow.
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(list.size()) - 1))];
}
}  // namespace

// ---------------------------------------------------------------- roller skate

void RollerSkate::SetLevel(int level) {
    // The lists are clamped separately, so they may differ in length: at level 3, a list of four
    // gives its last entry while a list of two gives index 1.
    const engine::Material* a = Clamped(levelMaterials, level);
    const engine::Material* b = Clamped(levelMaterials2, level);
    if (engine::MeshRenderer* mr = colorMr.Get()) {
        if (a && mr->materials.size() > 1) mr->materials[1] = *a;
        if (b && mr->materials.size() > 2) mr->materials[2] = *b;
    }
    // Comes after the first renderer, so a filled second list still applies there when the first
    // list is empty.
    if (!a) return;
    if (engine::MeshRenderer* mr = colorMr2.Get()) mr->SetMaterial(*a);
    if (engine::MeshRenderer* mr = colorMr3.Get()) mr->SetMaterial(*a);
}

// ---------------------------------------------------------------- animation

void Skin::SetState(int state, float speed) {
    engine::Animator* a = animator.Get();
    if (!a) return;
    a->SetInteger("State", state);
    // Speed is written with every state, so Idle after a fast Run returns to 1 instead of keeping
    // the run's pace.
    a->speed = speed;
}

void Skin::Idle() { SetState(IdleState, 1); }
// A walkSpeed of 2 plays the clip at 1.1.
void Skin::Walk(float walkSpeed) { SetState(WalkState, walkSpeed * WalkSpeedFactor); }
void Skin::Run(float runSpeed) { SetState(RunState, runSpeed); }
void Skin::Skate(float skateSpeed) { SetState(SkateState, skateSpeed); }
// Index 3 and index 13 both give state 13, and -1 gives 19, so the result stays below
// DefeatStates.
void Skin::Celebrate(int index) { SetState(CelebrateStates + OneOfTen(index), 1); }
void Skin::Defeat(int index) { SetState(DefeatStates + OneOfTen(index), 1); }

void Skin::EnableAnimator() {
    if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
}
void Skin::DisableAnimator() {
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
}

// ---------------------------------------------------------------- bones

engine::Transform* Skin::GetBone(std::string_view bone) const {
    engine::Animator* a = animator.Get();
    return a ? a->GetBoneTransform(bone) : nullptr;
}

engine::Transform* Skin::GetChest() const {
    // A missing head or neck ends the climb with null, so callers must check the result.
    engine::Transform* head = GetHead();
    engine::Transform* neck = head ? head->parent() : nullptr;
    return neck ? neck->parent() : nullptr;
}

// ---------------------------------------------------------------- ragdoll

std::vector<engine::Rigidbody*> Skin::RagdollBodies() const {
    // Bodies are gathered anew on each call, so the list follows changes in the hierarchy; use the
    // pointers at once and do not store them.
    const int bones = engine::Layers::NameToLayer("PlayerBones");
    std::vector<engine::Rigidbody*> out;
    for (engine::Rigidbody* rb : sceneObject().GetComponentsInChildren<engine::Rigidbody>(true))
        if (rb->sceneObject().layer() == bones) out.push_back(rb);
    return out;
}

void Skin::SetDrag(float drag) {
    for (engine::Rigidbody* rb : RagdollBodies()) rb->drag = drag;
}
void Skin::SetKinematic(bool kinematic) {
    for (engine::Rigidbody* rb : RagdollBodies()) rb->isKinematic = kinematic;
}
void Skin::AddForce(engine::Vector3 force) {
    // Each body gets the full force, not a share of it: with ten bodies the ragdoll receives ten
    // times the given impulse in total.
    for (engine::Rigidbody* rb : RagdollBodies()) rb->AddForce(force, engine::ForceMode::Impulse);
}
void Skin::SetDiscreteCollisions() {
    for (engine::Rigidbody* rb : RagdollBodies()) rb->collisionDetection = engine::CollisionDetection::Discrete;
}
void Skin::SetContinuosCollisions() {
    for (engine::Rigidbody* rb : RagdollBodies()) rb->collisionDetection = engine::CollisionDetection::Continuous;
}
void Skin::SetVelocities(engine::Vector3 velocity) {
    for (engine::Rigidbody* rb : RagdollBodies()) rb->velocity = velocity;
}
void Skin::ResetVelocities() {
    for (engine::Rigidbody* rb : RagdollBodies()) {
        rb->velocity = engine::Vector3{};
        // Clears spin too, which SetVelocities leaves alone.
        rb->angularVelocity = engine::Vector3{};
    }
}

void Skin::SetBobble() {
    DisableAnimator();
    // Frees every ragdoll body first; the loop then fixes hips and legs again. In the other order
    // this call would release them. Without an animator no bone is found and all bodies stay
    // loose.
    SetKinematic(false);
    for (std::string_view bone : {Hips, LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg})
        if (engine::Transform* t = GetBone(bone))
            if (auto* rb = t->sceneObject().GetComponent<engine::Rigidbody>()) rb->isKinematic = true;
}

// ---------------------------------------------------------------- looks

void Skin::ForEachMaterial(const std::function<void(engine::Material&)>& fn) {
    std::vector<engine::Renderer*> renderers;
    // Added by hand because the search below asks only for MeshRenderer.
    if (engine::SkinnedBody* body = skinnedMeshRenderer.Get()) renderers.push_back(body);
    for (engine::MeshRenderer* mr : sceneObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        renderers.push_back(mr);
    for (engine::Renderer* r : renderers)
        for (engine::Material& m : r->materials) fn(m);
}

void Skin::SetAllMaterials(const engine::Material& material) {
    ForEachMaterial([&](engine::Material& m) { m = material; });
}

void Skin::DimAllMaterials(float amount) {
    ForEachMaterial([&](engine::Material& m) {
        // Works on the current colour, so calls add up: 0.5 twice leaves a quarter of the
        // brightness.
        m.color.r *= amount;
        m.color.g *= amount;
        m.color.b *= amount;
    });
}

void Skin::HideOutline() {
    ForEachMaterial([](engine::Material& m) { m.SetFloat("_Outline", 0); });
}

void Skin::SetSkatesActive(bool active) {
    for (const auto* skate : {&leftRollerSkate, &rightRollerSkate})
        if (RollerSkate* s = skate->Get()) s->sceneObject().SetActive(active);
}

void Skin::EnableRollerSkates() { SetSkatesActive(true); }
void Skin::DisableRollerSkates() { SetSkatesActive(false); }

void Skin::SetRollerSkateLevel(int level) {
    // Goes through the handles without asking whether a skate is active, so the level can be set
    // before the skates are shown.
    for (const auto* skate : {&leftRollerSkate, &rightRollerSkate})
        if (RollerSkate* s = skate->Get()) s->SetLevel(level);
}

void Skin::EnableMagnet() {
    if (engine::SceneObject* m = magnet.Get()) m->SetActive(true);
}
void Skin::DisableMagnet() {
    if (engine::SceneObject* m = magnet.Get()) m->SetActive(false);
}
