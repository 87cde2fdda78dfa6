// What varies a shipped level beyond plain tables and guests, as a player meets it: the VIP and its single card,
// mice raiding a cooker and fleeing from the cook, the cheese trap that catches them, and every booster kind, each
// starting and ending as it should and leaving nothing behind after a restart during its effect.
#include "tests/scenarios/Scenario.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "boosters/Booster.h"
#include "boosters/BoosterManager.h"
#include "boosters/NewBoostersABManager.h"
#include "boosters/RVUIManager.h"
#include "dining/Customer.h"
#include "dining/CustomerManager.h"
#include "dining/TablePool.h"
#include "dining/TableVIP.h"
#include "economy/Coin.h"
#include "economy/CoinGroup.h"
#include "economy/Upgradable.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WalkerController.h"
#include "flow/CoinCount.h"
#include "flow/Level.h"
#include "flow/SaveKeys.h"
#include "items/Food.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "kitchen/Cooker.h"
#include "kitchen/Truck.h"
#include "pests/CheeseTrap.h"
#include "pests/CheeseTrapManager.h"
#include "pests/Mouse.h"
#include "player/MainPlayer.h"
#include "player/MainPlayerUpgradable2.h"
#include "player/Player.h"
#include "shop/RVCoinsUIManager.h"

namespace {

// The second restaurant (level number 1) is the first with VIP guests, mice and standing booster pads.
constexpr int SecondLevel = 1;

class VarietyScenario : public Scenario {
protected:
    // The second restaurant with the pads in `unlocked` bought, as a returning player's save holds them.
    Boot SecondRestaurant(const std::vector<std::string>& unlocked, std::map<std::string, int> more = {}) {
        Boot b;
        b.ints = {{SaveKeys::LevelNumber, SecondLevel}, {"hasPlayed", 1}};
        for (const std::string& pad : unlocked) b.ints[SaveKeys::LevelKey(SecondLevel, pad, "unlocked")] = 1;
        for (auto& [k, v] : more) b.ints[k] = v;
        return b;
    }
    engine::SceneObject* InLevel(const std::string& path) {
        Level* level = CurrentLevel();
        if (!level) return nullptr;
        engine::Transform* t = level->sceneObject().transform().Find(path);
        return t ? &t->sceneObject() : nullptr;
    }
    int Coins() const { return CoinCount::Instance ? CoinCount::Instance->GetCoins() : -1; }
    double Now() { return world().time().time; }
    Stack* CookStack() {
        MainPlayer* cook = Cook();
        return cook && cook->player ? cook->player->stack.Get() : nullptr;
    }
    float CookSpeed() {
        auto* walker = Cook()->sceneObject().GetComponentInChildren<engine::WalkerController>(true);
        return walker ? walker->GetMovementSpeed() : -1;
    }
    // A dish of `food`, made from its record's item template.
    StackItem* Dish(Food& food) {
        engine::SceneObject* original = food.prefab.Load(world());
        if (!original) return nullptr;
        engine::SceneObject* copy = world().Spawn(*original, engine::Vector3{0, -5, 0}, engine::Quaternion::identity());
        return copy->GetComponent<StackItem>();
    }
    static engine::Vector3 Floor(engine::Vector3 p) { return {p.x, 0, p.z}; }

