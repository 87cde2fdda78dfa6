// Food options: open stations, the first-food fallback and the teasers at the newest table.
#include <algorithm>

#include "dining/Table.h"
#include "kitchen/Cooker.h"
#include "kitchen/DrinkMachine.h"
#include "tests/kitchen/KitchenFixture.h"

namespace {

// Builds small restaurants and checks which dishes and drinks the manager offers at a given table.
// Build creates the level, its stations and its tables in one batch and adds the manager last, so
// the lists it takes come from a complete level. Open stations supply the regular options, while
// closed ones can appear as teasers at the open table with the highest index, more of them as more
// tables open. Expected lists are compared by record pointer, so they are looked up in the world
// under test.
class FoodManagerTest : public KitchenTest {
protected:
    // A level with cookers for `foods` (open as flagged), drink machines for `drinks`, and `tables` tables of
    // which the first `openTables` are active; the manager takes its lists from it.
    void Build(std::vector<std::pair<std::string, bool>> foods, std::vector<std::pair<std::string, bool>> drinks,
               int tableCount, int openTables) {
        world->BeginBatch();
        engine::SceneObject* levelObj = world->CreateObject("Level");
        auto* level = levelObj->AddComponent<Level>();
        engine::SceneObject* kitchen = world->CreateObject("Kitchen", &levelObj->transform());
        level->cookerParents.emplace_back(kitchen);
        for (auto& [food, open] : foods) {
            engine::SceneObject* obj = world->CreateObject(food + "Cooker", &kitchen->transform());
            obj->AddComponent<Cooker>()->cookedItemPrefab.path = "Items/" + food;
            // A closed station stays in the level as an inactive object. The manager still lists
            // it, which is what lets its dish serve as a teaser or as the fallback.
            obj->SetActive(open);
        }
        engine::SceneObject* bar = world->CreateObject("Bar", &levelObj->transform());
        level->drinkMachinesParents.emplace_back(bar);
        for (auto& [drink, open] : drinks) {
            engine::SceneObject* obj = world->CreateObject(drink + "Machine", &bar->transform());
            obj->AddComponent<DrinkMachine>()->filledItemPrefab.path = "Items/" + drink;
            obj->SetActive(open);
        }
        for (int i = 0; i < tableCount; ++i) {
            engine::SceneObject* obj = world->CreateObject("Table" + std::to_string(i), &levelObj->transform());
            level->tables.emplace_back(obj->AddComponent<Table>());
            // Tables open from index 0 upwards, so openTables - 1 is the newest one.
            obj->SetActive(i < openTables);
        }
        manager = world->CreateObject("FoodManager")->AddComponent<FoodManager>();
        world->EndBatch();
        ASSERT_EQ(FoodManager::Instance.Get(), manager);
        // A failed ASSERT leaves Build only; the calling test carries on, so look at this failure
        // first when later checks fail too.
        ASSERT_EQ(manager->cookers.size(), foods.size());
    }
    // The index follows the creation order in Build and is not range-checked, so it must be below
    // tableCount.
    Table* TableAt(int i) { return manager->tables[static_cast<size_t>(i)].Get(); }
    std::vector<Food*> Foods(std::initializer_list<const char*> names) {
        std::vector<Food*> out;
        for (const char* n : names) out.push_back(FoodRecord(n));
        return out;
    }

