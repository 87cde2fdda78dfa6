// Tables: the order draw, the pool's acceptance, feeding and payment, the tip rule, combos, reopening and the VIP.
#include <set>

#include "economy/TipsUpgradable.h"
#include "tests/dining/DiningFixture.h"

namespace {

// These tests drive a dining table through one service cycle: guests are seated, an order is drawn
// into a map of dish counts, the pool counts that map down as food arrives, and payment spawns
// coins whose collection reopens the table. Build makes a fresh level with one table, and Seat
// then puts guests at it without the walk. Random numbers are scripted, so values must be pushed
// before the call that draws them and in the order it draws them. Tests that skip Order set the
// order map, the counters or the elapsed time by hand and call the later step directly.
class TableTest : public DiningTest {
protected:
    // One active table; cookers for `foods`, drink machines for `drinks`.
    Table* Build(std::vector<std::string> foods, std::vector<std::string> drinks) {
        BeginLevel();
        for (const auto& f : foods) AddCooker(f);
        for (const auto& d : drinks) AddDrinkMachine(d);
        Table* t = AddTable("Table0");
        level->tables.emplace_back(t);
        FinishLevel();
        Frames(1);
        return t;
    }
    // Seats `n` guests without walking, so only the order draw is scripted.
    void Seat(Table& t, int n) {
        // Replaces the guests instead of adding to them, so a test can seat a new party at the
        // same table. Orders and the ordered and paid flags are left as they were.
        t.customers.clear();
        for (int i = 0; i < n; ++i) t.customers.emplace_back(StillGuest("Guest" + std::to_string(i)));
        t.SetIsOpen(false);
    }
    // Counts kinds, not portions: four burgers and no fries give 1. An entry counted down to zero
    // is skipped although it is still in the map.
    size_t Distinct(const Table& t, bool drinksOnly) {
        size_t n = 0;
        for (const auto& [food, count] : *t.orders) {
            const bool drink = food->foodType == FoodType::Slushie || food->foodType == FoodType::CoffeeCup;
            if (drink == drinksOnly && count > 0) ++n;
        }
        return n;
    }
};

TEST_F(TableTest, WithoutDrinksAnOrderHoldsAtMostThreeDishes) {
    Table* t = Build({"Burger", "Fries", "Pizza", "Hotdog"}, {});
    level->maxOrderPerCustomerList = {7};
    Seat(*t, 1);
    random->PushInt(7);  // dishes per guest: Range(2, 8)
    // Three new dishes, then only picks among those already drawn (indexes 0..2), never the fourth.
    for (int v : {0, 1, 2, 2, 1, 0, 0}) random->PushInt(v);
    t->Order();
    EXPECT_TRUE(t->hasOrdered);
    EXPECT_EQ(t->numFoodOrdered, 7);
    EXPECT_EQ(Total(*t->orders), 7);
    // The size check is stricter than the counts below: a dish that was not drawn has no entry at
    // all, not even one with zero.
    EXPECT_EQ(t->orders->size(), 3u);
    EXPECT_EQ(CountOf(*t, "Burger"), 3);
    EXPECT_EQ(CountOf(*t, "Fries"), 2);
    EXPECT_EQ(CountOf(*t, "Pizza"), 2);
    EXPECT_EQ(CountOf(*t, "Hotdog"), 0);
    EXPECT_TRUE(t->uiRoot->activeSelf());
    // Both hold the same map, so a dish accepted by the pool lowers the table's count without any
    // copying back.
    EXPECT_EQ(t->tablePool->orders.get(), t->orders.get()) << "the pool counts down the table's own map";
}

TEST_F(TableTest, WithDrinksTwoDishesAndOneDrinkForEveryone) {
    Table* t = Build({"Burger", "Fries", "Pizza"}, {"Slushie", "CoffeeCup"});
    Seat(*t, 2);
    random->PushInt(2);  // 2 guests x 2 dishes
    // Four picks, one per dish: indexes 0, 1, 0, 1 give two burgers and two fries, which are the
    // two kinds expected below.
    for (int v : {0, 1, 0, 1}) random->PushInt(v);
    random->PushInt(1);  // d0 = CoffeeCup
    random->PushFloat(1.2f);  // rounds to 1: two drinks
    random->PushFloat(0.9f);  // rounds to 1: two more
    t->Order();
    EXPECT_EQ(t->numFoodOrdered, 4) << "drinks are not counted as dishes";
    EXPECT_EQ(Distinct(*t, false), 2u);
    // Each guest's float is rounded and multiplied by the two drink options: 1 x 2 plus 1 x 2
    // makes 4. The pre-drawn index 1 then decides the kind for all of them, so no further picks
    // are pushed.
    EXPECT_EQ(CountOf(*t, "CoffeeCup"), 4) << "with two different dishes every drink is the pre-drawn one";
    EXPECT_EQ(CountOf(*t, "Slushie"), 0);
}

TEST_F(TableTest, OneDishKindDrawsEachDrinkAfresh) {
    Table* t = Build({"Burger", "Fries"}, {"Slushie", "CoffeeCup"});
    Seat(*t, 2);
    random->PushInt(2);
    for (int v : {0, 0, 0, 0}) random->PushInt(v);
    // This value must be pushed even though it has no effect. The order draws it before the
    // drinks' own picks, so without it the 0 below would be taken here and the picks would shift
    // by one.
    random->PushInt(0);        // d0, unused
    random->PushFloat(0.2f);   // 0 drinks
    random->PushFloat(1.49f);  // 1 x two drink options
    // Two picks for the second guest's two drinks: index 0 is a Slushie and index 1 a CoffeeCup.
    // The first guest's 0.2 rounds to none, so nothing is drawn for that guest.
    random->PushInt(0);
    random->PushInt(1);
    t->Order();
    EXPECT_EQ(CountOf(*t, "Burger"), 4);
    EXPECT_EQ(CountOf(*t, "Slushie"), 1);
    EXPECT_EQ(CountOf(*t, "CoffeeCup"), 1);
}

TEST_F(TableTest, DrinkCountsAreZeroTwoOrFourForTwoGuests) {
    struct Case {
        float a, b;
        int drinks;
    };
    // The second case pins the rounding of a half: 0.5 goes to 0, while 0.51 goes to 1 and so
    // gives 1 x 2 = 2 drinks. In the last case 1.49 and 1.0 both round to 1, giving 2 + 2 = 4.
    for (Case c : {Case{0.0f, 0.49f, 0}, Case{0.5f, 0.3f, 0}, Case{0.51f, 0.0f, 2}, Case{1.49f, 1.0f, 4}}) {
        Table* t = Build({"Burger"}, {"Slushie", "CoffeeCup"});
        Seat(*t, 2);
        random->PushInt(2);
        // Four dish picks for 2 guests x 2 dishes, then the pre-drawn drink. Later drink picks are
        // not scripted, which is why the check adds both kinds together.
        for (int v : {0, 0, 0, 0, 0}) random->PushInt(v);
        random->PushFloat(c.a);
        random->PushFloat(c.b);
        t->Order();
        EXPECT_EQ(CountOf(*t, "Slushie") + CountOf(*t, "CoffeeCup"), c.drinks) << c.a << ", " << c.b;
        // Each case builds its own level, so this one has to go before the next Build.
        world->DestroyImmediate(levelObj);
    }
}

TEST_F(TableTest, FirstTableOverrideThenRandomAgain) {
    Table* t = Build({"Burger"}, {});
    level->overrideFirstTable = true;
    level->firstTableNumOrder = 1;
    Seat(*t, 2);
    t->Order();
    EXPECT_EQ(t->numFoodOrdered, 2) << "the first order is customers x firstTableNumOrder, with no draw";
    EXPECT_EQ(CountOf(*t, "Burger"), 2);
    // Pushed after the first order, so it can serve the second alone: 2 guests x 3 dishes = 6. The
    // result also shows that numFoodOrdered is replaced, since adding up would give 8.
    random->PushInt(3);
    t->Order();
    EXPECT_EQ(t->numFoodOrdered, 6) << "the second order of the same table is drawn";
}

TEST_F(TableTest, OrderWithoutAnyDishOptionIsRefused) {
    Table* t = Build({}, {});
    Seat(*t, 1);
    engine::Log::Capture capture;
    t->Order();
    // A refused order must not raise the flag, or the table would count as having ordered with an
    // empty map.
    EXPECT_FALSE(t->hasOrdered);
    EXPECT_TRUE(t->orders->empty());
}

TEST_F(TableTest, PoolTakesOnlyWhatTheOrderStillWants) {
    Table* t = Build({"Burger", "Fries"}, {});
    Seat(*t, 1);
    // Fries are listed with zero left and Pizza is not listed at all. The pool has to refuse both,
    // so the two cases are tried separately below.
    t->UpdateOrder({{FoodRecord("Burger"), 1}, {FoodRecord("Fries"), 0}});
    TablePool* pool = t->tablePool.Get();
    // The order was set by hand, so the pool is given the table's map here. Setup comes after
    // UpdateOrder so that the pool works on the order just written.
    pool->Setup(t->orders);

    StackItem* fries = SpawnItem("Fries");
    EXPECT_FALSE(pool->CanAddItem(fries));
    EXPECT_FALSE(pool->AddItem(fries));
    StackItem* pizza = SpawnItem("Pizza");
    EXPECT_FALSE(pool->AddItem(pizza)) << "not ordered at all";

    StackItem* burger = SpawnItem("Burger");
    EXPECT_TRUE(pool->CanAddItem(burger));
    EXPECT_TRUE(pool->AddItem(burger));
    // Accepting an item does two things at once: the shared count drops from 1 to 0 and the item
    // lands on the table's stack.
    EXPECT_EQ(CountOf(*t, "Burger"), 0);
    EXPECT_EQ(t->stack->Count(), 1);
    EXPECT_FALSE(t->orderUIRows[0]->activeSelf()) << "a row whose dish is complete is hidden";

    StackItem* second = SpawnItem("Burger");
    EXPECT_FALSE(pool->AddItem(second)) << "the order is filled";
    // The refused burger leaves the count at zero and does not push it to -1.
    EXPECT_EQ(CountOf(*t, "Burger"), 0);
}

TEST_F(TableTest, PoolRefusalOfAFullStackLeavesTheOrder) {
    Table* t = Build({"Burger"}, {});
    // A capacity of zero makes the stack refuse every item, which separates the question of
    // whether a dish is wanted from whether it fits.
    t->stack->maxNumItems = 0;
    t->UpdateOrder({{FoodRecord("Burger"), 2}});
    t->tablePool->Setup(t->orders);
    EXPECT_TRUE(t->tablePool->CanAddItem(SpawnItem("Burger"))) << "room is not this check's concern";
    EXPECT_FALSE(t->tablePool->AddItem(SpawnItem("Burger")));
    // The count may drop only for an item that really reached the stack. Otherwise the order would
    // count as filled by food that was never delivered.
    EXPECT_EQ(CountOf(*t, "Burger"), 2);
}

TEST_F(TableTest, RowsShowCountsSortedByNameDescending) {
    Table* t = Build({"Burger", "Fries", "Pizza"}, {});
    t->UpdateOrder({{FoodRecord("Burger"), 2}, {FoodRecord("Pizza"), 1}});
    std::vector<std::string> names = {FoodRecord("Burger")->sceneObject().name(),
                                      FoodRecord("Pizza")->sceneObject().name()};
    // The expected order is worked out from the records' scene object names, as those are what the
    // rows are sorted by. If Pizza's name is the greater, row 0 shows its 1 and row 1 shows
    // Burger's 2; otherwise the two are swapped.
    const bool pizzaFirst = names[1] > names[0];
    EXPECT_EQ(t->countTexts[0]->text, pizzaFirst ? "1" : "2");
    EXPECT_EQ(t->countTexts[1]->text, pizzaFirst ? "2" : "1");
    EXPECT_TRUE(t->orderUIRows[1]->activeSelf());
    // Two dishes fill two rows, and the rows beyond them must be switched off.
    EXPECT_FALSE(t->orderUIRows[2]->activeSelf());
    EXPECT_FALSE(t->orderUIRows[3]->activeSelf());
}

// Guests seated through AddCustomers; with no navigation they sit at once and the first makes the table order.
TEST_F(TableTest, PaysOnlyOnceEveryGuestHasEaten) {
    Table* t = Build({"Burger"}, {});
    AddMainPlayer();
    Customer* a = StillGuest("A");
    Customer* b = StillGuest("B");
    Frames(1);
    random->PushInt(2);  // 2 guests x 2
    engine::Log::Capture capture;
    t->AddCustomers({a, b});
    ASSERT_TRUE(t->hasOrdered);
    EXPECT_FALSE(t->IsOpen());
    EXPECT_EQ(CountOf(*t, "Burger"), 4);

    // Three of the four burgers: enough for both guests to start eating, but one short of the
    // whole order.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(t->tablePool->AddItem(SpawnItem("Burger")));
    Frames(1);
    EXPECT_EQ(a->state, Customer::State::Eating);
    EXPECT_EQ(b->state, Customer::State::Eating);
    // Long enough for a guest to finish a dish, so it is the missing fourth burger that holds the
    // payment back here, not the eating.
    Seconds(3.1f);
    EXPECT_FALSE(t->hasPayed) << "one dish is still missing";
    ASSERT_TRUE(t->tablePool->AddItem(SpawnItem("Burger")));
    // The order is now filled but the last dish has not been eaten. The display depends on the
    // first condition alone, while payment needs both.
    Frames(2);
    EXPECT_FALSE(t->hasPayed) << "a guest is still eating";
    EXPECT_FALSE(t->uiRoot->activeSelf()) << "the display goes once the order is complete";
    Seconds(3.1f);
    EXPECT_TRUE(t->hasPayed);
    EXPECT_EQ(a->state, Customer::State::Leaving);
    // Payment releases the guests and empties the order at once, but the table stays tied to its
    // coins until they are collected.
    EXPECT_TRUE(t->customers.empty());
    EXPECT_TRUE(t->orders->empty());
    EXPECT_GT(t->coinsSpawned, 0);
    // An ordinary table spawns one Coin per unit of payment, so the number of objects must equal
    // the counter that later decides on reopening.
    EXPECT_EQ(static_cast<int>(world->FindAll<Coin>().size()), t->coinsSpawned);
    Seconds(6.1f);
    EXPECT_EQ(world->FindObject("A"), nullptr) << "guests are gone six seconds after leaving";
}

// One row of the tip table. The service time picks the band: below 40 s is fast and raises the
// combo, from 40 s up to but not including 100 s earns a small tip, and from 100 s there is none.
// Both slower bands reset the combo to 0.
struct TipCase {
    float elapsed;
    int comboBefore;
    int tipsLevel;
    int multiplier;
    // The tip as paid, after truncation and with the multiplier already in it, which is why the
    // check multiplies only the base by the multiplier.
    int tip;
    int comboAfter;
};

class TipTest : public TableTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TipTest, TipByServiceTime) {
    const TipCase c = GetParam();
    Table* t = Build({"Burger", "Fries", "Pizza"}, {});
    MainPlayer* player = AddMainPlayer();
    player->combo = c.comboBefore;
    player->coinMultiplier = c.multiplier;
    engine::SceneObject* pad = world->CreateObject("TipsPad");
    // Each level adds a fifth to the tip, so level 2 multiplies it by 1.4 and level 5 by 2.
    pad->AddComponent<TipsUpgradable>()->currIdx = c.tipsLevel;
    level->tipsUpgradable = pad;
    Seat(*t, 1);
    t->hasOrdered = true;
    // All counts are zero because the dishes have been served, yet the three entries still count
    // as three different dishes in the tip.
    t->UpdateOrder({{FoodRecord("Burger"), 0}, {FoodRecord("Fries"), 0}, {FoodRecord("Pizza"), 0}});
    t->numFoodOrdered = 4;
    t->elapsedTime = c.elapsed;
    random->PushFloat(2.5f);  // base = trunc(4 x 2.5) = 10
    t->Pay();
    // For the row with multiplier 2 this is 8 + 10 x 2 = 28 coins. In the first row combo 1 rises
    // to 2 before the tip is worked out: 2 x 0.5 + 3 = 4, plus a base of 10, makes 14.
    EXPECT_EQ(t->coinsSpawned, c.tip + 10 * c.multiplier);
    EXPECT_EQ(player->combo, c.comboAfter);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, TipTest,
                         ::testing::Values(TipCase{39.9f, 1, 0, 1, 4, 2},  // combo 2: 2 x 0.5 + 3 dishes
                                           TipCase{0.0f, 0, 0, 1, 3, 1},   // 0.5 + 3 = 3.5
                                           TipCase{40.0f, 3, 0, 1, 1, 0},  // 0.75, at least 1
                                           TipCase{99.9f, 1, 0, 1, 1, 0},
                                           TipCase{100.0f, 2, 0, 1, 0, 0},  // no tip at all
                                           TipCase{20.0f, 1, 2, 1, 5, 2},   // 4 x 1.4 = 5.6
                                           TipCase{20.0f, 1, 1, 1, 4, 2},   // 4 x 1.2 = 4.8
                                           TipCase{20.0f, 1, 5, 1, 8, 2},   // 4 x 2
                                           TipCase{20.0f, 1, 0, 2, 8, 2}));  // the multiplier doubles tip and base