    // Walks onto `pad` and takes its offer the way a player does the first time: the free button.
    void TakeFree(Booster& pad) {
        RVUIManager* offer = RVUIManager::Instance.Get();
        ASSERT_NE(offer, nullptr);
        ASSERT_TRUE(WalkTo(Floor(pad.transform().position()), 20, 0.4f)) << pad.boosterName;
        ASSERT_TRUE(RunUntil([&] { return offer->booster.Get() == &pad; }, 2)) << "no offer for " << pad.boosterName;
        Seconds(0.6f);  // slid in
        engine::SceneObject* group = offer->firstTimeGroup.Get();
        ASSERT_NE(group, nullptr);
        engine::Transform* button = group->transform().Find("FreeButton");
        ASSERT_NE(button, nullptr);
        engine::SceneObject* free = &button->sceneObject();
        ASSERT_TRUE(free->activeInHierarchy()) << pad.boosterName << " is not free the first time";
        ASSERT_TRUE(TapObject(*free));
        Frames(2);
    }
    // A copy of a pool template, laid on the floor beside the cook, as the booster manager places one.
    Booster* PoolPad(const char* path) {
        engine::SceneObject* original = world().LoadTemplate(path);
        if (!original) return nullptr;
        const engine::Vector3 at = Cook()->transform().position() + engine::Vector3{2.5f, 0, 0};
        return world().Spawn(*original, at, original->transform().rotation())->GetComponent<Booster>();
    }
    std::vector<Mouse*> Mice() { return All<Mouse>(); }
};

// ---------------------------------------------------------------- the VIP

TEST_F(VarietyScenario, AVipComesAtItsTimeEatsALargeOrderAndPaysOneCard) {
    Start(SecondRestaurant({"PizzaUnlock", "Table1Unlock", "Table2Unlock", "BurgerUnlock", "DrinkUnlock",
                            "UnloaderHire", "Table3Unlock", "VIPUnlock"}));
    const double start = Now();
    Frames(2);
    Level* level = CurrentLevel();
    ASSERT_NE(level, nullptr);
    auto* vip = dynamic_cast<TableVIP*>(level->vipTable.Get());
    ASSERT_NE(vip, nullptr) << "the second restaurant names no VIP bar";
    ASSERT_TRUE(vip->sceneObject().activeInHierarchy()) << "the bought VIP bar is not out";
    ASSERT_NE(InLevel("VIPArea"), nullptr);
    EXPECT_TRUE(InLevel("VIPArea")->activeSelf()) << "the VIP carpet is shown while VIP guests are on";
    CustomerManager* crowd = CustomerManager::Instance.Get();
    ASSERT_NE(crowd, nullptr);

    // The first VIP comes 15 to 16 s after the scene starts, not before.
    ASSERT_TRUE(RunUntil([&] { return crowd->vipCustomer.Get() != nullptr; }, 20)) << "no VIP came";
    const double came = Now() - start;
    EXPECT_GE(came, 15.0);
    EXPECT_LE(came, 16.2);
    Customer* guest = crowd->vipCustomer.Get();
    EXPECT_TRUE(std::none_of(crowd->customers.begin(), crowd->customers.end(),
                             [&](const auto& h) { return h.Get() == guest; }))
        << "the VIP never joins the waiting crowd";

    // The guest walks to the bar and orders 1.2 s after sitting down: 10 to 19 dishes.
    ASSERT_TRUE(RunUntil([&] { return vip->hasOrdered; }, 30)) << "the VIP never ordered";
    EXPECT_GE(vip->numFoodOrdered, 10);
    EXPECT_LE(vip->numFoodOrdered, 19);
    EXPECT_EQ(guest->state, Customer::State::AtTable);

    // Everything ordered, handed in at the bar's pool.
    const int dishes = vip->numFoodOrdered;
    TablePool* pool = vip->tablePool.Get();
    ASSERT_NE(pool, nullptr);
    const auto order = vip->GetOrders();
    for (const auto& [food, count] : order)
        for (int i = 0; i < count; ++i) ASSERT_TRUE(pool->AddItem(Dish(*food))) << food->sceneObject().name();

    const int cardsBefore = static_cast<int>(All<Coin>().size());
    ASSERT_TRUE(RunUntil([&] { return vip->hasPayed; }, 60)) << "the VIP never paid";
    Seconds(1.2f);  // the last dish's weight gain
    EXPECT_FLOAT_EQ(guest->endWeight, 100.0f) << "ten dishes or more make the VIP as heavy as can be";

    // One card worth the whole bill: dishes x 2.5 to 3, truncated; its pile offers the multiplier.
    std::vector<Coin*> cards;
    for (Coin* c : All<Coin>())
        if (c->table.Get() == static_cast<ITable*>(vip)) cards.push_back(c);
    ASSERT_EQ(cards.size(), 1u) << "the VIP pays one card, not a pile of coins";
    EXPECT_EQ(static_cast<int>(All<Coin>().size()), cardsBefore + 1);
    Coin* card = cards.front();
    EXPECT_GE(card->value, static_cast<int>(dishes * 2.5f));
    EXPECT_LE(card->value, dishes * 3);
    ASSERT_NE(card->coinGroup.Get(), nullptr);
    EXPECT_TRUE(card->coinGroup->rewardedMultiplier);
    EXPECT_FALSE(vip->IsOpen()) << "the bar waits for its card to be picked up";

    // Touching the card offers the multiplier; taking the coins as they are pays the card and reopens the bar.
    const int before = Coins();
    const int value = card->value;
    ASSERT_TRUE(WalkTo(Floor(card->transform().position()), 20, 0.5f));
    ASSERT_TRUE(RunUntil([] { return RVCoinsUIManager::Instance && RVCoinsUIManager::Instance->showing; }, 3))
        << "the card did not open the VIP offer";
    Seconds(0.6f);
    ASSERT_TRUE(TapObject(*Find("Offers/VIPCoins/CloseButton")));
    ASSERT_TRUE(RunUntil([&] { return Coins() == before + value; }, 5)) << Coins() << " vs " << before + value;
    EXPECT_TRUE(vip->IsOpen());
    // The next VIP is due 15 to 16 s after this one left.
    EXPECT_GT(crowd->nextVIPTime, static_cast<float>(Now()) + 10.0f);
}

// ---------------------------------------------------------------- mice and the cheese trap

TEST_F(VarietyScenario, AMouseRaidsACookerAndFleesFromTheCookAndATrapCatchesOne) {
    Start(SecondRestaurant({"PizzaUnlock"}));
    Frames(2);
    ASSERT_FALSE(Mice().empty()) << "the second restaurant has no mice";
    Cooker* oven = nullptr;
    for (const auto& h : CurrentLevel()->cookers)
        if (h && h->sceneObject().activeInHierarchy()) oven = h.Get();
    ASSERT_NE(oven, nullptr);
    // Six pizzas waiting on the dish tray.
    for (int i = 0; i < 6; ++i) {
        StackItem* pizza = Dish(*oven->GetFood());
        ASSERT_TRUE(oven->cookedStack->AddItem(pizza));
    }

    // A mouse comes out of its hole, runs to the oven's tray and eats one dish every 2.5 s.
    Mouse* raider = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (Mouse* m : Mice())
            if (m->mouseStat == Mouse::MouseStat::Eating) raider = m;
        return raider != nullptr;
    }, 60)) << "no mouse came for the dishes";
    EXPECT_EQ(raider->targetCooker.Get(), oven);
    EXPECT_FALSE(raider->IsHidden());
    const int onTray = oven->cookedStack->Count();
    Seconds(5.2f);
    EXPECT_LT(oven->cookedStack->Count(), onTray) << "the mouse ate nothing";

    // The cook chases it off: 3 coins, and it runs home.
    const int before = Coins();
    ASSERT_TRUE(WalkTo(Floor(raider->transform().position()), 10, 0.3f) ||
                raider->mouseStat == Mouse::MouseStat::RunningBack);
    ASSERT_TRUE(RunUntil([&] { return raider->mouseStat == Mouse::MouseStat::RunningBack; }, 3))
        << "touching the eating mouse did not chase it off";
    EXPECT_GE(Coins(), before + Mouse::CoinReward);
    EXPECT_EQ((Coins() - before) % Mouse::CoinReward, 0) << "every mouse chased off pays 3";
    EXPECT_TRUE(FindText("+3金币").has_value());
    ASSERT_TRUE(RunUntil([&] { return raider->mouseStat == Mouse::MouseStat::Hiding; }, 20)) << "it never got home";

    // The cheese-trap pad behind the cookers: the trap goes out between them and every mouse comes to it.
    CheeseTrapManager* traps = CheeseTrapManager::Instance.Get();
    ASSERT_NE(traps, nullptr);
    Booster* cheese = nullptr;
    for (Booster* b : All<Booster>())
        if (b->boosterName == "Cheese") cheese = b;
    ASSERT_NE(cheese, nullptr) << "no cheese-trap pad";
    TakeFree(*cheese);
    ASSERT_TRUE(traps->cheeseTrapAvailable);
    ASSERT_TRUE(RunUntil([&] {
        for (Mouse* m : Mice())
            if (m->mouseStat == Mouse::MouseStat::Trapped && m->HasArrived() && m->cheeseFX->activeSelf()) return true;
        return false;
    }, 30)) << "no mouse was caught";
    Mouse* caught = nullptr;
    for (Mouse* m : Mice())
        if (m->mouseStat == Mouse::MouseStat::Trapped) caught = m;
    EXPECT_LT(engine::Vector3::Distance(Floor(caught->transform().position()), Floor(traps->TrapPosition())), 3.5f)
        << "caught away from the trap";
    // Caught mice stay put while the trap is out, even with dishes on the tray.
    Seconds(10);
    EXPECT_EQ(caught->mouseStat, Mouse::MouseStat::Trapped);

    // 120 s after it was set the trap goes, the caught mouse runs home and a fresh pad is out.
    ASSERT_TRUE(RunUntil([&] { return !traps->cheeseTrapAvailable; }, 120));
    Frames(2);
    EXPECT_NE(caught->mouseStat, Mouse::MouseStat::Trapped);
    bool padBack = false;
    for (Booster* b : All<Booster>())
        if (b->boosterName == "Cheese") padBack = true;
    EXPECT_TRUE(padBack) << "no cheese pad after the trap";
}