    FoodManager* manager = nullptr;
};

TEST_F(FoodManagerTest, TeaserOnlyAtTheNewestTable) {
    Build({{"Burger", true}, {"Fries", false}, {"Pizza", false}}, {}, 4, 3);
    // Index 2 is the newest of three open tables. It gets one teaser, the first closed dish, so
    // Pizza stays out.
    EXPECT_EQ(manager->GetFoodOptions(TableAt(2)), Foods({"Burger", "Fries"}));
    EXPECT_EQ(manager->GetFoodOptions(TableAt(0)), Foods({"Burger"}));
    EXPECT_EQ(manager->GetFoodOptions(TableAt(1)), Foods({"Burger"}));
    EXPECT_EQ(manager->GetFoodOptions(nullptr), Foods({"Burger"})) << "the drive-through gets no teasers";
}

TEST_F(FoodManagerTest, TeasersGrowWithTheOpenTables) {
    struct Case {
        int open;
        std::vector<const char*> expected;
    };
    // With one open cooker, two open tables give no teaser, three give one, five give two and six
    // give three.
    for (const Case& c : {Case{2, {"Burger"}}, Case{3, {"Burger", "Fries"}}, Case{5, {"Burger", "Fries", "Pizza"}},
                          Case{6, {"Burger", "Fries", "Pizza", "Hotdog"}}}) {
        SCOPED_TRACE(c.open);
        // Each round needs an empty world, or Build would add a second level and a second manager
        // next to the old ones.
        NewWorld();
        Build({{"Burger", true}, {"Fries", false}, {"Pizza", false}, {"Hotdog", false}}, {}, 6, c.open);
        std::vector<Food*> expected;
        for (const char* n : c.expected) expected.push_back(FoodRecord(n));
        EXPECT_EQ(manager->GetFoodOptions(TableAt(c.open - 1)), expected);
    }
}

TEST_F(FoodManagerTest, OpenFoodsRepeatAndTeasersNeverDuplicate) {
    Build({{"Burger", true}, {"Fries", true}, {"Burger", true}}, {}, 3, 3);
    // Two burger cookers give two Burger entries, in station order. Three open tables would allow
    // a teaser, but Fries is already open and is not added a second time.
    EXPECT_EQ(manager->GetFoodOptions(TableAt(2)), Foods({"Burger", "Fries", "Burger"}));
}

TEST_F(FoodManagerTest, NoOpenCookerFallsBackToTheFirstCatalogueFood) {
    Build({{"Pizza", false}, {"Burger", false}}, {}, 2, 1);
    // Pizza is the first cooker in the level's list, so it is offered although it is closed, and
    // the drive-through gets the same answer.
    EXPECT_EQ(manager->GetFoodOptions(TableAt(0)), Foods({"Pizza"}));
    EXPECT_EQ(manager->GetFoodOptions(nullptr), Foods({"Pizza"}));
    NewWorld();
    Build({}, {}, 2, 1);
    // With no cookers at all there is nothing to fall back on, and the list is empty.
    EXPECT_TRUE(manager->GetFoodOptions(TableAt(0)).empty());
}

TEST_F(FoodManagerTest, DrinksHaveNoFallbackButTeaseAtFiveAndSevenTables) {
    Build({{"Burger", true}}, {{"Slushie", false}, {"CoffeeCup", false}}, 7, 5);
    // Index 4 is the newest of five open tables, which is enough for one drink teaser but not for
    // CoffeeCup as well.
    EXPECT_EQ(manager->GetDrinkOptions(TableAt(4)), Foods({"Slushie"}));
    EXPECT_TRUE(manager->GetDrinkOptions(TableAt(0)).empty());
    EXPECT_TRUE(manager->GetDrinkOptions(nullptr).empty());

    NewWorld();
    Build({{"Burger", true}}, {{"Slushie", true}, {"CoffeeCup", false}}, 7, 7);
    // Slushie comes from its open machine and CoffeeCup is the teaser, seen only at the newest of
    // the seven tables.
    EXPECT_EQ(manager->GetDrinkOptions(TableAt(6)), Foods({"Slushie", "CoffeeCup"}));
    EXPECT_EQ(manager->GetDrinkOptions(TableAt(3)), Foods({"Slushie"}));
}

TEST_F(FoodManagerTest, LevelListsCookersThenDrinkMachinesAsWaiterPickups) {
    Build({{"Burger", true}, {"Fries", false}}, {{"Slushie", false}}, 1, 1);
    const auto pickups = Level::CurrentLevel->GetWaiterPickups();
    ASSERT_EQ(pickups.size(), 3u);
    EXPECT_EQ(pickups[0]->GetFood(), FoodRecord("Burger"));
    EXPECT_EQ(pickups[1]->GetFood(), FoodRecord("Fries"));
    // Closed stations are in the list too, so a caller has to ask IsActive before it treats one as
    // usable.
    EXPECT_FALSE(pickups[1]->IsActive());
    EXPECT_EQ(pickups[2]->GetFood(), FoodRecord("Slushie"));
}

TEST_F(FoodManagerTest, AStationWithoutAFoodIsSkipped) {
    Build({{"Burger", true}}, {}, 1, 1);
    engine::SceneObject* extra = world->CreateObject("Odd");
    auto* odd = extra->AddComponent<Cooker>();
    odd->cookedItemPrefab.path = "Items/Raw";  // no FoodLinker
    // Placed at the front, a station that was not skipped would show up ahead of Burger in the
    // result.
    manager->cookers.insert(manager->cookers.begin(), odd);
    EXPECT_EQ(manager->GetFoodOptions(TableAt(0)), Foods({"Burger"}));
}

}  // namespace
