// The food and drink options offered to tables, following the unlocked stations.
#include "items/FoodManager.h"

#include <algorithm>

#include "dining/Table.h"
#include "flow/Level.h"
#include "items/Food.h"
#include "kitchen/Cooker.h"
#include "kitchen/DrinkMachine.h"

// Builds the list of foods a table may order. Each request pairs every live station's food with
// whether that station is open, and Options turns the pairs into open foods, a fallback and
// teasers. Stations and tables are copied from the current level once, at creation, so the level
// must be set before this object is created.
void FoodManager::OnCreate() {
    Instance = this;
    if (Level* level = Level::CurrentLevel.Get()) {
        cookers = level->cookers;
        drinkMachines = level->drinkMachines;
        tables = level->tables;
    }
}

void FoodManager::OnDestroy() {
    // Another manager may have taken over Instance by now; only the current holder clears it.
    if (Instance.Get() == this) Instance = nullptr;
}

std::vector<Food*> FoodManager::GetFoodOptions(const Table* table) const {
    std::vector<std::pair<Food*, bool>> foods;
    for (const auto& c : cookers)
        if (c) foods.emplace_back(c->GetFood(), c->IsActive());
    return Options(foods, table, true,
                   {{1, numTablesToSecondFoodItem}, {2, numTablesToThirdFoodItem}, {3, numTablesToFourthFoodItem}});
}

std::vector<Food*> FoodManager::GetDrinkOptions(const Table* table) const {
    std::vector<std::pair<Food*, bool>> foods;
    for (const auto& d : drinkMachines)
        if (d) foods.emplace_back(d->GetFood(), d->IsActive());
    // Without the fallback this list can be empty while no drink station is open, and even the
    // first drink can be a teaser.
    return Options(foods, table, false, {{0, numTablesToFirstDrink}, {1, numTablesToSecondDrink}});
}

std::vector<Food*> FoodManager::Options(const std::vector<std::pair<Food*, bool>>& foods, const Table* table,
                                        bool fallBackToFirst, const std::vector<Teaser>& teasers) const {
    std::vector<Food*> options;
    std::vector<Food*> catalogue;
    for (const auto& [food, open] : foods) {
        // A station whose template names no food has nothing to offer; listing a none would reach an order.
        if (!food) continue;
        if (open) options.push_back(food);
        // Two open Burger stations and a closed Fries station give options Burger, Burger but a
        // catalogue of Burger, Fries, so teaser index 1 means Fries.
        if (std::find(catalogue.begin(), catalogue.end(), food) == catalogue.end()) catalogue.push_back(food);
    }
    if (fallBackToFirst && options.empty() && !catalogue.empty()) options.push_back(catalogue.front());

    // Newest means last in the level's table order among the active ones, not the one activated
    // most recently.
    const Table* newest = nullptr;
    int openTables = 0;
    for (const auto& t : tables) {
        if (!t || !t->sceneObject().activeInHierarchy()) continue;
        newest = t.Get();
        ++openTables;
    }
    if (!table || table != newest) return options;
    for (const Teaser& teaser : teasers) {
        if (teaser.catalogueIndex >= static_cast<int>(catalogue.size())) continue;
        // With 3 active tables and the default thresholds, the second food (3) passes and the
        // third (5) does not.
        if (openTables < teaser.minOpenTables) continue;
        Food* food = catalogue[static_cast<size_t>(teaser.catalogueIndex)];
        if (std::find(options.begin(), options.end(), food) == options.end()) options.push_back(food);
    }
    return options;
}