TEST_F(VarietyScenario, ARestartWhileTheTrapIsOutLeavesNoTrap) {
    Start(SecondRestaurant({"PizzaUnlock"}));
    Frames(2);
    Booster* cheese = nullptr;
    for (Booster* b : All<Booster>())
        if (b->boosterName == "Cheese") cheese = b;
    ASSERT_NE(cheese, nullptr);
    TakeFree(*cheese);
    ASSERT_TRUE(CheeseTrapManager::Instance->cheeseTrapAvailable);
    Seconds(3);
    Restart();
    Frames(3);
    ASSERT_NE(CheeseTrapManager::Instance.Get(), nullptr);
    EXPECT_FALSE(CheeseTrapManager::Instance->cheeseTrapAvailable);
    EXPECT_TRUE(All<CheeseTrap>().empty()) << "a trap object came back";
    for (Mouse* m : Mice()) EXPECT_EQ(m->mouseStat, Mouse::MouseStat::Hiding);
    int pads = 0;
    for (Booster* b : All<Booster>())
        if (b->boosterName == "Cheese") ++pads;
    EXPECT_EQ(pads, 1) << "the level starts with its one cheese pad again";
}

// ---------------------------------------------------------------- every booster kind

// One kind: how to get its pad, what the game looks like while its effect runs, how long it runs.
struct BoosterCase {
    const char* name;
    // A pool template laid beside the cook, or a pad standing in the level (by path below the level).
    const char* poolTemplate;
    const char* standingPad;
    float duration;
};