TEST_F(TableTest, FastServicesBuildACombo) {
    Table* t = Build({"Burger"}, {});
    MainPlayer* player = AddMainPlayer();
    std::vector<int> tips;
    // The fourth service, at 50 s, falls in the middle band: it pays the minimum of 1 and resets
    // the combo. Without that reset the fifth would pay 4 x 0.5 + 1 = 3 instead of 1.
    for (float elapsed : {10.0f, 10.0f, 10.0f, 50.0f, 10.0f}) {
        Seat(*t, 1);
        t->hasOrdered = true;
        t->UpdateOrder({{FoodRecord("Burger"), 0}});
        // With no dishes to pay for, the base is zero whatever factor is drawn, so coinsSpawned is
        // the tip alone.
        t->numFoodOrdered = 0;
        t->elapsedTime = elapsed;
        t->Pay();
        // Read before ClearTable makes the table ready for the next round.
        tips.push_back(t->coinsSpawned);
        t->ClearTable();
    }
    // combo 1, 2, 3 (0.5 + 1, 1 + 1, 1.5 + 1), reset, then 1 again
    EXPECT_EQ(tips, (std::vector<int>{1, 2, 2, 1, 1}));
    EXPECT_EQ(player->combo, 1);
}

TEST_F(TableTest, ReopensWithTheLastCoinOfThePile) {
    Table* t = Build({"Burger"}, {});
    Seat(*t, 1);
    t->hasOrdered = true;
    t->hasPayed = true;
    t->coinsSpawned = 12;
    // Eleven of twelve coins leave the table closed. The twelfth report opens it and clears both
    // flags, so the next party can order and pay again.
    for (int i = 0; i < 11; ++i) t->ReportCoinCollected();
    EXPECT_FALSE(t->IsOpen());
    t->ReportCoinCollected();
    EXPECT_TRUE(t->IsOpen());
    EXPECT_FALSE(t->hasOrdered);
    EXPECT_FALSE(t->hasPayed);
}

