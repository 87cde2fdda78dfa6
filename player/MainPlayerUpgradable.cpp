// The cook's upgrade pad: stored progress, payments, the gate by the level reached, and the label states.
#include "player/MainPlayerUpgradable.h"

#include <algorithm>

#include "economy/CostCanvas.h"
#include "economy/UpgradeLevel.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "flow/LevelManager.h"
#include "flow/SaveKeys.h"

namespace {
constexpr const char* CurrIdxSuffix = "currIdx";
constexpr const char* AmtLeftSuffix = "amtLeft";
constexpr float BaseSpeed = 7;
constexpr int BaseStackSize = 5;

// Asks the live level manager first; without one the stored number decides, and 0 when nothing was
// stored, which leaves even index 0 locked.
int ReachedLevelNumber() {
    if (LevelManager* lm = LevelManager::Instance.Get()) return lm->LevelNumber();
    return engine::Prefs::GetInt(SaveKeys::LevelNumber, 0);
}

// An index outside the list is pulled to the nearest end: index 3 in a list of three reads entry
// 2. At the top, the next speed therefore equals the current one, and callers that compare the two
// see no rise.
template <class V>
V Entry(const std::vector<V>& list, int index, V fallback) {
    if (list.empty()) return fallback;
    return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}
}  // namespace

std::string MainPlayerUpgradable::KeyPrefix() const { return sceneObject().name(); }

void MainPlayerUpgradable::Load() {
    if (loaded) return;
    loaded = true;
    // Read once through the virtual KeyPrefix and kept, so the later writes in AddCoins and
    // Upgrade use the same keys as this load.
    savePrefix = KeyPrefix();
    if (engine::Prefs::HasKey(savePrefix + CurrIdxSuffix)) {
        const int stored = engine::Prefs::GetInt(savePrefix + CurrIdxSuffix, 0);
        if (stored < 0)
            engine::Log::Warning("player upgrade " + savePrefix + ": stored index " + std::to_string(stored) +
                                 " is below 0; starting at index 0");
        // Just the lower bound is enforced. An index past the last level stays as stored, and the
        // clamped getters and HasNextLevel cope with it.
        currIdx = std::max(0, stored);
    }
    // A stored remainder wins over the authored price, so a part-paid step resumes: price 100 with
    // 30 paid loads as 70. Otherwise the price is that of the following index, as each level's
    // cost buys the step into it.
    if (engine::Prefs::HasKey(savePrefix + AmtLeftSuffix))
        amtLeft = engine::Prefs::GetInt(savePrefix + AmtLeftSuffix, 0);
    else if (HasNextLevel() && upgradeLevels[currIdx + 1])
        amtLeft = upgradeLevels[currIdx + 1]->cost;
    if (speedUpgrades.empty())
        engine::Log::Warning("player upgrade " + savePrefix + ": no speeds authored; the cook walks at the base speed");
    if (stackUpgrades.empty())
        engine::Log::Warning("player upgrade " + savePrefix + ": no carry capacities authored; the cook carries " +
                             std::to_string(BaseStackSize));
    AdjustLoadedSpeeds();
}

void MainPlayerUpgradable::OnStart() {
    // Normally loaded by the main player already; a pad that starts first loads itself.
    Load();
    // Everything goes dark first because ShowOnlyCurrent just switches one visual on and hides
    // none.
    HideAll();
    ShowOnlyCurrent();
    Refresh();
}

float MainPlayerUpgradable::GetSpeed() const { return Entry(speedUpgrades, currIdx, BaseSpeed); }
int MainPlayerUpgradable::GetStackSize() const { return Entry(stackUpgrades, currIdx, BaseStackSize); }
float MainPlayerUpgradable::GetNextSpeed() const { return Entry(speedUpgrades, currIdx + 1, BaseSpeed); }
int MainPlayerUpgradable::GetNextStackSize() const { return Entry(stackUpgrades, currIdx + 1, BaseStackSize); }