const BoosterCase kTimed[] = {
    {"2x Earnings", "Boosters/DoubleEarnings", nullptr, 60},
    {"Roller Skates", "Boosters/RollerSkates", nullptr, 60},
    {"Magnet", nullptr, "MagnetPad", 120},
    {"Infinite Stack", nullptr, "InfiniteStackPad", 120},
};

// The state a timed booster changes, read before, during and after it.
struct CookState {
    int multiplier;
    float speed;
    bool skates;
    bool magnet;
    int carry;
    bool operator==(const CookState&) const = default;
};

class TimedBoosterScenario : public VarietyScenario {
protected:
    CookState Read() {
        MainPlayer* cook = Cook();
        return {cook->coinMultiplier, CookSpeed(), cook->rollerSkatesActive, cook->magnetActive,
                CookStack() ? CookStack()->maxNumItems : -1};
    }
    Booster* PadFor(const BoosterCase& c) {
        if (c.poolTemplate) return PoolPad(c.poolTemplate);
        engine::SceneObject* o = InLevel(c.standingPad);
        return o ? o->GetComponent<Booster>() : nullptr;
    }
    // What the effect must show while it runs, given the state before it.
    static void ExpectRunning(const BoosterCase& c, const CookState& before, const CookState& now) {
        const std::string n = c.name;
        if (n == "2x Earnings") {
            EXPECT_EQ(now.multiplier, 2);
        }
        if (n == "Roller Skates") {
            EXPECT_TRUE(now.skates);
            EXPECT_GE(now.speed, before.speed);
            EXPECT_GT(now.speed, 7.0f);
        }
        if (n == "Magnet") {
            EXPECT_TRUE(now.magnet);
        }
        if (n == "Infinite Stack") {
            EXPECT_EQ(now.carry, 1000);
        }
    }
};

