// The autoplay bot on the shipped content: on level 1 it gets rid of goods nothing takes and goes on playing; past the
// town's last restaurant it goes on through the islands map.
#include "tests/scenarios/Scenario.h"

#include <memory>
#include <string>

#include "app/autoplay/RestaurantBot.h"
#include "app/game/AutoplayBot.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "flow/SaveKeys.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "kitchen/Cooker.h"
#include "economy/UnlockArea.h"
#include "player/MainPlayer.h"
#include "player/Player.h"
#include "world/BuildGroup.h"
#include "world/BuildTown.h"
#include "world/IslandManager.h"

namespace {

using engine::Vector3;

class AutoplayScenario : public Scenario {
protected:
    Stack* Carried() { return Cook() && Cook()->player ? Cook()->player->stack.Get() : nullptr; }
    int CarriedOf(StackItem::ItemType type, FoodType food) {
        int n = 0;
        if (Stack* s = Carried())
            for (StackItem* it : s->Items())
                if (it->itemType == type && it->foodType == food) ++n;
        return n;
    }
    int Potatoes() { return CarriedOf(StackItem::ItemType::Raw, FoodType::Fries); }
    int Burgers() { return CarriedOf(StackItem::ItemType::Cooked, FoodType::Burger); }
    Vector3 ZoneOf(const char* path) {
        engine::SceneObject* zone = Find(path);
        EXPECT_NE(zone, nullptr) << path;
        if (!zone) return {};
        Vector3 p = zone->transform().TransformPoint(zone->GetComponent<engine::Collider>()->center);
        p.y = 0;
        return p;
    }
};

// Level 1 opens with the grill only, while the second truck already unloads potatoes for the fryer that comes
// later: a cook who walks through that drop-off fills his hands with goods no open cooker makes. The bot used to
// stand still with them for good, serving nobody.
TEST_F(AutoplayScenario, TheBotGetsRidOfPotatoesNoOpenCookerMakesAndGoesOnServing) {
    Start();
    const char* drop = "Level1(Clone)/Kitchen/TruckBay2Drop";
    // The bot opens the grill and a table from the start coins; the potato truck unloads meanwhile.
    auto opener = app::MakeRestaurantBot();
    ASSERT_TRUE(PlayUntil(*opener, [&] {
        auto* grill = Get<Cooker>("Level1(Clone)/Progression/BurgerUnlock/BurgerUpgrade/BurgerCooker");
        Stack* potatoStock = Get<Stack>(std::string(drop) + "/Stack");
        return grill && grill->sceneObject().activeInHierarchy() && Carried() && Carried()->Count() == 0 &&
               potatoStock && potatoStock->Count() >= Carried()->maxNumItems;
    }, 240)) << "the bot never opened the grill with empty hands";
    EXPECT_FALSE(Get<Cooker>("Level1(Clone)/Progression/FriesUnlock/FriesUpgrade/FriesCooker")
                     ->sceneObject().activeInHierarchy());

    // The cook fills his hands in the drop-off's zone, by the carrying rules.
    PlaceCook(ZoneOf(drop));
    ASSERT_TRUE(RunUntil([&] { return Potatoes() == Carried()->maxNumItems; }, 10));

    auto bot = app::MakeRestaurantBot();
    EXPECT_TRUE(PlayUntil(*bot, [&] { return Potatoes() == 0; }, 60))
        << "the bot still carries " << Potatoes() << " potatoes after a minute";
    EXPECT_TRUE(PlayUntil(*bot, [&] { return Burgers() > 0; }, 120)) << "the bot stopped serving burgers";
}

// Level 2's oven stands between its feeding tray on the left and the cheese pad behind the kitchen's middle. A cook
// who walks straight from the pad to the tray runs into the oven's side and stays pinned there; the bot used to
// press on for minutes (the same wall kept it from the garbage can when it came from the dining room).
TEST_F(AutoplayScenario, TheBotWalksRoundTheOvenToFeedItFromBehindTheKitchen) {
    Start(1);
    const std::string level = "Level2(Clone)";
    const std::string oven = level + "/Progression/PizzaUnlock/PizzaUpgrade/PizzaCooker";
    const std::string drop = level + "/Kitchen/TruckBay1Drop";
    auto opener = app::MakeRestaurantBot();
    ASSERT_TRUE(PlayUntil(*opener, [&] {
        auto* c = Get<Cooker>(oven);
        Stack* dough = Get<Stack>(drop + "/Stack");
        auto* table = Get<UnlockArea>(level + "/Progression/Table1Unlock");
        return c && c->sceneObject().activeInHierarchy() && table && table->IsUnlocked() && Carried() &&
               Carried()->Count() == 0 && dough && dough->Count() >= Carried()->maxNumItems && c->rawStack->Count() < 2;
    }, 120)) << "the bot never opened the oven and the first table and emptied its hands with dough waiting";
    Cooker* cooker = Get<Cooker>(oven);
    PlaceCook(ZoneOf(drop.c_str()));
    auto dough = [&] { return CarriedOf(StackItem::ItemType::Raw, FoodType::Pizza); };
    ASSERT_TRUE(RunUntil([&] { return dough() >= 3; }, 10));
    // Behind the oven, on the far side from its tray.
    const Vector3 tray = ZoneOf((oven + "/Raw").c_str());
    PlaceCook({1.2f, 0, tray.z});
    const int fed = cooker->rawStack->Count();
    EXPECT_TRUE(PlayUntil(*opener, [&] { return cooker->rawStack->Count() > fed; }, 20))
        << "the bot did not get the dough round the oven in 20 s; the cook stands at ("
        << Cook()->transform().position().x << ", " << Cook()->transform().position().z << ")";
}

// The town has a restaurant for each of the first levels only; past them its play button walks nobody anywhere,
// and the map's next restaurant is the way on. Level 11 stands on the second island, so the bot first sails there;
// level 17 comes after the last authored island, whose copy then stands for levels 17 to 24.
TEST_F(AutoplayScenario, PastTheTownsLastRestaurantTheBotSailsToTheNextIslandAndPlaysItsRestaurant) {
    struct Case {
        int level;
        int island;
    };
    for (const Case c : {Case{10, 0}, Case{16, 1}}) {
        SCOPED_TRACE("level " + std::to_string(c.level + 1));
        Boot b;
        b.ints = {{SaveKeys::LevelNumber, c.level}, {"hasPlayed", 1}, {IslandManager::IslandNumberKey, c.island}};
        b.toRestaurant = false;
        if (game) Restart(b);
        else Start(b);
        ASSERT_EQ(world().activeSceneName(), "TownScene");
        auto* town = world().FindFirst<BuildTown>();
        ASSERT_NE(town, nullptr);
        ASSERT_GE(c.level, town->RestaurantCount()) << "the town grew: pick a level past its last restaurant";

        auto bot = app::MakeRestaurantBot();
        bool sawMap = false;
        bool sailed = false;
        ASSERT_TRUE(PlayUntil(*bot, [&] {
            if (world().activeSceneName() == "MapScene 1") {
                sawMap = true;
                if (auto* islands = world().FindFirst<IslandManager>())
                    sailed = sailed || islands->islandNumber == c.island + 1;
            }
            return world().activeSceneName() == "SampleScene" && CurrentLevel() != nullptr;
        }, 120)) << "the bot never got from the town into level " << c.level + 1;
        EXPECT_TRUE(sawMap);
        EXPECT_TRUE(sailed) << "level " << c.level + 1 << " is on the next island";
        EXPECT_EQ(engine::Prefs::GetInt(IslandManager::IslandNumberKey, 0), c.island + 1);
        EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::LevelNumber, 0), c.level) << "the way through the map keeps the level";
    }
}

}  // namespace
