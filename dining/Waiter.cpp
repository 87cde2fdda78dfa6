// Choosing stations and tables for a waiter, and switching its carrying on and off along the way.
#include "dining/Waiter.h"

#include <algorithm>
#include <cmath>

#include "dining/ITable.h"
#include "dining/Table.h"
#include "economy/Upgradable.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "flow/Level.h"
#include "items/Food.h"
#include "items/Stack.h"
#include "kitchen/Cooker.h"
#include "kitchen/DrinkMachine.h"
#include "kitchen/GarbageCan.h"
#include "kitchen/WaiterPickup.h"
#include "player/HumanoidAnimationControl.h"
#include "player/Player.h"

using engine::Vector3;

namespace {
// The id belongs to engine::Object, so the interface pointer is cross-cast with dynamic_cast. A
// null pickup, or one whose class is not an Object, yields 0.
uint64_t IdOf(WaiterPickup* pickup) {
    auto* obj = dynamic_cast<engine::Object*>(pickup);
    return obj ? obj->GetInstanceId() : 0;
}
// Searches the list shared by all waiters, so the caller's own claim counts too. GoToCooker
// therefore drops its claim before asking.
bool IsClaimed(WaiterPickup* pickup) {
    const uint64_t id = IdOf(pickup);
    return std::find(Waiter::waiterTargetCookers.begin(), Waiter::waiterTargetCookers.end(), id) !=
           Waiter::waiterTargetCookers.end();
}
}  // namespace

// OnEnable schedules the first trip by this name, so the two strings must stay identical.
Waiter::Waiter() { RegisterInvoke("GoToCooker", &Waiter::GoToCooker); }

void Waiter::OnStart() { Setup(); }

void Waiter::OnEnable() {
    Setup();
    Invoke("GoToCooker", 0.25f);
}

void Waiter::OnDisable() { ReleaseClaim(); }

// Erases a single entry, not every match: several waiters can hold the same id, and removing all
// of them would drop the others' claims as well.
void Waiter::ReleaseClaim() {
    WaiterPickup* previous = currCooker.Get();
    if (!previous) return;
    const uint64_t id = IdOf(previous);
    auto it = std::find(waiterTargetCookers.begin(), waiterTargetCookers.end(), id);
    if (it != waiterTargetCookers.end()) waiterTargetCookers.erase(it);
    currCooker = nullptr;
}

// Called from both OnEnable and OnStart, so the lists are emptied before being refilled; otherwise
// each table and station would be entered twice. The position at the time of the call becomes the
// spot to return to when no table wants the food. Without a current level the lists stay empty.
void Waiter::Setup() {
    agent = GetComponent<engine::NavMeshAgent>();
    player = GetComponent<Player>();
    upgradable = GetComponentInParent<Upgradable>();
    waitPos = transform().position();
    cookers.clear();
    tables.clear();
    garbageCans.clear();
    waiterPickups.clear();
    if (Level* level = Level::CurrentLevel.Get()) {
        cookers = level->cookers;
        for (const auto& t : level->tables)
            if (Table* table = t.Get()) tables.emplace_back(static_cast<ITable*>(table));
        // A drive-through counts as a table only through an ITable component on it; one without it
        // is left out.
        for (const auto& d : level->driveThrus)
            if (d)
                if (auto* window = d->GetComponent<ITable>()) tables.emplace_back(window);
        for (const auto& g : level->garbageCans)
            if (g)
                if (auto* can = g->GetComponent<GarbageCan>()) garbageCans.emplace_back(can);
        for (const auto& c : level->cookers)
            if (Cooker* cooker = c.Get()) waiterPickups.emplace_back(static_cast<WaiterPickup*>(cooker));
        for (const auto& d : level->drinkMachines)
            if (DrinkMachine* machine = d.Get()) waiterPickups.emplace_back(static_cast<WaiterPickup*>(machine));
    }
    UpdateLevelNum();
}

Stack* Waiter::CarriedStack() const {
    Player* p = player.Get();
    return p ? p->stack.Get() : nullptr;
}

