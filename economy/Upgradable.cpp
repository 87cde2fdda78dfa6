// Upgrade pads: price lists, payments, the level cap, the saved level and the label states.
#include "economy/Upgradable.h"

#include <algorithm>

#include "dining/Waiter.h"
#include "economy/CostCanvas.h"
#include "economy/CostInfo.h"
#include "economy/EffectsManager.h"
#include "economy/UpgradeLevel.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "flags/BrindlekitHelper.h"
#include "flow/Global.h"
#include "flow/LevelManager.h"
#include "flow/SaveKeys.h"
#include "kitchen/Cooker.h"
#include "kitchen/DrinkMachine.h"
#include "kitchen/IdleBooth.h"
#include "kitchen/Truck.h"
#include "kitchen/Unloader.h"
#include "tutorial/Tutorial.h"
#include "ui/HapticManager.h"
#include "ui/SoundManager.h"
#include "ui/Pulse.h"

namespace {
constexpr const char* CurrIdxSuffix = "currIdx";
constexpr const char* AmtLeftSuffix = "amtLeft";
// Buying an upgrade moves the tutorial on only while it stands at this step.
constexpr int TutorialUpgradeStep = 9;

int CurrentLevelNumber() {
    return LevelManager::Instance ? LevelManager::Instance->LevelNumber()
                                  : SaveKeys::StoredLevelNumber();
}
}  // namespace

CostCanvas* Upgradable::canvas() const { return costCanvas.Get(); }

// Starts the one-second wait that CanTrigger checks.
void Upgradable::OnEnable() { enableTime = static_cast<float>(world().time().time); }

void Upgradable::OnStart() {
    const int levelNumber = CurrentLevelNumber();
    // From level 5 on the cap follows the level number, so level 7 allows currIdx up to 7. Below 5
    // the authored cap stays, and a custom cap wins at any level.
    if (levelNumber >= 5 && !customMaxUpgradeLevel) maxUpgradeLevel = levelNumber;

    const std::string& padName = sceneObject().name();
    for (const CookerDatas& data : cookerDatas) {
        // An empty name must be skipped because find would match it in every pad name. The match
        // is by substring and the first hit wins, so the order of cookerDatas matters when one
        // name contains another.
        if (data.name.empty() || padName.find(data.name) == std::string::npos) continue;
        for (Cooker* c : sceneObject().GetComponentsInChildren<Cooker>(true)) c->SetCookedItemPrefab(data.obj);
        break;
    }

    // Must come before the saved state is read, because the amount owed is bounded by the next
    // level's cost, which this call fills in.
    LoadCosts();

    if (!customSavePrefix) savePrefix = SaveKeys::CurrentLevelPrefix(padName);
    const int levels = static_cast<int>(upgradeLevels.size());
    // currIdx indexes upgradeLevels, so the last valid value is one less than the size: with 4
    // levels, a stored 9 becomes 3.
    currIdx = SaveKeys::ReadClampedInt(savePrefix + CurrIdxSuffix, currIdx, 0, std::max(0, levels - 1));
    const bool hasNext = currIdx + 1 < levels;
    const int nextCost = hasNext && upgradeLevels[currIdx + 1] ? upgradeLevels[currIdx + 1]->cost : 0;
    // While a level is left to buy, the pad owes at least one coin and never more than that level's price.
    if (nextCost > 0)
        amtLeft = SaveKeys::ReadClampedInt(savePrefix + AmtLeftSuffix, nextCost, 1, nextCost);
    else if (engine::Prefs::HasKey(savePrefix + AmtLeftSuffix))
        amtLeft = engine::Prefs::GetInt(savePrefix + AmtLeftSuffix, 0);
    else if (hasNext && upgradeLevels[currIdx + 1])
        amtLeft = nextCost;

    // All roots go off first, so exactly the current level's model is left showing whatever the
    // scene had active.
    HideAll();
    ShowOnly(GetCurrent());
    RefreshLabel();
}

