// The autoplay bot on the shipped level 1: it gets rid of goods nothing takes and goes on playing.
#include "tests/scenarios/Scenario.h"

#include <memory>
#include <string>

#include "app/autoplay/RestaurantBot.h"
#include "app/game/AutoplayBot.h"
#include "engine/physics/Collider.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "kitchen/Cooker.h"
#include "player/MainPlayer.h"
#include "player/Player.h"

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

}  // namespace