// Applies the upgrade index to walking speed and carrying capacity. Each list is clamped
// separately, so an index past its end uses the last entry: with three speeds and index 5, entry 2
// is used. An empty list leaves the current value alone.
void Waiter::UpdateLevelNum() {
    const int idx = upgradable ? upgradable->currIdx : 0;
    if (!upgradeSpeeds.empty())
        if (engine::NavMeshAgent* a = agent.Get())
            a->speed = upgradeSpeeds[static_cast<size_t>(
                engine::Mathf::Clamp(idx, 0, static_cast<int>(upgradeSpeeds.size()) - 1))];
    if (!stackUpgradeSizes.empty())
        if (Stack* s = CarriedStack()) {
            const int size = stackUpgradeSizes[static_cast<size_t>(
                engine::Mathf::Clamp(idx, 0, static_cast<int>(stackUpgradeSizes.size()) - 1))];
            s->numHigh = size;
            s->maxNumItems = size;
        }
    // The raw index is kept, not the clamped one. OnUpdate compares it with currIdx, and a clamped
    // value would differ on every frame once the index passed the end of a list.
    lvlNum = idx;
}

// The stored target is flattened to height 0 to match DistanceToTarget, while the agent gets the
// point with its real height. The Player stays disabled on the way until OnUpdate enables it at a
// station.
void Waiter::UpdateTarget(Vector3 point) {
    target = Vector3{point.x, 0, point.z};
    if (engine::NavMeshAgent* a = agent.Get()) a->SetDestination(point);
    if (Player* p = player.Get()) p->SetEnabled(false);
}

// Sums the open orders per dish over all tables. Only positive counts are added, so a dish missing
// from the map means nobody wants it.
std::map<Food*, int> Waiter::GetFoodOrdersDict() const {
    std::map<Food*, int> totals;
    for (const auto& h : tables) {
        ITable* t = h.Get();
        if (!t) continue;
        for (const auto& [food, count] : t->GetOrders())
            if (count > 0) totals[food] += count;
    }
    return totals;
}

std::vector<Food*> Waiter::GetFoodOrders() const {
    std::vector<Food*> foods;
    for (const auto& [food, count] : GetFoodOrdersDict())
        if (count > 0) foods.push_back(food);
    return foods;
}

int Waiter::GetMatchFoodOrderCount(ITable* table) const {
    if (!table || !currFood) return 0;
    auto& orders = table->GetOrders();
    auto it = orders.find(currFood);
    return it == orders.end() ? 0 : it->second;
}

int Waiter::GetStackCurrFoodCount(Stack* stack) const {
    if (!stack || !currFood) return 0;
    int n = 0;
    for (StackItem* item : stack->Items())
        if (item->itemType == StackItem::ItemType::Cooked && item->foodType == currFood->foodType) ++n;
    return n;
}

// Picks the station that can cover the most open orders right now, claims it and walks there.
// OnUpdate calls this repeatedly while the waiter walks empty-handed, so the choice follows
// changing orders.
void Waiter::GoToCooker() {
    targetType = TargetType::Cooker;
    if (Player* p = player.Get()) p->canPickup = false;
    ReleaseClaim();
    if (waiterPickups.empty()) {
        engine::Log::Warning("Waiter '" + name() + "': the level has no cooker or drink machine to serve from");
        return;
    }
    const std::map<Food*, int> totals = GetFoodOrdersDict();
    int best = 0;
    size_t index = 0;
    for (size_t i = 0; i < waiterPickups.size(); ++i) {
        WaiterPickup* pickup = waiterPickups[i].Get();
        if (!pickup || !pickup->IsActive()) continue;
        auto it = totals.find(pickup->GetFood());
        const int wanted = it == totals.end() ? 0 : it->second;
        // A station is worth the smaller of what is ready and what is wanted. With 5 ready and 2
        // ordered it scores 2, and loses to one with 3 ready and 4 ordered, which scores 3.
        const int c = std::min(pickup->GetReadyItemsCount(), wanted);
        // The strict comparison keeps the earlier station on a tie and never accepts a score of 0.
        if (c > best && !IsClaimed(pickup)) {
            best = c;
            index = i;
        }
    }
    // If no station scored, index is still 0 and the waiter goes to the first one, even when it is
    // claimed or inactive.
    WaiterPickup* chosen = waiterPickups[index].Get();
    if (!chosen) return;
    currFood = chosen->GetFood();
    currCooker = chosen;
    UpdateTarget(chosen->GetWaiterTarget());
    waiterTargetCookers.push_back(IdOf(chosen));
    if (Player* p = player.Get()) p->SetEnabled(false);
}

