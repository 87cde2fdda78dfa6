// The station prompt's check: the first dish on order that no bought station makes, and where its pad is.
#include "kitchen/CookerHelper.h"

#include <algorithm>
#include <string>

#include "dining/Table.h"
#include "economy/CostCanvas.h"
#include "economy/UnlockArea.h"
#include "engine/core/World.h"
#include "flags/ABTestManager.h"
#include "flow/Level.h"
#include "items/Food.h"
#include "items/ItemsTypes.h"
#include "kitchen/Cooker.h"
#include "kitchen/DrinkMachine.h"
#include "ui/TextLabel.h"

namespace {

// Looks once a second for an ordered dish whose station is still locked, and keeps the marker and
// arrow on that station's pad. CheckAndShow() gathers the orders, tries each dish against the
// cookers and then the drink machines, and takes the shared slot at the first one found lacking.
// Between checks OnLateUpdate() only re-aims the arrow at the stored indicatorPos. Once a prompt
// it was showing is no longer needed, the helper disables itself.
std::string FoodTypeName(FoodType type) {
    for (const auto& [name, value] : FoodTypeNames())
        if (value == type) return name;
    return {};
}

// The station's unlock pad's price label, or null when the station is not behind a pad with one.
const CostCanvas* PadLabelOf(const engine::Component& station) {
    const UnlockArea* area = station.GetComponentInParent<UnlockArea>();
    return area ? area->costCanvas.Get() : nullptr;
}

}  // namespace

void CookerHelper::OnStart() {
    // Runs before the flag is tested, so the marker and arrow are hidden even when the helper is
    // then switched off.
    Setup();
    playerPrefKey = "waiterHelperHasUnlocked";
    if (!ABTestManager::TestingNewOnboarding) SetEnabled(false);
}

void CookerHelper::OnLateUpdate() {
    timer -= world().time().deltaTime;
    if (timer <= 0) {
        timer = 1;
        CheckAndShow();
    }
    if (visualRoot && visualRoot->activeInHierarchy()) UpdateCamArrow(indicatorPos);
}

// Orders with a count of 0 are skipped and repeats are dropped: tables wanting A and B, then B and
// C, give A, B, C. The order matters, since CheckAndShow() stops at the first dish that lacks a
// station.
std::vector<Food*> CookerHelper::GetFoodOrders() const {
    std::vector<Food*> out;
    const Level* level = Level::CurrentLevel.Get();
    if (!level) return out;
    for (const auto& h : level->tables) {
        Table* table = h.Get();
        if (!table) continue;
        for (const auto& [food, count] : table->GetOrders())
            if (food && count > 0 && std::find(out.begin(), out.end(), food) == out.end()) out.push_back(food);
    }
    return out;
}

bool CookerHelper::IsFoodInActiveCookers(const Food* f) const {
    const Level* level = Level::CurrentLevel.Get();
    // A null dish is refused here; otherwise a cooker whose GetFood() returns null would count as
    // a match.
    if (!level || !f) return false;
    for (const auto& h : level->cookers)
        if (h && h->GetFood() == f) return true;
    return false;
}

void CookerHelper::CheckAndShow() {
    if (currActiveHelper && !HoldsSlot()) {
        if (visualRoot) visualRoot->SetActive(false);
        // Giving way to another prompt is not the same as being answered. With showArrow cleared,
        // a later check that finds nothing lacking does not disable the helper.
        showArrow = false;
        return;
    }
    const Level* level = Level::CurrentLevel.Get();
    std::string message = "购置一个烹饪机提供";
    std::string foodName;
    bool uncovered = false;
    // Walks one kind of station for dish d: a bought station that makes it covers it; a locked one points at its
    // pad unless a later station covers the dish after all.
    auto walk = [&](const auto& stations, Food* d, const char* lockedMessage) {
        bool found = false, covered = false;
        for (const auto& h : stations) {
            auto* station = h.Get();
            if (!station || station->GetFood() != d) continue;
            found = true;
            if (station->sceneObject().activeInHierarchy()) {
                covered = true;
                break;
            }
            const CostCanvas* label = PadLabelOf(*station);
            const engine::Vector3 at = label ? label->transform().position() : station->transform().position();
            // Only x and z follow the pad; the marker keeps its own height. The walk goes on after
            // a locked station, so with two locked makers of the dish the later one sets the
            // position.
            indicatorPos = {at.x, indicator ? indicator->position().y : at.y, at.z};
            foodName = FoodTypeName(d->foodType);
            if (lockedMessage) message = lockedMessage;
        }
        // A dish that no station of this kind makes is not reported; otherwise each ordered drink
        // would look like a missing cooker.
        return found && !covered;
    };
    if (level) {
        for (Food* d : GetFoodOrders()) {
            if (walk(level->cookers, d, nullptr) || walk(level->drinkMachines, d, "Unlock new drink machine to serve ")) {
                uncovered = true;
                // Stopping at the first hit keeps indicatorPos and foodName on the same dish.
                break;
            }
        }
    }
    if (uncovered) {
        if (camArrow) camArrow->SetActive(true);
        if (visualRoot) {
            visualRoot->SetActive(true);
            if (auto* label = visualRoot->GetComponentInChildren<TextLabel>(true)) label->SetText(message + foodName);
        }
        if (indicator) indicator->SetPosition(indicatorPos);
        showArrow = true;
        currActiveHelper = &sceneObject();
        return;
    }
    // Has to be tested before Hide(), which clears showArrow.
    if (showArrow) SetEnabled(false);
    Hide();
}

void CookerHelper::Hide() {
    if (visualRoot) visualRoot->SetActive(false);
    showArrow = false;
    // The arrow is shared between prompts, so it is switched off only by the prompt that holds the
    // slot.
    if (HoldsSlot()) {
        currActiveHelper.Reset();
        if (camArrow) camArrow->SetActive(false);
    }
}