TEST_F(TableTest, PaymentPileJoinsTheMagnetListAndCoinsPointBack) {
    Table* t = Build({"Burger"}, {});
    AddMainPlayer();
    Seat(*t, 1);
    t->hasOrdered = true;
    t->UpdateOrder({{FoodRecord("Burger"), 0}});
    t->numFoodOrdered = 2;
    // Past 100 s there is no tip, so the pile is exactly the base: trunc(2 x 3.0) = 6 coins.
    t->elapsedTime = 200;
    random->PushFloat(3.0f);
    t->Pay();
    ASSERT_EQ(t->coinsSpawned, 6);
    std::vector<Coin*> coins = world->FindAll<Coin>();
    ASSERT_EQ(coins.size(), 6u);
    CoinGroup* group = coins[0]->coinGroup.Get();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->sceneObject().name(), "CoinGroup");
    EXPECT_TRUE(group->destroyAfterCollect);
    EXPECT_FALSE(group->rewardedMultiplier);
    EXPECT_EQ(group->coins.size(), 6u);
    bool listed = false;
    // The list is shared by all piles, so the test searches for its own group and does not rely on
    // the list's size or order.
    for (const auto& h : CoinGroup::AllCoinGroups) listed = listed || h.Get() == group;
    EXPECT_TRUE(listed);
    // Through this pointer a coin tells its payer that it was picked up, and the table needs those
    // reports to reopen.
    for (Coin* c : coins) EXPECT_EQ(c->table.Get(), static_cast<ITable*>(t));
}

