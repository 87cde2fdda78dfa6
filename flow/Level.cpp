// Level set-up: station lists, the VIP area and the one-time starting coins.
#include "flow/Level.h"

#include "dining/Table.h"
#include "economy/CoinGroup.h"
#include "economy/Upgradable.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "flags/ABTestManager.h"
#include "flow/CompletionTypes.h"
#include "flow/LevelCompleteArea.h"
#include "flow/LevelManager.h"
#include "flow/LevelTemplate.h"
#include "flow/ReferenceRemap.h"
#include "flow/SaveKeys.h"
#include "kitchen/Cooker.h"
#include "kitchen/DrinkMachine.h"
#include "kitchen/Truck.h"
#include "ui/TextLabel.h"

// Makes a restaurant ready for play and answers questions about its stations. An authored level
// collects its stations on creation, then on start begins the starting-coin check and shows the
// VIP area; a generated one skips both hooks and does the same work when SetupForLevelGen is
// called. The getters read the lists that set-up filled, so on a generated level the cooker and
// drink machine lists hold nothing collected before that call. The last function registers how
// references inside a copied level or template are redirected.
void Level::OnCreate() {
    CurrentLevel = this;
    if (!generatedLevel) Setup();
}

void Level::OnStart() {
    if (generatedLevel) return;
    StartRoutine(StartCoinCheck());
    ShowVipArea();
}

void Level::SetupForLevelGen() {
    Setup();
    StartRoutine(StartCoinCheck());
    ShowVipArea();
}

// Appends to the station lists without clearing them, so it has to run once per level; a second
// run would list each station twice. Inactive stations are collected too, since they may be
// switched on later in play.
void Level::Setup() {
    for (auto& parent : cookerParents)
        if (parent)
            for (Cooker* c : parent->GetComponentsInChildren<Cooker>(true)) cookers.emplace_back(c);
    for (auto& parent : drinkMachinesParents)
        if (parent)
            for (DrinkMachine* d : parent->GetComponentsInChildren<DrinkMachine>(true)) drinkMachines.emplace_back(d);
    // Hidden until StartCoinCheck decides, so coins that are not due do not show during the frames
    // it waits.
    if (startCoins) startCoins->SetActive(false);
}

void Level::ShowVipArea() {
    // Only ever switches the area on; with the test off it keeps the state it was authored with.
    if (vipArea && ABTestManager::TestingVIP) vipArea->SetActive(true);
}

std::vector<engine::Handle<WaiterPickup>> Level::GetWaiterPickups() const {
    std::vector<engine::Handle<WaiterPickup>> out;
    for (const auto& c : cookers)
        if (c) out.emplace_back(static_cast<WaiterPickup*>(c.Get()));
    for (const auto& d : drinkMachines)
        if (d) out.emplace_back(static_cast<WaiterPickup*>(d.Get()));
    return out;
}

// The pointers are raw, so use the list at once and do not store it across frames. A drive-through
// without an ITable component is left out, and vipTable appears only if it is also in tables.
std::vector<ITable*> Level::GetITables() const {
    std::vector<ITable*> out;
    for (const auto& t : tables)
        if (t) out.push_back(t.Get());
    for (const auto& d : driveThrus)
        if (d)
            if (auto* it = d->GetComponent<ITable>()) out.push_back(it);
    return out;
}

// The returned reference is to a member that the next call clears and refills, so do not call this
// again while looping over the result.
const std::vector<engine::Handle<Upgradable>>& Level::GetUpgradables() {
    allUpgradables.clear();
    for (Upgradable* u : world().FindAll<Upgradable>(true)) allUpgradables.emplace_back(u);
    return allUpgradables;
}

int Level::GetNumActiveTables() const {
    int n = 0;
    for (const auto& t : tables)
        if (t && t->sceneObject().activeInHierarchy()) ++n;
    return n;
}

void Level::SetLevelText(const std::string& text) {
    if (levelText) levelText->SetText(text);
}

engine::Routine Level::StartCoinCheck() {
    // Stations restore their saved state in their first frames; count them once that has settled.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (!startCoins) co_return;
    int activeCookers = 0;
    // A cooker counts by its own switch alone, while GetNumActiveTables also needs every parent of
    // a table to be active.
    for (const auto& c : cookers)
        if (c && c->sceneObject().activeSelf()) ++activeCookers;
    const int levelNumber = LevelManager::Instance ? LevelManager::Instance->LevelNumber()
                                                   : SaveKeys::StoredLevelNumber();
    // The flag is kept per level number, so coins collected on level 1 do not hold back those of
    // level 2.
    const bool collectedOnce = engine::Prefs::GetInt(SaveKeys::InitialCoins(levelNumber), 0) != 0;
    // Either shortage is enough: 0 cookers with 2 tables shows the coins, and so does 1 cooker
    // with 0 tables. With 1 of each, or once the flag is set, they stay hidden.
    if ((activeCookers == 0 || GetNumActiveTables() == 0) && !collectedOnce) {
        startCoins->SetActive(true);
        if (auto* group = startCoins->GetComponent<CoinGroup>()) group->isInitialCoions = true;
    } else {
        startCoins->SetActive(false);
    }
}

void RegisterFlowTypes() {
    RegisterCompletionTypes();
    using flow::RemapRef;
    using flow::RemapRefs;
    // Only handles need redirecting; numbers and flags hold no references. A handle left out of
    // this list would not be redirected to the copy's own objects.
    flow::RegisterRemapOnly<Level>("Level", [](Level& l, const engine::RemapTable& t) {
        RemapRefs(l.tables, t);
        RemapRef(l.vipTable, t);
        RemapRef(l.vipArea, t);
        RemapRefs(l.cookerParents, t);
        RemapRefs(l.drinkMachinesParents, t);
        RemapRefs(l.trucks, t);
        RemapRefs(l.garbageCans, t);
        RemapRefs(l.driveThrus, t);
        RemapRef(l.startCoins, t);
        RemapRef(l.mainPlayerUpgradable, t);
        RemapRef(l.mainPlayerUpgradable2, t);
        RemapRef(l.tipsUpgradable, t);
        // These two are filled by Setup rather than authored, but a level copied after its set-up
        // already holds them.
        RemapRefs(l.cookers, t);
        RemapRefs(l.drinkMachines, t);
        RemapRef(l.levelCompleteArea, t);
        RemapRef(l.playerSpawnPos, t);
        RemapRef(l.customerSpawnPos, t);
        RemapRef(l.levelText, t);
    });
    flow::RegisterRemapOnly<LevelTemplate>("LevelTemplate", [](LevelTemplate& lt, const engine::RemapTable& t) {
        RemapRefs(lt.tableGroups, t);
        RemapRefs(lt.kitchenFloorMRs, t);
        RemapRefs(lt.diningFloorMRs, t);
        RemapRef(lt.tableSpawnPos, t);
        RemapRef(lt.drinkSpawnPos, t);
        RemapRefs(lt.cookerSpawnPos, t);
        RemapRef(lt.startArea, t);
        RemapRef(lt.unlockArea, t);
        RemapRef(lt.tableUpgradeGroup, t);
        RemapRef(lt.startUpgradeGroup, t);
        RemapRef(lt.startCookerUpgradeEnabler, t);
    });
}