// Picks the price list by the first kind of station found, so the order decides for a pad that
// holds several. The idle booth is looked for among the parents and comes last. With no match the
// authored costs stay.
void Upgradable::LoadCosts() {
    const engine::SceneObject& o = sceneObject();
    const std::vector<int>* prices = nullptr;
    if (o.GetComponentInChildren<Cooker>(true))
        prices = &CostInfo::cookerUpgradePrices;
    else if (o.GetComponentInChildren<Unloader>(true))
        prices = &CostInfo::unloaderUpgradePrices;
    else if (o.GetComponentInChildren<Waiter>(true))
        prices = &CostInfo::waiterUpgradePrices;
    else if (o.GetComponentInChildren<Truck>(true))
        prices = &CostInfo::truckUpgradePrices;
    else if (o.GetComponentInChildren<DrinkMachine>(true))
        prices = &CostInfo::drinkUpgradePrices;
    else if (o.GetComponentInParent<IdleBooth>())
        prices = &CostInfo::idleBoothUpgrade;
    if (prices) SetCosts(*prices);
}

bool Upgradable::AddCoins(int amt) {
    // Once the levels run out or the cap is reached, a payment changes neither the amount owed nor
    // the save.
    if (!HasUpgrade()) return false;
    amtLeft -= amt;
    bool done = false;
    if (amtLeft <= 0) {
        // Upgrade sets amtLeft to the following level's price, so an overpayment is not carried
        // over: owing 10 and paying 15 leaves -5, which a next price of 50 replaces. The write
        // below then stores 50 again.
        Upgrade(false);
        done = true;
    } else if (CostCanvas* c = canvas()) {
        c->SetCost(amtLeft);
        c->Pulse();
    }
    engine::Prefs::SetInt(savePrefix + AmtLeftSuffix, amtLeft);
    return done;
}

void Upgradable::EnterArea() {
    if (CostCanvas* c = canvas()) c->EnterArea();
}

void Upgradable::LeaveArea() {
    if (CostCanvas* c = canvas()) c->LeaveArea();
}

// The pad ignores visitors for the first second after it is enabled or upgraded, as both reset
// enableTime.
bool Upgradable::CanTrigger() { return static_cast<float>(world().time().time) - enableTime > 1.0f; }

void Upgradable::Upgrade(bool boosterUpgrade) {
    ++currIdx;
    enableTime = static_cast<float>(world().time().time);
    const int n = static_cast<int>(upgradeLevels.size());
    // Past the last level there is no model to show and no next price, so the old ones are kept.
    if (currIdx < n) {
        HideAll();
        ShowOnly(upgradeLevels[currIdx].Get());
        if (currIdx + 1 < n && upgradeLevels[currIdx + 1]) amtLeft = upgradeLevels[currIdx + 1]->cost;
        RefreshLabel();
        if (Tutorial* tutorial = Tutorial::Instance.Get())
            if (tutorial->GetTutIdx() == TutorialUpgradeStep) tutorial->Next();
    }
    engine::Prefs::SetInt(savePrefix + CurrIdxSuffix, currIdx);
    // The next level's full price goes with the level: a free upgrade pays nothing, so no payment stores it, and a
    // restart would charge the remainder of the level just given away.
    engine::Prefs::SetInt(savePrefix + AmtLeftSuffix, amtLeft);

    if (EffectsManager* fx = EffectsManager::Instance.Get())
        fx->SpawnStreamers(transform().position(), {1, 1, 1}, engine::Vector3::up());
    if (Pulse* pulse = GetComponent<Pulse>()) pulse->SinglePulse();
    HapticManager::HapticMedium();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayUnlockSound();
    BrindlekitHelper::ShowUnPausedInterstitial([] {}, false, "upgradable");
    // A booster's free upgrade is left out of the count of paid upgrades and unlocks.
    if (!boosterUpgrade) Global::AddGameUpgradeOrUnlockTimes();
}