// A cook upgraded to level 3 (speed 8, on his own skates) meets each timed kind: the effect starts when taken, runs
// its time, and ends exactly where he was before it. Then the same kind again, with a restart in the middle.
TEST_F(TimedBoosterScenario, EachTimedBoosterEndsWhereTheCookWasAndARestartDuringItLeavesNothing) {
    // The cook's pad keeps its level across restaurants, under its own name.
    const std::map<std::string, int> upgradedCook = {{std::string(MainPlayerUpgradable2::Prefix) + "currIdx", 2}};
    for (const BoosterCase& c : kTimed) {
        SCOPED_TRACE(c.name);
        Boot boot = SecondRestaurant({"PizzaUnlock"}, upgradedCook);
        if (game) Restart(boot);
        else Start(boot);
        Frames(3);
        const CookState before = Read();
        ASSERT_TRUE(before.skates) << "an upgraded cook wears his own skates";
        Booster* pad = PadFor(c);
        ASSERT_NE(pad, nullptr);
        ASSERT_EQ(pad->boosterName, c.name);
        const engine::Handle<Booster> padHandle(pad);
        TakeFree(*pad);
        const CookState during = Read();
        ExpectRunning(c, before, during);
        // Its countdown row reads the name the offer showed.
        EXPECT_TRUE(FindText(pad->boosterCNName).has_value()) << "no countdown row titled " << pad->boosterCNName;
        if (c.standingPad) {
            Frames(20);
            EXPECT_FALSE(InLevel(c.standingPad)->activeSelf()) << "a standing pad is away while its effect runs";
        }

        Seconds(c.duration - 3);
        ExpectRunning(c, before, Read());
        Seconds(4);
        EXPECT_EQ(Read(), before) << "the cook is not back where he was before the booster";
        EXPECT_FLOAT_EQ(Read().speed, before.speed) << "speed after " << c.name;
        EXPECT_EQ(Read().skates, before.skates);
        if (c.standingPad) {
            EXPECT_TRUE(InLevel(c.standingPad)->activeSelf()) << "the standing pad did not come back";
        }

        // Again, free once more, and quit in the middle of the effect.
        Boot freeAgain = boot;
        freeAgain.ints["hasUsedBooster-" + std::string(c.name)] = 0;
        Restart(freeAgain);
        Frames(3);
        Booster* again = PadFor(c);
        ASSERT_NE(again, nullptr);
        TakeFree(*again);
        ExpectRunning(c, before, Read());
        Seconds(5);
        Restart(boot);
        Frames(3);
        EXPECT_EQ(Read(), before) << "a restart during " << c.name << " kept some of its effect";
        if (c.standingPad) {
            EXPECT_TRUE(InLevel(c.standingPad)->activeSelf());
        }
    }
}