TEST_F(TableTest, MissingCoinTemplateReopensTheTable) {
    Table* t = Build({"Burger"}, {});
    // An empty path means no coins can be created. No coin could then report back, so the table
    // has to open by itself instead of waiting for a pickup.
    t->coinPrefab.path.clear();
    Seat(*t, 1);
    t->hasOrdered = true;
    t->numFoodOrdered = 2;
    engine::Log::Capture capture;
    t->Pay();
    EXPECT_TRUE(t->IsOpen()) << "nothing could ever be picked up";
}

class VipTableTest : public DiningTest {
protected:
    // Sets up a level whose table is registered as its VIP table, not in the ordinary table list.
    // The card template is registered under the same path the table is given; its value of 1 is a
    // placeholder that payment overwrites.
    TableVIP* Build() {
        BeginLevel();
        AddCooker("Burger");
        world->RegisterTemplate("Coins/Card", [](engine::World&, engine::SceneObject& root) {
            root.AddComponent<Coin>()->value = 1;
            return engine::LoadResult{};
        });
        TableVIP* t = AddTable<TableVIP>("VipTable");
        t->coinCardPrefab.path = "Coins/Card";
        level->vipTable = t;
        FinishLevel();
        Frames(1);
        return t;
    }
};

TEST_F(VipTableTest, OrdersLateAndPaysOneCard) {
    TableVIP* t = Build();
    MainPlayer* player = AddMainPlayer();
    player->combo = 3;
    player->coinMultiplier = 2;
    Customer* guest = StillGuest("Vip");
    Frames(1);
    engine::Log::Capture capture;
    t->AddCustomer(guest);
    EXPECT_EQ(guest->state, Customer::State::AtTable);
    EXPECT_FALSE(t->hasOrdered) << "the VIP orders 1.2 s after sitting down";
    // The order is drawn after the delay, so it can still be scripted once the guest is seated:
    // one value for the ten dishes, then ten picks of the single dish.
    random->PushInt(10);
    for (int i = 0; i < 10; ++i) random->PushInt(0);
    Seconds(1.25f);
    ASSERT_TRUE(t->hasOrdered);
    EXPECT_EQ(t->numFoodOrdered, 10);
    EXPECT_EQ(t->totalNumOrders, 0) << "VIP orders are not counted";

    for (int i = 0; i < 10; ++i) ASSERT_TRUE(t->tablePool->AddItem(SpawnItem("Burger")));
    // Pushed before the meal is over, because the payment draw happens somewhere within the wait
    // below.
    random->PushFloat(3.0f);
    // One guest eats the ten dishes one after another, so the wait allows 3.2 s for each, 32 s in
    // all.
    Seconds(10 * 3.2f);
    ASSERT_TRUE(t->hasPayed);
    EXPECT_EQ(guest->endWeight, 100.0f) << "10 per dish";
    std::vector<Coin*> coins = world->FindAll<Coin>();
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]->value, 60) << "trunc(10 x 3) x multiplier 2, on one card";
    CoinGroup* group = coins[0]->coinGroup.Get();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->rewardedMultiplier);
    EXPECT_TRUE(group->destroyAfterCollect);
    for (const auto& h : CoinGroup::AllCoinGroups) EXPECT_NE(h.Get(), group) << "the VIP pile is not for the magnet";
    EXPECT_EQ(player->combo, 3) << "no tip, no combo change";

    EXPECT_FALSE(t->IsOpen());
    // One report is enough, as there is only one card to collect. coinsSpawned holds the amount
    // and not the number of cards, so the table must not count it down to zero.
    t->ReportCoinCollected();
    EXPECT_TRUE(t->IsOpen());
}