// Picks at random among the active tables that order currFood, which spreads deliveries instead of
// favouring the first table in the list.
ITable* Waiter::FindMatchingTable() {
    std::vector<ITable*> matching;
    for (const auto& h : tables) {
        ITable* t = h.Get();
        if (!t || !t->GetGameObject()->activeInHierarchy()) continue;
        if (GetMatchFoodOrderCount(t) > 0) matching.push_back(t);
    }
    if (matching.empty()) return nullptr;
    return matching[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(matching.size())))];
}

// The previous search is stopped first, so two routines never steer the same waiter.
void Waiter::GoToTable() {
    StopRoutine(goToTableRoutine_);
    goToTableRoutine_ = StartRoutine(IGoToTable());
}

// Looks for a table every quarter second. A match sets the destination and ends the routine; until
// then the waiter heads for waitPos.
engine::Routine Waiter::IGoToTable() {
    targetType = TargetType::Table;
    if (Player* p = player.Get()) p->canPickup = false;
    const double start = world().time().time;
    while (true) {
        ITable* t = FindMatchingTable();
        // With no orders at all the food is kept and the wait goes on. The time limit below
        // applies only when guests want something, but not this dish.
        if (!GetFoodOrders().empty()) {
            if (t) {
                waitingForTable = false;
                targetTable = t;
                const Vector3 tablePos = t->GetGameObject()->transform().position();
                // Aims 0.1 units from the table's centre on the waiter's side. For a table at the
                // origin and a waiter at (3, 0, 4) the goal is (0.06, 0, 0.08).
                const Vector3 goal = tablePos + (transform().position() - tablePos).normalized() * 0.1f;
                engine::NavMeshHit hit;
                const bool found = world().GetSystem<engine::NavSystem>().SamplePosition(goal, 4.0f, hit);
                UpdateTarget(found ? hit.position : tablePos);
                co_return;
            }
            // The clock runs from the start of the routine, including time spent without any
            // orders. After 3 seconds the whole stack is destroyed, which frees the hands for a
            // dish that is wanted.
            if (world().time().time - start >= 3.0) {
                if (Stack* s = CarriedStack())
                    while (StackItem* item = s->RemoveTopItem()) world().Destroy(&item->sceneObject());
                if (Player* p = player.Get())
                    if (HumanoidAnimationControl* body = p->humanoidAnimationControl.Get()) body->StopUpperBodyAction();
                GoToCooker();
                co_return;
            }
        }
        // Keeps OnUpdate out of its table branch, which would otherwise measure the distance to an
        // outdated target.
        waitingForTable = true;
        if (engine::NavMeshAgent* a = agent.Get()) a->SetDestination(waitPos);
        co_await engine::WaitForSeconds(0.25f);
    }
}

float Waiter::DistanceToTarget() const {
    if (const engine::NavMeshAgent* a = agent.Get())
        if (a->isActiveAndEnabled() && a->hasArrived()) return 0;
    const Vector3 p = transform().position();
    return Vector3::Distance(Vector3{p.x, 0, p.z}, target);
}

// Drives the two-state cycle: load at a station, deliver at a table, return when empty-handed.
void Waiter::OnUpdate() {
    Stack* carried = CarriedStack();
    const bool emptyHanded = !carried || carried->Count() == 0;
    Player* p = player.Get();
    if (targetType == TargetType::Cooker) {
        if (DistanceToTarget() <= 0.25f) {
            if (p) {
                p->SetEnabled(true);
                p->canPickup = true;
            }
            WaiterPickup* station = currCooker.Get();
            // Leaves for a table once the stack is full or the station is gone or has nothing
            // left. If none of these holds and the station is active, the waiter stays and keeps
            // loading. The null test must come before the calls on station.
            if ((carried && carried->IsFull()) || !station || station->GetTotalItemsCount() == 0)
                GoToTable();
            else if (!station->IsActive())
                GoToCooker();
        } else if (emptyHanded) {
            GoToCooker();
        }
    }
    if (!waitingForTable && targetType == TargetType::Table) {
        if (DistanceToTarget() <= 1.75f) {
            const int n = GetMatchFoodOrderCount(targetTable.Get());
            if (p) p->canPickup = true;
            // Empty hands end the delivery. Food left over at a table that no longer orders it is
            // taken to another one.
            if (emptyHanded)
                GoToCooker();
            else if (n == 0)
                GoToTable();
        } else if (emptyHanded) {
            GoToCooker();
        }
    }
    if (upgradable && lvlNum != upgradable->currIdx) UpdateLevelNum();
}