// A pile loaded while the stack was infinite stays in the cook's hands when the period ends: nothing he carried
// vanishes, but he takes nothing more (no pickup, no swap) until deliveries bring him below his own capacity, and
// from then on only up to it.
TEST_F(TimedBoosterScenario, AfterTheInfiniteStackTheCookKeepsHisPileAndTakesNothingUntilItIsBelowHisCapacity) {
    Start(SecondRestaurant({"PizzaUnlock"}));
    Frames(3);
    Stack* hands = CookStack();
    ASSERT_NE(hands, nullptr);
    const int capacity = hands->maxNumItems;
    const engine::Vector3 spawn = Floor(Cook()->transform().position());
    // The pizza truck's drop-off and the pizza cooker's tray.
    Truck* truck = nullptr;
    for (Truck* t : All<Truck>())
        if (t->sceneObject().activeInHierarchy() && t->unloadedRawStack) truck = t;
    ASSERT_NE(truck, nullptr);
    Cooker* cooker = nullptr;
    for (Cooker* c : All<Cooker>())
        if (c->sceneObject().activeInHierarchy() && c->rawStack) cooker = c;
    ASSERT_NE(cooker, nullptr);
    auto zone = [](Stack& s) {
        engine::SceneObject& pool = s.transform().parent()->sceneObject();
        auto* box = pool.GetComponent<engine::Collider>();
        return Floor(pool.transform().TransformPoint(box ? box->center : engine::Vector3{}));
    };
    const engine::Vector3 drop = zone(*truck->unloadedRawStack);
    const engine::Vector3 tray = zone(*cooker->rawStack);

    Booster* pad = InLevel("InfiniteStackPad")->GetComponent<Booster>();
    TakeFree(*pad);
    ASSERT_EQ(hands->maxNumItems, NewBoostersABManager::InfiniteCapacity);
    PlaceCook(drop);
    ASSERT_TRUE(RunUntil([&] { return hands->Count() >= capacity + 4; }, 90)) << "only " << hands->Count();
    PlaceCook(spawn);
    Frames(3);
    const int pile = hands->Count();
    NewBoostersABManager* boosters = NewBoostersABManager::Instance.Get();
    ASSERT_NE(boosters, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !boosters->infiniteStackEnabled; }, 200));
    Frames(3);
    EXPECT_EQ(hands->maxNumItems, capacity) << "the cook's own capacity is back";
    EXPECT_EQ(hands->Count(), pile) << "nothing he carried vanished when the period ended";
    const int pileItems = static_cast<int>(Cook()->sceneObject().GetComponentsInChildren<StackItem>(true).size());
    EXPECT_EQ(pileItems, pile) << "every carried item is still on the cook";

    // Over his capacity at the drop-off: nothing comes on, nothing is swapped.
    PlaceCook(drop);
    Seconds(2);
    EXPECT_EQ(hands->Count(), pile) << "picked up beyond his capacity";
    // Unloading into the tray brings him down; only then does the drop-off give again, and only up to his capacity.
    PlaceCook(tray);
    ASSERT_TRUE(RunUntil([&] { return hands->Count() < capacity; }, 60)) << "the tray took too little";
    PlaceCook(spawn);
    Frames(3);
    PlaceCook(drop);
    ASSERT_TRUE(RunUntil([&] { return hands->Count() == capacity; }, 30));
    Seconds(2);
    EXPECT_EQ(hands->Count(), capacity);
}