// Clamped like the number lists, so an index past the end still yields the last level's visual.
UpgradeLevel* MainPlayerUpgradable::GetCurrent() const {
    if (upgradeLevels.empty()) return nullptr;
    return upgradeLevels[static_cast<size_t>(std::clamp(currIdx, 0, static_cast<int>(upgradeLevels.size()) - 1))]
        .Get();
}

void MainPlayerUpgradable::SetCanUpgrade(bool value) {
    canUpgrade = value;
    Refresh();
}

// True means this payment completed the step, which Player takes as the sign to stop paying in.
bool MainPlayerUpgradable::AddCoins(int amt) {
    // Keys written before loading would land under an empty prefix.
    Load();
    if (!HasUpgrade()) return false;
    amtLeft -= amt;
    bool done = false;
    if (amtLeft <= 0) {
        Upgrade();
        done = true;
    } else if (CostCanvas* c = costCanvas.Get()) {
        c->SetCost(amtLeft);
    }
    // Written after Upgrade has run, so a completed step stores the following price: with 50 left
    // and 50 paid, the next level's cost is saved, not 0. After the last step no price follows and
    // the remainder is saved as it stands.
    engine::Prefs::SetInt(savePrefix + AmtLeftSuffix, amtLeft);
    return done;
}

void MainPlayerUpgradable::Upgrade() {
    Load();
    // Advances before the lookups below, so currIdx names the level just bought and currIdx + 1
    // the one to be priced.
    ++currIdx;
    const int count = static_cast<int>(upgradeLevels.size());
    if (currIdx < count) {
        HideAll();
        if (UpgradeLevel* level = upgradeLevels[currIdx].Get(); level && level->root) level->root->SetActive(true);
        if (HasNextLevel() && upgradeLevels[currIdx + 1]) amtLeft = upgradeLevels[currIdx + 1]->cost;
        // Must follow the new amtLeft, since Refresh puts that value on the cost label.
        Refresh();
    }
    engine::Prefs::SetInt(savePrefix + CurrIdxSuffix, currIdx);
    ReportUpgrade();
}

void MainPlayerUpgradable::EnterArea() {
    if (CostCanvas* c = costCanvas.Get()) c->EnterArea();
}

void MainPlayerUpgradable::LeaveArea() {
    if (CostCanvas* c = costCanvas.Get()) c->LeaveArea();
}

void MainPlayerUpgradable::HideAll() {
    for (const auto& level : upgradeLevels)
        if (level && level->root) level->root->SetActive(false);
}

void MainPlayerUpgradable::ShowAll() {
    for (const auto& level : upgradeLevels)
        if (level && level->root) level->root->SetActive(true);
}

void MainPlayerUpgradable::ShowOnlyCurrent() {
    if (UpgradeLevel* level = GetCurrent(); level && level->root) level->root->SetActive(true);
}

void MainPlayerUpgradable::SetColliderEnabled(bool on) {
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(on);
}

// Brings label and collider in line with canUpgrade, the index and the level reached. Call it
// after changing any of them; the label keeps its old state until then.
void MainPlayerUpgradable::Refresh() {
    CostCanvas* c = costCanvas.Get();
    if (c) c->SetLevel(currIdx + 1);
    UpdateDescription();
    if (!canUpgrade) {
        if (c) c->sceneObject().SetActive(false);
        SetColliderEnabled(false);
        return;
    }
    // Tests for a next level instead of HasUpgrade, which still holds at the last index: with
    // three levels, index 2 hides the pad.
    if (!HasNextLevel()) {
        if (c) c->sceneObject().SetActive(false);
        SetColliderEnabled(false);
        return;
    }
    if (c) c->sceneObject().SetActive(true);
    // At most one upgrade per level played: index i opens from level number i + 1 on.
    if (currIdx < ReachedLevelNumber()) {
        if (c) {
            c->Show();
            c->SetCost(amtLeft);
        }
        SetColliderEnabled(true);
    } else {
        // The locked pad stays visible to show its message, while the disabled collider keeps it
        // from taking payments.
        if (c) c->SetLockedMessage(LockedMessage());
        SetColliderEnabled(false);
    }
}
