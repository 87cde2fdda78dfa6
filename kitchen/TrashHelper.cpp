// When a full load is stuck: the raw side (every cooker full) and the cooked side (no table wants it).
#include "kitchen/TrashHelper.h"

#include <algorithm>
#include <vector>

#include "dining/Table.h"
#include "engine/core/World.h"
#include "flow/CompleteHelper.h"
#include "flow/Level.h"
#include "items/FoodLinker.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "kitchen/Cooker.h"
#include "kitchen/GarbageCan.h"
#include "player/Player.h"

namespace {

// The table takes part of the load if its order still counts one of those dishes.
bool Wants(Table& table, const std::vector<Food*>& load) {
    // An order entry that has been counted down to 0 does not make the table want that dish.
    for (const auto& [food, count] : table.GetOrders())
        if (count > 0 && std::find(load.begin(), load.end(), food) != load.end()) return true;
    return false;
}

bool IsFree(Table& table) { return table.IsOpen() || table.GetOrders().empty(); }

}  // namespace

void TrashHelper::OnStart() {
    if (engine::SceneObject* player = world().FindObject("MainPlayer"))
        if (auto* p = player->GetComponent<Player>()) playerStack = p->stack;
    // The indicator moves over the can in x and z but keeps its own height.
    if (GarbageCan* can = world().FindFirst<GarbageCan>(); can && indicator) {
        const engine::Vector3 at = can->transform().position();
        indicator->SetPosition({at.x, indicator->position().y, at.z});
    }
    Setup();
}

// Counts the level's active cookers and those among them with both stacks full, then compares: 2
// full of 3 active is not stuck, 3 of 3 is. Without a level both counts are 0, which reads as
// stuck.
bool TrashHelper::IsRawStuck() const {
    const Level* level = Level::CurrentLevel.Get();
    int active = 0, full = 0;
    if (level)
        for (const auto& h : level->cookers) {
            Cooker* c = h.Get();
            if (!c || !c->sceneObject().activeInHierarchy()) continue;
            ++active;
            // A cooker that lacks either stack still counts as active but never as full, so it
            // alone keeps the raw side from being stuck.
            if (c->rawStack && c->cookedStack && c->rawStack->IsFull() && c->cookedStack->IsFull()) ++full;
        }
    return full >= active;
}

bool TrashHelper::IsCookedStuck() const {
    std::vector<Food*> load;
    // Collects only the dishes that a cooked item's FoodLinker can name; other items add nothing
    // to the load.
    if (const Stack* stack = playerStack.Get())
        for (StackItem* item : stack->Items())
            if (item->itemType == StackItem::ItemType::Cooked)
                if (auto* linker = item->GetComponent<FoodLinker>())
                    if (Food* f = linker->GetFood()) load.push_back(f);
    const Level* level = Level::CurrentLevel.Get();
    if (!level) return true;
    for (const auto& h : level->tables) {
        Table* t = h.Get();
        if (t && t->sceneObject().activeInHierarchy() && (Wants(*t, load) || IsFree(*t))) return false;
    }
    // The VIP table helps only if it wants a dish of the load. Being free is not enough, unlike
    // for the ordinary tables above.
    Table* vip = level->vipTable.Get();
    if (vip && vip->sceneObject().activeInHierarchy() && Wants(*vip, load)) return false;
    return true;
}

bool TrashHelper::IsStuck() const {
    // While another helper is the active one, this prompt stays quiet.
    if (currActiveHelper && !HoldsSlot()) return false;
    const Stack* stack = playerStack.Get();
    if (!stack || !stack->IsFull()) return false;
    const std::vector<StackItem*> items = stack->Items();
    auto all = [&items](StackItem::ItemType type) {
        return std::all_of(items.begin(), items.end(), [type](StackItem* i) { return i->itemType == type; });
    };
    if (all(StackItem::ItemType::Raw)) return IsRawStuck();
    // A load that is neither all raw nor all cooked is judged by the cookers alone.
    if (!all(StackItem::ItemType::Cooked)) return IsRawStuck();
    return IsCookedStuck();
}

void TrashHelper::OnUpdate() {
    if (IsStuck() && !CompleteHelper::showingCompleteHelper) {
        if (visualRoot) visualRoot->SetActive(true);
        wasShowingArrow = true;
        if (indicator) UpdateCamArrow(indicator->position());
        return;
    }
    if (visualRoot) visualRoot->SetActive(false);
    // The camera arrow is switched off only if this helper had been showing it, and only once, so
    // later frames leave the arrow alone.
    if (wasShowingArrow) {
        if (camArrow) camArrow->SetActive(false);
        wasShowingArrow = false;
    }
    // Gives the slot up only when this helper holds it; an unconditional reset would drop another
    // helper's claim.
    if (HoldsSlot()) currActiveHelper.Reset();
}