// Quitting during the period: the cook and every cooker start again with the capacities from before it, and the
// next period enlarges them again.
TEST_F(TimedBoosterScenario, ARestartDuringTheInfiniteStackGivesBackTheCapacitiesFromBeforeIt) {
    const Boot boot = SecondRestaurant({"PizzaUnlock", "Table1Unlock", "Table2Unlock", "BurgerUnlock"});
    Start(boot);
    Frames(3);
    auto capacities = [&] {
        std::vector<int> all{CookStack() ? CookStack()->maxNumItems : -1};
        for (Cooker* c : All<Cooker>())
            if (c->sceneObject().activeInHierarchy())
                all.insert(all.end(), {c->rawStack->maxNumItems, c->cookedStack->maxNumItems});
        return all;
    };
    const std::vector<int> before = capacities();
    ASSERT_GE(before.size(), 5u) << "two cookers are open";
    TakeFree(*InLevel("InfiniteStackPad")->GetComponent<Booster>());
    for (int c : capacities()) EXPECT_EQ(c, NewBoostersABManager::InfiniteCapacity);
    Seconds(5);
    Restart(boot);
    Frames(3);
    EXPECT_EQ(capacities(), before);
    ASSERT_NE(NewBoostersABManager::Instance.Get(), nullptr);
    EXPECT_FALSE(NewBoostersABManager::Instance->infiniteStackEnabled);

    Boot freeAgain = boot;
    freeAgain.ints["hasUsedBooster-Infinite Stack"] = 0;
    Restart(freeAgain);
    Frames(3);
    TakeFree(*InLevel("InfiniteStackPad")->GetComponent<Booster>());
    for (int c : capacities()) EXPECT_EQ(c, NewBoostersABManager::InfiniteCapacity);
}

TEST_F(VarietyScenario, TheMoneyBagPaysFiftyOneSecondLaterAndNothingAfterARestartBeforeThen) {
    Start(SecondRestaurant({"PizzaUnlock"}));
    Frames(3);
    Booster* bag = PoolPad("Boosters/FreeCoins");
    ASSERT_NE(bag, nullptr);
    const int before = Coins();
    TakeFree(*bag);
    Seconds(0.5f);
    EXPECT_EQ(Coins(), before) << "the bag pays after a second";
    Seconds(1);
    EXPECT_EQ(Coins(), before + 50) << "the shower's 30 coins are for show; the bag pays 50 once";
    Seconds(3);
    EXPECT_EQ(Coins(), before + 50);

    // Taken again (by video now) and quit before its second: the wallet is as it was.
    const int kept = Coins();
    Booster* second = PoolPad("Boosters/FreeCoins");
    RVUIManager* offer = RVUIManager::Instance.Get();
    ASSERT_TRUE(WalkTo(Floor(second->transform().position()), 20, 0.4f));
    ASSERT_TRUE(RunUntil([&] { return offer->booster.Get() == second; }, 2));
    Seconds(0.6f);
    ASSERT_NE(offer->firstTimeGroup.Get(), nullptr);
    EXPECT_FALSE(offer->firstTimeGroup->activeInHierarchy()) << "only the first use is free";
    second->GiveBooster();
    Frames(10);
    Restart();
    Seconds(2);
    EXPECT_EQ(Coins(), kept);
}

TEST_F(VarietyScenario, TheFreeUpgradeRaisesOneStationByOneLevel) {
    Start(SecondRestaurant({"PizzaUnlock"}));
    Frames(3);
    auto levels = [&] {
        int sum = 0;
        for (Upgradable* u : All<Upgradable>()) sum += u->currIdx;
        return sum;
    };
    const int before = levels();
    Booster* pad = PoolPad("Boosters/FreeUpgrade");
    ASSERT_NE(pad, nullptr) << "the free-upgrade pad found nothing to upgrade";
    TakeFree(*pad);
    Seconds(1);
    EXPECT_EQ(levels(), before + 1);
}

}  // namespace
