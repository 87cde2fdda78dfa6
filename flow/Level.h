// The root of a built restaurant: its stations, spawn points and tuning, reached through Level::CurrentLevel.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "kitchen/WaiterPickup.h"

class Table;
class Cooker;
class DrinkMachine;
class Truck;
class TextLabel;
class LevelCompleteArea;
class ITable;
class Upgradable;

class Level : public engine::Component {
public:
    // The level whose object was created last.
    static inline engine::Handle<Level> CurrentLevel;

    std::vector<engine::Handle<Table>> tables;
    engine::Handle<Table> vipTable;
    engine::Handle<engine::SceneObject> vipArea;
    std::vector<engine::Handle<engine::SceneObject>> cookerParents;
    std::vector<engine::Handle<engine::SceneObject>> drinkMachinesParents;
    std::vector<engine::Handle<Truck>> trucks;
    // Garbage cans, drive-throughs and upgrade stations are held by their objects until
    // their components exist; the typed lists arrive with them.
    std::vector<engine::Handle<engine::SceneObject>> garbageCans;
    std::vector<engine::Handle<engine::SceneObject>> driveThrus;
    engine::Handle<engine::SceneObject> startCoins;  // carries a CoinGroup
    engine::Handle<engine::SceneObject> mainPlayerUpgradable;
    engine::Handle<engine::SceneObject> mainPlayerUpgradable2;
    engine::Handle<engine::SceneObject> tipsUpgradable;
    std::vector<engine::Handle<Cooker>> cookers;
    std::vector<engine::Handle<DrinkMachine>> drinkMachines;
    std::vector<int> maxOrderPerCustomerList;
    std::vector<int> maxCustomerPerTableList;
    bool overrideFirstTable = false;
    int firstTableNumOrder = 1;
    int firstTableNumCustomer = 2;
    engine::Handle<LevelCompleteArea> levelCompleteArea;
    // Spawn points are the objects whose transforms mark them.
    engine::Handle<engine::SceneObject> playerSpawnPos;
    engine::Handle<engine::SceneObject> customerSpawnPos;
    engine::Handle<TextLabel> levelText;
    int levelStars = 0;
    // A generator template: set-up waits for the generator's SetupForLevelGen.
    bool generatedLevel = false;
    std::vector<engine::Handle<Upgradable>> allUpgradables;

    const std::vector<engine::Handle<Table>>& GetTables() const { return tables; }
    Table* GetVIPTable() const { return vipTable.Get(); }
    const std::vector<engine::Handle<Cooker>>& GetCookers() const { return cookers; }
    const std::vector<engine::Handle<DrinkMachine>>& GetDrinkMachines() const { return drinkMachines; }
    const std::vector<engine::Handle<Truck>>& GetTrucks() const { return trucks; }
    // A new list: every cooker, then every drink machine, active or not.
    std::vector<engine::Handle<WaiterPickup>> GetWaiterPickups() const;
    const std::vector<engine::Handle<engine::SceneObject>>& GetGarbageCans() const { return garbageCans; }
    // A new list: every table, then every drive-through, as order takers.
    std::vector<ITable*> GetITables() const;
    // Searches the loaded scenes for every Upgradable on each call (inactive ones too) and keeps the answer.
    const std::vector<engine::Handle<Upgradable>>& GetUpgradables();
    int GetNumActiveTables() const;

    void SetupForLevelGen();
    void SetLevelText(const std::string& text);

    void OnCreate() override;
    void OnStart() override;

private:
    void Setup();
    void ShowVipArea();
    engine::Routine StartCoinCheck();
};

// The type registration that lets a spawned level keep pointing inside itself.
void RegisterFlowTypes();
