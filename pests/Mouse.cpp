// The mouse's trips between its hole, a cooker's dishes and the cheese trap.
#include "pests/Mouse.h"

#include "economy/EffectsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "flow/CoinCount.h"
#include "flow/Level.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "kitchen/Cooker.h"
#include "pests/CheeseTrapManager.h"

namespace {

// Runs a mouse as a state machine on mouseStat. A repeating check picks a cooker with dishes and
// sends the agent there; OnUpdate sees the arrival and starts Eating, and RunBackToHole leads
// home, where Hide arms the next check. A trap that is out overrides this: OnUpdate diverts a
// mouse in any other state to it, once per trap. Eating and the walking bursts are routines that
// watch mouseStat, so changing the state is what ends their loops.
void SetShown(const engine::Handle<engine::SceneObject>& obj, bool shown) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(shown);
}

CheeseTrapManager* TrapManager() { return CheeseTrapManager::Instance.Get(); }

// False without a manager, so a scene with no trap feature runs the plain food cycle.
bool TrapOut() {
    CheeseTrapManager* m = TrapManager();
    return m && m->cheeseTrapAvailable;
}

// Within this much path of the destination the mouse counts as there.
constexpr float ArriveDistance = 0.1f;

}  // namespace

// The checks are started and cancelled by this string, so it must match the one in ArmFoodChecks
// and Trapped.
void Mouse::OnCreate() { RegisterInvoke("LookForFood", &Mouse::LookForFood); }

void Mouse::OnEnable() {
    Setup();
    ArmFoodChecks(startDelay);
}

void Mouse::OnStart() {
    Setup();
    Hide();
}

void Mouse::OnDisable() {
    // A disabled mouse looks for nothing; enabling arms the checks afresh instead of adding to old ones.
    CancelInvoke();
    StopBursts();
}

engine::NavMeshAgent* Mouse::Agent() {
    engine::NavMeshAgent* a = agent.Get();
    if (!a && !warnedNoAgent_) {
        warnedNoAgent_ = true;
        engine::Log::Error("Mouse " + name() + ": no NavMeshAgent on its object; it stays where it is");
    }
    return a;
}

// Runs on enabling and again at start, so a level that becomes current in between still supplies
// its cookers.
void Mouse::Setup() {
    agent = GetComponent<engine::NavMeshAgent>();
    cookers.clear();
    if (Level* level = Level::CurrentLevel.Get()) cookers = level->GetCookers();
    if (engine::NavMeshAgent* a = agent.Get()) agentOridinalRadius = a->radius;
    originalMouseRotation = transform().eulerAngles();
}

void Mouse::ArmFoodChecks(float firstDelay) {
    float period = lookForFoodCycle;
    if (period <= 0) {
        if (!warnedCycle_)
            engine::Log::Warning("Mouse " + name() + ": lookForFoodCycle " + std::to_string(lookForFoodCycle) +
                                 " is not above 0; it checks every second");
        warnedCycle_ = true;
        period = 1;
    }
    // Hide passes the cycle minus 1, which goes negative for short cycles: 0.5 gives -0.5, raised
    // here to an immediate first check, then one every 0.5 s.
    InvokeRepeating("LookForFood", std::max(0.0f, firstDelay), period);
}

// The mesh decides when there is one, whatever mouseStat says; the state is only the fallback.
bool Mouse::IsHidden() const {
    if (engine::SceneObject* mesh = mouseMesh.Get()) return !mesh->activeSelf();
    return mouseStat == MouseStat::Hiding;
}

void Mouse::Hide() {
    mouseStat = MouseStat::Hiding;
    SetShown(mouseMesh, false);
    SetShown(mouseInteractionFX, false);
    // With the default cycle of 10 the next check comes after 9 s. RunBackToHole has cancelled the
    // earlier checks, so this is what keeps the cycle going.
    ArmFoodChecks(lookForFoodCycle - 1);
}

void Mouse::UnHide() {
    mouseStat = TrapOut() ? MouseStat::Trapped : MouseStat::LookingForFood;
    // OnLateUpdate turns the mouse during a trip, so each outing begins from the rotation Setup
    // recorded.
    transform().SetEulerAngles(originalMouseRotation);
    SetShown(mouseMesh, true);
}

bool Mouse::UpdateTarget(engine::Vector3 p) {
    target = {p.x, 0, p.z};
    engine::NavMeshAgent* a = Agent();
    // The agent gets the point with its real height; only the stored target is flattened.
    return a && a->SetDestination(p);
}

void Mouse::StopBursts() {
    if (bursts_) StopRoutine(bursts_);
    bursts_ = {};
    // The routine may be stopped in the middle of a pause, and the agent would then stand still
    // for good.
    if (engine::NavMeshAgent* a = agent.Get()) a->isStopped = false;
}

