// A guest's walk, meal, weight gain and exit.
#include "dining/Customer.h"

#include <typeinfo>

#include "dining/Table.h"
#include "dining/TableVIP.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "engine/view/ParticleSystem.h"
#include "engine/view/SkinnedBody.h"
#include "player/HumanoidAnimationControl.h"
#include "player/Skin.h"

using engine::Vector3;

namespace {
// Above the guest's origin where a head sits when the body has no head bone.
constexpr float fallbackHeadHeight = 1.8f;
}  // namespace

// Invoke finds these methods by name, so the strings must match those used in Feed.
Customer::Customer() {
    RegisterInvoke("StartEatAnim", &Customer::StartEatAnim);
    RegisterInvoke("AddWeight", &Customer::AddWeight);
}

void Customer::OnCreate() {
    agent = GetComponent<engine::NavMeshAgent>();
    // Obstacle and agent take turns: the guest walks with the obstacle off, AtTable swaps them,
    // and Leave swaps them back.
    if (engine::NavMeshObstacle* obstacle = Obstacle()) obstacle->SetEnabled(false);
    rb = GetComponent<engine::Rigidbody>();
    if (engine::NavMeshAgent* a = agent.Get()) a->avoidancePriority = engine::Random::Range(1, 40);
}

// Kept as the way out: LeaveRoutine sends the guest back to this spot.
void Customer::OnStart() { startPos = transform().position(); }

engine::NavMeshObstacle* Customer::Obstacle() const { return GetComponent<engine::NavMeshObstacle>(); }

// Table, destination and state are stored before the path is requested because the fallback ends
// in AtTable, which needs the table and moves the state on; setting Walking afterwards would undo
// the arrival.
void Customer::AssignTable(Table* assigned, Vector3 pos) {
    table = assigned;
    destPos = pos;
    state = State::Walking;
    engine::NavMeshAgent* a = agent.Get();
    if (a && a->SetDestination(pos)) return;
    engine::Log::Warning("Customer '" + name() + "' has no way to its seat; seating it there");
    if (a) a->SetEnabled(false);
    transform().SetPosition(pos);
    AtTable();
}

void Customer::OnUpdate() {
    switch (state) {
        case State::Walking: {
            engine::NavMeshAgent* a = agent.Get();
            // A seat just off the walkable mesh is reached at the nearest walkable point.
            if (Vector3::Distance(transform().position(), destPos) < 0.3f || (a && a->hasArrived())) AtTable();
            break;
        }
        case State::Eating:
            eatTimer -= world().time().deltaTime;
            if (eatTimer <= 0) FinishEating();
            RotateTowardsLookAt();
            break;
        case State::AtTable:
            RotateTowardsLookAt();
            break;
        case State::Waiting:
        case State::Leaving:
            break;
    }
}

