// Unlock pads: price lookup, payments, the saved state and the reveal.
#include "economy/UnlockArea.h"

#include <algorithm>

#include "dining/Waiter.h"
#include "economy/CostCanvas.h"
#include "economy/CostInfo.h"
#include "economy/EffectsManager.h"
#include "economy/UpgradeGroup.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "flags/BrindlekitHelper.h"
#include "flow/Global.h"
#include "flow/SaveKeys.h"
#include "kitchen/Cooker.h"
#include "kitchen/DrinkMachine.h"
#include "kitchen/Truck.h"
#include "kitchen/Unloader.h"
#include "kitchen/UnloaderHelper.h"
#include "kitchen/WaiterHelper.h"
#include "tutorial/Tutorial.h"
#include "ui/HapticManager.h"
#include "ui/SoundManager.h"

namespace {
// Takes coins for a pad until its price is paid, then swaps the pad for the content behind it.
// OnStart sets the price and restores the saved state; coins then arrive through AddCoins, which
// counts amtLeft down and calls Unlock at zero or below. The bought flag and the amount left are
// both stored under savePrefix, so that prefix has to be built before anything is read or written.
constexpr const char* UnlockedSuffix = "unlocked";
constexpr const char* AmtLeftSuffix = "amtLeft";
}  // namespace

void UnlockArea::OnStart() {
    savePrefix = SaveKeys::CurrentLevelPrefix(sceneObject().name());
    if (unlockedGO) unlockedGO->SetActive(false);
    if (visualRoot) visualRoot->SetActive(true);
    LoadCosts();
    amtLeft = cost;
    if (engine::Prefs::GetInt(savePrefix + UnlockedSuffix, 0) == 1) Unlock(false);
    // A pad still locked owes at least one coin and never more than its price; a bought pad keeps what it stored.
    if (unlocked)
        amtLeft = engine::Prefs::GetInt(savePrefix + AmtLeftSuffix, amtLeft);
    else
        amtLeft = SaveKeys::ReadClampedInt(savePrefix + AmtLeftSuffix, amtLeft, std::min(1, cost), std::max(0, cost));
    if (CostCanvas* canvas = costCanvas.Get()) {
        canvas->SetCost(amtLeft);
        canvas->SetUnlock();
    }
}

void UnlockArea::LoadCosts() {
    const engine::SceneObject& o = sceneObject();
    // -1 means that no station component was found, and the authored cost then stays. The first
    // match wins: a pad with both a Cooker and a Waiter gets the cooker price.
    int price = -1;
    if (o.GetComponentInChildren<Cooker>(true))
        price = CostInfo::cookerUnlockPrice;
    else if (o.GetComponentInChildren<Unloader>(true))
        price = CostInfo::unloaderUnlockPrice;
    else if (o.GetComponentInChildren<Waiter>(true))
        price = CostInfo::waiterUnlockPrice;
    else if (o.GetComponentInChildren<Truck>(true))
        price = CostInfo::truckUnlockPrice;
    else if (o.GetComponentInChildren<DrinkMachine>(true))
        price = CostInfo::drinkUnlockPrice;
    if (price >= 0) cost = amtLeft = price;
}

// Returns true when the payment brings amtLeft to zero or below. With 30 left, 50 coins give -20,
// which unlocks the pad and is stored as -20.
bool UnlockArea::AddCoins(int amt) {
    amtLeft -= amt;
    bool done = false;
    if (amtLeft <= 0) {
        Unlock(true);
        Global::AddGameUpgradeOrUnlockTimes();
        done = true;
    } else {
        RefreshLabel();
    }
    engine::Prefs::SetInt(savePrefix + AmtLeftSuffix, amtLeft);
    return done;
}

void UnlockArea::EnterArea() {
    if (CostCanvas* canvas = costCanvas.Get()) canvas->EnterArea();
}

void UnlockArea::LeaveArea() {
    if (CostCanvas* canvas = costCanvas.Get()) canvas->LeaveArea();
}

void UnlockArea::Unlock(bool scaleIn) {
    unlocked = true;
    engine::Prefs::SetInt(savePrefix + UnlockedSuffix, 1);
    if (visualRoot) visualRoot->SetActive(false);
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
    engine::SceneObject* content = unlockedGO.Get();
    if (content) content->SetActive(true);
    if (scaleIn) {
        if (content) {
            for (Cooker* c : content->GetComponentsInChildren<Cooker>(false)) c->Clear();
            content->transform().SetLocalScale({0, 0, 0});
            engine::DoScale(content->transform(), engine::Vector3{1, 1, 1}, 1.0f).SetEase(engine::Ease::OutBack);
        }
        if (EffectsManager* fx = EffectsManager::Instance.Get())
            fx->SpawnStreamers(transform().position(), {1, 1, 1}, engine::Vector3::up());
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayUnlockSound();
    }
    // Restoring a saved unlock advances the group too: groups are rebuilt by their areas on every load.
    if (UpgradeGroup* group = upgradeGroup.Get()) group->Next();
    if (reportToTutorial)
        if (Tutorial* tutorial = Tutorial::Instance.Get()) tutorial->ReportUnlock(this);
    BrindlekitHelper::ShowUnPausedInterstitial([] {}, false, "unlockArea");
    HapticManager::HapticMedium();
    if (content) {
        if (content->GetComponentInChildren<Waiter>(true)) {
            if (WaiterHelper* helper = WaiterHelper::Instance.Get()) helper->ReportUnlock();
        } else if (content->GetComponentInChildren<Unloader>(true)) {
            if (UnloaderHelper* helper = UnloaderHelper::Instance.Get()) helper->ReportUnlock();
        }
    }
}

// Changes the price and the amount due in memory only; a stored partial payment stays until the
// next AddCoins overwrites it.
void UnlockArea::SetCost(int c) {
    cost = amtLeft = c;
    RefreshLabel();
}

void UnlockArea::SetCanUnlock(bool value) {
    // An enabler that appears after this area was bought must not reopen it: its pad is gone, and a pad with
    // nothing left to pay must never take coins again.
    const bool open = value && !unlocked;
    if (CostCanvas* canvas = costCanvas.Get()) canvas->sceneObject().SetActive(open);
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(open);
}

void UnlockArea::Clear() {
    // A pad not yet revealed has not started, so its prefix is not known yet; its keys are still this level's.
    if (savePrefix.empty()) savePrefix = SaveKeys::CurrentLevelPrefix(sceneObject().name());
    engine::Prefs::DeleteKey(savePrefix + UnlockedSuffix);
    engine::Prefs::DeleteKey(savePrefix + AmtLeftSuffix);
}

void UnlockArea::RefreshLabel() {
    if (CostCanvas* canvas = costCanvas.Get()) canvas->SetCost(amtLeft);
}