void Mouse::LookForFood() {
    engine::NavMeshAgent* a = Agent();
    if (!a) return;
    // Undoes the running speed of the last flight. A normalSpeed of 3 gives an acceleration of 2.
    a->speed = normalSpeed;
    a->acceleration = normalSpeed / 1.5f;

    if (CheeseTrapManager* m = TrapManager(); m && m->cheeseTrapAvailable) {
        // One point per trip: a mouse that is already on its way to the trap (or caught) keeps its spot, so it
        // arrives and is caught instead of chasing a new point every frame.
        if (mouseStat == MouseStat::Trapped) return;
        const float dx = engine::Random::Range(-1.2f, 1.2f);
        const float dz = engine::Random::Range(-1.2f, 1.2f);
        const engine::Vector3 spot = m->TrapPosition() + engine::Vector3{dx, 0, dz};
        if (IsHidden()) UnHide();
        mouseStat = MouseStat::Trapped;
        StopBursts();
        // Nearly no radius, so several mice can crowd around one trap.
        a->radius = 0.01f;
        // If no path is found the mouse stays Trapped until the trap ends, and OnUpdate then sends
        // it home.
        UpdateTarget(spot);
        return;
    }

    targetCooker = getCooker();
    readyCookers.clear();
    Cooker* cooker = targetCooker.Get();
    Stack* dishes = cooker ? cooker->cookedStack.Get() : nullptr;
    if (!dishes || dishes->Count() == 0) {
        // A hidden mouse comes through here too: its checks are cancelled, and Hide arms them
        // again once it counts as home.
        RunBackToHole();
        return;
    }

    UnHide();
    // No checks during the trip, or a later one would pick another cooker halfway.
    CancelInvoke();
    const float dx = engine::Random::Range(-1.0f, 1.0f);
    // Stands 1.2 short of the dishes along z and up to 1 to either side: dishes at (4, 1, 6) with
    // dx 0.5 give (3.5, 1, 4.8).
    if (!UpdateTarget(dishes->transform().position() - engine::Vector3{dx, 0, 1.2f})) {
        RunBackToHole();
        return;
    }
    if (realisticMouse) {
        StopBursts();
        // Must follow UnHide, which sets LookingForFood; in any other state the routine ends at
        // once.
        bursts_ = StartRoutine(realisticMouseMovement());
    }
}

// Picks at random among the cookers with at least one cooked dish, or returns null when there are
// none. Dead handles and cookers without a stack are passed over.
Cooker* Mouse::getCooker() {
    readyCookers.clear();
    for (const auto& h : cookers) {
        Cooker* c = h.Get();
        Stack* dishes = c ? c->cookedStack.Get() : nullptr;
        if (dishes && dishes->Count() >= 1) readyCookers.push_back(h);
    }
    if (readyCookers.empty()) return nullptr;
    // Relies on the upper bound being left out: with three ready cookers the index must be 0, 1 or
    // 2.
    const int pick = engine::Random::Range(0, static_cast<int>(readyCookers.size()));
    return readyCookers[static_cast<size_t>(pick)].Get();
}

// The common way home from every state. Cancelling the checks comes before the possible Hide at
// the end, which arms new ones.
void Mouse::RunBackToHole() {
    // Tested before the state changes, so a mouse that never left its hole shows no effect.
    if (mouseStat != MouseStat::Hiding) SetShown(mouseInteractionFX, true);
    mouseStat = MouseStat::RunningBack;
    SetShown(cheeseFX, false);
    CancelInvoke();
    StopBursts();
    engine::NavMeshAgent* a = Agent();
    if (a) {
        a->speed = runAwaySpeed;
        a->acceleration = runAwaySpeed;
        a->radius = agentRadius;
    }
    engine::Transform* hole = holePosition.Get();
    if (!hole && !warnedNoHole_) {
        warnedNoHole_ = true;
        engine::Log::Warning("Mouse " + name() + ": no holePosition; it hides where it stands");
    }
    const engine::Vector3 home = hole ? hole->position() : transform().position();
    // Without a way home the mouse slips into hiding where it is rather than standing exposed for good.
    if (!UpdateTarget(home)) Hide();
}

// Called every frame while the mouse sits at the trap, so it must stay harmless to repeat.
void Mouse::Trapped() {
    mouseStat = MouseStat::Trapped;
    SetShown(cheeseFX, true);
    CancelInvoke("LookForFood");
}

// A partial path never counts, even if the mouse stands at its end.
bool Mouse::HasArrived() const {
    const engine::NavMeshAgent* a = agent.Get();
    return a && a->hasPath() && a->pathStatus() == engine::NavMeshPathStatus::PathComplete &&
           a->remainingDistance() <= ArriveDistance;
}