bool Upgradable::HasUpgrade() const {
    // Both limits apply to the level about to be bought. With 6 levels and a cap of 3, currIdx 2
    // can still upgrade and 3 cannot.
    return currIdx + 1 < static_cast<int>(upgradeLevels.size()) && currIdx + 1 <= maxUpgradeLevel;
}

UpgradeLevel* Upgradable::GetCurrent() const {
    if (upgradeLevels.empty()) return nullptr;
    // Keeps the lookup inside the list even when currIdx has moved past its end.
    const int i = std::clamp(currIdx, 0, static_cast<int>(upgradeLevels.size()) - 1);
    return upgradeLevels[i].Get();
}

void Upgradable::SetCosts(const std::vector<int>& costs) {
    if (costs.empty()) {
        engine::Log::Warning("Upgradable " + sceneObject().name() + ": empty price list ignored");
        return;
    }
    const size_t last = costs.size() - 1;
    // A short list repeats its last price: with 3 prices and 5 levels, levels 3 and 4 cost the
    // same as level 2. The first price is never charged, since payments look at currIdx + 1. The
    // amount already owed is not changed here.
    for (size_t i = 0; i < upgradeLevels.size(); ++i)
        if (UpgradeLevel* lvl = upgradeLevels[i].Get()) lvl->cost = costs[std::min(last, i)];
    RefreshLabel();
}

void Upgradable::SetCanUpgrade(bool value) {
    canUpgrade = value;
    RefreshLabel();
}

void Upgradable::SetCustomSavePrefix(const std::string& custom) {
    // Call this before OnStart, which reads the saved level and debt under the prefix and builds
    // the default one only if none was set.
    savePrefix = custom;
    customSavePrefix = true;
}

void Upgradable::SetCustomMaxUpgradeLevel(int level) {
    maxUpgradeLevel = level;
    customMaxUpgradeLevel = true;
}

int Upgradable::StoredUpgradeNum() const {
    // Before the prefix is known there is no key to read, so the value in memory answers.
    // Otherwise the save does, which also works for a pad that has a custom prefix but has not
    // started.
    if (savePrefix.empty()) return currIdx;
    return std::max(0, engine::Prefs::GetInt(savePrefix + CurrIdxSuffix, currIdx));
}

void Upgradable::HideAll() {
    for (const auto& lvl : upgradeLevels)
        if (lvl && lvl->root) lvl->root->SetActive(false);
}

void Upgradable::ShowOnly(UpgradeLevel* current) {
    if (current && current->root) current->root->SetActive(true);
}

void Upgradable::Clear() {
    // A station still locked away has not started, so its prefix is not known yet; its keys are still this level's.
    if (savePrefix.empty()) savePrefix = SaveKeys::CurrentLevelPrefix(sceneObject().name());
    // Only the save is erased; currIdx and amtLeft keep their values in memory until the pad is
    // loaded anew.
    engine::Prefs::DeleteKey(savePrefix + CurrIdxSuffix);
    engine::Prefs::DeleteKey(savePrefix + AmtLeftSuffix);
}

void Upgradable::SetColliderEnabled(bool on) {
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(on);
}

void Upgradable::RefreshLabel() {
    CostCanvas* c = canvas();
    // Players see levels counted from 1, so currIdx 0 reads as level 1.
    if (c) c->SetLevel(currIdx + 1);
    if (!canUpgrade) {
        if (c) c->Hide();
        SetColliderEnabled(false);
        return;
    }
    const bool hasNext = currIdx + 1 < static_cast<int>(upgradeLevels.size());
    // The same limits as HasUpgrade, so the collider is off whenever AddCoins would refuse the
    // coins. A pad stopped by the cap shows the same message as one with no levels left.
    if (!hasNext || currIdx + 1 > maxUpgradeLevel) {
        if (c) {
            c->sceneObject().SetActive(true);
            c->SetLockedMessage("满级");
        }
        SetColliderEnabled(false);
        return;
    }
    if (c) {
        c->Show();
        c->SetCost(amtLeft);
    }
    SetColliderEnabled(true);
}