// Reached from OnUpdate on arrival or straight from AssignTable. Leaving Walking stops OnUpdate
// from reporting the same arrival again next frame. The table is told last, when the guest is
// already settled, so a state set during that call is not overwritten here.
void Customer::AtTable() {
    state = State::AtTable;
    if (engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(false);
    if (engine::NavMeshObstacle* obstacle = Obstacle()) obstacle->SetEnabled(true);
    if (engine::Rigidbody* body = rb.Get()) body->isKinematic = true;
    if (Table* t = table.Get()) t->ReportCustomerAtTable();
}

void Customer::Feed(engine::SceneObject* food) {
    state = State::Eating;
    currFood = food;
    eatTimer = eatTime;
    Table* t = table.Get();
    if (food && t) {
        const Vector3 centre = t->transform().position();
        // The dish goes 0.7 from the table's centre towards the guest and 1.1 above the table's
        // origin. With the table at (0, 0, 0) and the guest at (2, 0, 0) the spot is (0.7, 1.1,
        // 0). Height is dropped before normalizing, or a guest standing higher or lower would
        // shorten the horizontal reach.
        Vector3 toGuest = transform().position() - centre;
        toGuest.y = 0;
        Vector3 spot = centre + toGuest.normalized() * 0.7f;
        spot.y = centre.y + 1.1f;
        // A tween still moving the dish would compete with the move to the guest.
        engine::KillTweens(food->transform());
        engine::DoMove(food->transform(), spot, 0.1f);
    }
    if (t) lookAt = &t->transform();
    // Meals of half a second or less skip the animation, which starts 0.1 s in.
    if (eatTime > 0.5f) Invoke("StartEatAnim", 0.1f);
    // The exact type is compared, so a class derived from TableVIP would not add weight.
    if (t && typeid(*t) == typeid(TableVIP)) Invoke("AddWeight", 1.0f);
}

void Customer::StartEatAnim() {
    if (HumanoidAnimationControl* body = humanoidAnimationControl.Get()) body->Eat();
    if (engine::ParticleSystem* crumbs = eatingParticles.Get()) crumbs->Play();
}

void Customer::StopEatAnim() {
    if (HumanoidAnimationControl* body = humanoidAnimationControl.Get()) body->StopUpperBodyAction();
    if (engine::ParticleSystem* crumbs = eatingParticles.Get()) crumbs->Stop();
}

// Returns to AtTable rather than leaving, so the guest can be fed again; Leave has to be called
// separately.
void Customer::FinishEating() {
    state = State::AtTable;
    StopEatAnim();
    if (engine::SceneObject* food = currFood.Get()) world().Destroy(food);
    currFood = nullptr;
}

void Customer::Leave() {
    state = State::Leaving;
    if (engine::NavMeshObstacle* obstacle = Obstacle()) obstacle->SetEnabled(false);
    // The routine turns the agent on 0.1 s after the obstacle went off, so the two do not overlap.
    StartRoutine(LeaveRoutine());
    world().Destroy(&sceneObject(), 6.0f);
    if (engine::Rigidbody* body = rb.Get()) body->isKinematic = false;
}

engine::Routine Customer::LeaveRoutine() {
    co_await engine::WaitForSeconds(0.1f);
    if (engine::NavMeshAgent* a = agent.Get()) {
        a->SetEnabled(true);
        // No way out is no matter: the guest is removed after its six seconds either way.
        a->SetDestination(startPos);
    }
}

void Customer::AddWeight() {
    // endWeight is the target, not the weight shown: 0 becomes 10, and 95 becomes 100, not 105.
    endWeight = std::min(100.0f, endWeight + 10.0f);
    SetFat();
}

void Customer::SetFat() {
    // Two routines would write the same blend shape in turn. The new one starts from the weight
    // now shown, so an interrupted change goes on without a jump.
    StopRoutine(fatRoutine_);
    fatRoutine_ = StartRoutine(SetFatRoutine());
}

engine::Routine Customer::SetFatRoutine() {
    engine::SkinnedBody* body = Body();
    if (!body || body->blendShapeCount() == 0) co_return;
    // The body may be destroyed while the routine waits for a frame; the handle is tested again
    // after each wait, where the raw pointer could dangle.
    engine::Handle<engine::SkinnedBody> mesh(body);
    const float w0 = body->GetBlendShapeWeight(0);
    const double start = world().time().time;
    while (mesh) {
        const float elapsed = static_cast<float>(world().time().time - start);
        if (elapsed > 0.2f) break;
        // With w0 = 0, endWeight = 10 and the straight default curve, 0.05 s in gives 0.25 * 10 =
        // 2.5.
        mesh->SetBlendShapeWeight(0, w0 + fatCurve.Evaluate(elapsed / 0.2f) * (endWeight - w0));
        co_await engine::NextFrame();
    }
    // The last frame inside the 0.2 s falls short of the curve's end; the change ends where the curve does, so a
    // guest fed enough dishes is as heavy as the cap and not a hair under.
    if (mesh) mesh->SetBlendShapeWeight(0, w0 + fatCurve.Evaluate(1) * (endWeight - w0));
}

void Customer::RotateTowards(engine::Transform& target) {
    engine::Transform& t = transform();
    const Vector3 p = t.position();
    // Aiming at the guest's own height keeps it upright, turning only about the vertical axis.
    const Vector3 aim{target.position().x, p.y, target.position().z};
    const Vector3 dir = aim - p;
    // A target straight above or below leaves no horizontal direction to face, so the rotation
    // stays.
    if (dir.sqrMagnitude() < 1e-8f) return;
    t.SetRotation(engine::Quaternion::RotateTowards(t.rotation(), engine::Quaternion::LookRotation(dir), 5.0f));
}

void Customer::RotateTowardsLookAt() {
    if (engine::Transform* target = lookAt.Get()) RotateTowards(*target);
}

// The worn skin's body comes first, then one among the guest's own children; callers must handle
// null.
engine::SkinnedBody* Customer::Body() const {
    if (HumanoidAnimationControl* control = humanoidAnimationControl.Get())
        if (Skin* skin = control->skin.Get())
            if (auto* body = skin->sceneObject().GetComponentInChildren<engine::SkinnedBody>(true)) return body;
    return GetComponentInChildren<engine::SkinnedBody>(true);
}

Vector3 Customer::HeadPosition() const {
    if (engine::SkinnedBody* body = Body())
        if (engine::Transform* head = body->GetBone("Head")) return head->position();
    return transform().position() + Vector3::up() * fallbackHeadHeight;
}