void Mouse::OnUpdate() {
    const bool trap = TrapOut();
    if (HasArrived()) {
        switch (mouseStat) {
            case MouseStat::LookingForFood:
                if (!trap) StartRoutine(Eating());
                break;
            case MouseStat::RunningBack: Hide(); break;
            case MouseStat::Eating:
                // Going home is only a step here: the last line of OnUpdate turns the mouse to the
                // trap in the same frame.
                if (trap)
                    RunBackToHole();
                else
                    elapsedTime += world().time().deltaTime;
                break;
            case MouseStat::Trapped:
                if (trap)
                    Trapped();
                else
                    RunBackToHole();
                break;
            case MouseStat::Hiding: break;
        }
    } else if (mouseStat == MouseStat::Trapped && !trap) {
        // The trap went while the mouse was still on its way: home at once, not via the empty spot.
        RunBackToHole();
    }
    // Asks again after the switch, so a mouse just sent home is diverted as well. LookForFood sets
    // Trapped, which keeps this from repeating each frame.
    if (mouseStat != MouseStat::Trapped && TrapOut()) LookForFood();
}

// Eats one dish each time elapsedTime reaches eatingSpeed. OnUpdate adds the time, so three dishes
// at the default speed take about 3 s.
engine::Routine Mouse::Eating() {
    elapsedTime = 0;
    // The mouse still counts as arrived, so OnUpdate would start another meal if the state stayed
    // LookingForFood.
    mouseStat = MouseStat::Eating;
    Cooker* cooker = targetCooker.Get();
    engine::Handle<Stack> dishes(cooker ? cooker->cookedStack.Get() : nullptr);
    while (mouseStat == MouseStat::Eating && !TrapOut()) {
        // Looked up again on each pass, because the stack can be destroyed between frames.
        Stack* s = dishes.Get();
        if (s && s->Count() > 0) {
            SetShown(cheeseFX, true);
            if (elapsedTime >= eatingSpeed) {
                // The cooker's stored count stays as it is: eaten dishes are back after a restart.
                if (StackItem* dish = s->RemoveTopItem()) world().Destroy(&dish->sceneObject());
                elapsedTime = 0;
            }
            co_await engine::NextFrame();
        } else {
            // Changes the state and so ends the loop; this branch has no wait of its own.
            RunBackToHole();
        }
    }
    SetShown(cheeseFX, false);
    elapsedTime = 0;
    // OnUpdate may already have sent the mouse to the trap; LookForFood then returns early and the
    // chosen spot is kept.
    if (TrapOut())
        LookForFood();
    else
        RunBackToHole();
}

// Walks 0.5 to 0.8 s, then pauses 0.2 to 0.5 s. The state is read only between rounds, so a round
// that has begun finishes with the agent released unless StopBursts cuts it off.
engine::Routine Mouse::realisticMouseMovement() {
    while (mouseStat == MouseStat::LookingForFood) {
        co_await engine::WaitForSeconds(engine::Random::Range(0.5f, 0.8f));
        if (engine::NavMeshAgent* a = agent.Get()) a->isStopped = true;
        co_await engine::WaitForSeconds(engine::Random::Range(0.2f, 0.5f));
        if (engine::NavMeshAgent* a = agent.Get()) a->isStopped = false;
    }
    bursts_ = {};
}

void Mouse::OnLateUpdate() {
    engine::Vector3 toward;
    if (CheeseTrapManager* m = TrapManager(); m && m->cheeseTrapAvailable) {
        toward = m->TrapPosition();
    } else if (Cooker* c = targetCooker.Get(); c && mouseStat == MouseStat::Eating) {
        toward = c->transform().position();
    } else {
        return;
    }
    engine::Vector3 dir = toward - transform().position();
    dir.y = 0;  // stays upright
    // Standing on the point gives no direction to look in, so the rotation is kept.
    if (dir.sqrMagnitude() < 1e-8f) return;
    const engine::Quaternion look = engine::Quaternion::LookRotation(dir.normalized());
    // Turns by a share of the remaining angle: speed 3 at 0.02 s per frame covers 6 percent of it.
    transform().SetRotation(
        engine::Quaternion::Slerp(transform().rotation(), look, normalSpeed * world().time().deltaTime));
}

void Mouse::OnTriggerEnter(engine::Collider& other) {
    // Pays only while the mouse is looking for food or eating. The flight below changes the state,
    // so touching it again on the way home earns nothing.
    if (!enabled() || !other.sceneObject().CompareTag("Player")) return;
    if (mouseStat == MouseStat::Hiding || mouseStat == MouseStat::RunningBack || mouseStat == MouseStat::Trapped)
        return;
    if (CoinCount* wallet = CoinCount::Instance.Get()) {
        wallet->AddCoins(CoinReward);
        if (EffectsManager* fx = EffectsManager::Instance.Get())
            fx->SpawnFloatingText(transform().position(), 3.0f, 2.5f, {0.4f, 0.4f, 0.4f},
                                  "+" + std::to_string(CoinReward) + "金币", tipsColor);
    }
    RunBackToHole();
}
