// What a table or the drive-through may order now: the foods of open stations, plus teasers at the newest table.
#pragma once

#include <vector>

#include "engine/core/Component.h"

class Cooker;
class DrinkMachine;
class Food;
class Table;

class FoodManager : public engine::Component {
public:
    static inline engine::Handle<FoodManager> Instance;

    // Taken from Level::CurrentLevel when the object is created.
    std::vector<engine::Handle<Cooker>> cookers;
    std::vector<engine::Handle<DrinkMachine>> drinkMachines;
    std::vector<engine::Handle<Table>> tables;
    int numTablesToSecondFoodItem = 3;
    int numTablesToThirdFoodItem = 5;
    int numTablesToFourthFoodItem = 6;
    int numTablesToFirstDrink = 5;
    int numTablesToSecondDrink = 7;

    // `table` may be none (the drive-through), which never gets teasers. A food made by two open cookers is
    // listed twice, so the caller's pick leans toward it.
    std::vector<Food*> GetFoodOptions(const Table* table) const;
    std::vector<Food*> GetDrinkOptions(const Table* table) const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    struct Teaser {
        int catalogueIndex;
        int minOpenTables;
    };
    // Shared by both lists: `foods` holds each station's food (none for a station without one) and whether it
    // is open, in level order.
    std::vector<Food*> Options(const std::vector<std::pair<Food*, bool>>& foods, const Table* table,
                               bool fallBackToFirst, const std::vector<Teaser>& teasers) const;
};