TEST_F(VipTableTest, PaymentRangeForTenDishes) {
    for (float f : {2.5f, 3.0f}) {
        TableVIP* t = Build();
        t->customers.emplace_back(StillGuest());
        t->SetIsOpen(false);
        t->hasOrdered = true;
        t->numFoodOrdered = 10;
        random->PushFloat(f);
        t->Pay();
        // No main player is added, so no multiplier applies: trunc(10 x 2.5) = 25 and trunc(10 x
        // 3.0) = 30.
        EXPECT_EQ(t->coinsSpawned, f == 2.5f ? 25 : 30);
        world->DestroyImmediate(levelObj);
    }
}

TEST(SeatLayouts, BarAndRound) {
    engine::World world;
    engine::SceneObject* obj = world.CreateObject("Bar");
    // Each coordinate is different and the height is not zero, so a mixed-up axis shows, and so
    // does a seat that keeps the table's height instead of lying at 0.
    obj->transform().SetPosition({2, 1, 3});
    auto* bar = obj->AddComponent<CustomerPositioningBarTable>();
    auto* round = obj->AddComponent<CustomerPositioningRoundTable>();
    const engine::Vector3 seat = bar->GetCustomerPosition(2, 3);
    // The inner product is -1 and half of it is -0.5, so the last of three seats is at x = 2 - 0.5
    // = 1.5. In z it sits one unit from the bar, at 3 - 1 = 2.
    EXPECT_NEAR(seat.x, 1.5f, 1e-5f);  // right x 0.5 x (0.5 x 2 x -2 x 0.5)
    EXPECT_NEAR(seat.y, 0, 1e-6f);
    EXPECT_NEAR(seat.z, 2, 1e-5f);
    const engine::Vector3 first = round->GetCustomerPosition(0, 2);
    // Seats lie on a circle of radius 1 around the table, starting at -30 degrees: about (2.87,
    // 2.5) for the first.
    EXPECT_NEAR(first.x, 2 + std::cos(-engine::Mathf::PI / 6), 1e-5f);
    EXPECT_NEAR(first.z, 3 + std::sin(-engine::Mathf::PI / 6), 1e-5f);
    EXPECT_NEAR(first.y, 0, 1e-6f);
    const engine::Vector3 second = round->GetCustomerPosition(1, 2);
    // Two guests are half a turn apart, so the second sits at 150 degrees, where x is about 1.13.
    EXPECT_NEAR(second.x, 2 + std::cos(engine::Mathf::PI - engine::Mathf::PI / 6), 1e-5f);
}

}  // namespace
