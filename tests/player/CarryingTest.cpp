// The station rules: which item moves between the carried stack and a pool, one per interval, and what they trigger.
#include "PlayerFixture.h"
#include "kitchen/GarbageCan.h"
#include "shop/NoAdsSideButton.h"

namespace {
using PoolType = ItemPool::PoolType;
using ItemType = StackItem::ItemType;

// A table that wants only fries.
class FriesOnlyPool : public ItemPool {
public:
    // The base check runs first, so the pool's own rules still apply and the food type is read
    // only for an item that has passed them.
    bool CanAddItem(StackItem* item) override { return ItemPool::CanAddItem(item) && item->foodType == FoodType::Fries; }
};

// Says yes to the question and no to the dish: the sink changed its mind between the two calls.
class ChangeOfMindPool : public ItemPool {
public:
    // Only AddItem is overridden: CanAddItem still gives the base answer, while the dish itself is
    // turned down and never reaches the base class's AddItem. A mover that took the dish off the
    // carried stack before looking at this result would lose it.
    bool AddItem(StackItem*) override { return false; }
};

// Selects the pool class to build. The class is a template argument of MakePool, so a row can't
// carry it directly and names it through this value.
enum class PoolKind { Base, FriesOnly, ChangeOfMind };

// One row of the table: both stacks before a single move and both after it. The rows fill the
// fields by position, so a new field or another order means changing each row.
struct MoveCase {
    const char* what;
    // Stacks are written bottom first, so in "F B" the fries lie below and the burger is on top.
    // The letter r is a raw item, B and F are dishes.
    std::string carried;
    // May be smaller than the number of carried items: one row holds six at a capacity of 5.
    int capacity;
    PoolType poolType;
    ItemType poolItemType;
    std::string pool;
    int poolCapacity;
    PoolKind kind;
    // The order matters as much as the content: a swap takes the lowest fitting item out and puts
    // the new one on top, so "B F B" becomes "F B r".
    std::string carriedAfter;
    std::string poolAfter;
};

class StationMoveTest : public PlayerTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(StationMoveTest, OneMoveChangesTheStacksAsTheRulesSay) {
    const MoveCase& c = GetParam();
    ItemPool* pool = nullptr;
    switch (c.kind) {
        case PoolKind::Base: pool = MakePool(c.poolType, c.poolItemType, c.pool, c.poolCapacity); break;
        case PoolKind::FriesOnly:
            pool = MakePool<FriesOnlyPool>(c.poolType, c.poolItemType, c.pool, c.poolCapacity);
            break;
        case PoolKind::ChangeOfMind:
            pool = MakePool<ChangeOfMindPool>(c.poolType, c.poolItemType, c.pool, c.poolCapacity);
            break;
    }
    Character cook = MakeCharacter(true);
    // The limit is lifted while filling, because the row with six items and a capacity of 5
    // describes a stack that is already over its limit. The row's real capacity is set afterwards,
    // before the first step runs.
    cook.stack->maxNumItems = 100;
    Fill(*cook.stack, c.carried);
    cook.stack->maxNumItems = c.capacity;

    Steps(2);  // enter, then the first stay moves
    EXPECT_EQ(Contents(*cook.stack), c.carriedAfter) << c.what;
    EXPECT_EQ(Contents(*pool->stack), c.poolAfter) << c.what;
    // Every item is in exactly one stack, under that stack's base.
    for (StackItem* item : cook.stack->Items()) EXPECT_EQ(item->transform().parent(), &cook.stack->transform()) << c.what;
    for (StackItem* item : pool->stack->Items()) EXPECT_EQ(item->transform().parent(), &pool->stack->transform()) << c.what;
    // Counting the items of the whole world catches a swapped item that left its stack without
    // being destroyed. In the first swap row 5 carried and 2 pooled items make 7; afterwards the
    // stacks hold 5 and 1, so the world must hold 6.
    EXPECT_EQ(world.FindAll<StackItem>().size(), cook.stack->Items().size() + pool->stack->Items().size()) << c.what;
}

// The tests are named by index because the descriptions contain spaces and punctuation, which test
// names can't hold. The description is printed with a failed check instead, so a new row should
// say its rule there.
INSTANTIATE_TEST_SUITE_P(
    Rules, StationMoveTest,
    ::testing::Values(
        MoveCase{"raw source: simple pickup", "", 5, PoolType::Source, ItemType::Raw, "r r", 5, PoolKind::Base, "r",
                 "r"},
        MoveCase{"cooked source, full of raw: the lowest raw becomes a dish on top", "r r r r r", 5, PoolType::Source,
                 ItemType::Cooked, "B B", 5, PoolKind::Base, "r r r r B", "B"},
        MoveCase{"raw source, full of dishes: the lowest dish becomes raw", "B F B", 3, PoolType::Source,
                 ItemType::Raw, "r", 5, PoolKind::Base, "F B r", ""},
        MoveCase{"cooked source, full of dishes: nothing to swap", "B B B B B", 5, PoolType::Source, ItemType::Cooked,
                 "B", 5, PoolKind::Base, "B B B B B", "B"},
        MoveCase{"capacity lowered below the count: no swap", "r r r r r r", 5, PoolType::Source, ItemType::Cooked,
                 "B", 5, PoolKind::Base, "r r r r r r", "B"},
        MoveCase{"empty cooked source: the raw items stay", "r r r r r", 5, PoolType::Source, ItemType::Cooked, "", 5,
                 PoolKind::Base, "r r r r r", ""},
        MoveCase{"the pickup that fills the stack is the whole move: no swap after it", "r r r r", 5,
                 PoolType::Source, ItemType::Cooked, "B B", 5, PoolKind::Base, "r r r r B", "B"},
        MoveCase{"table wanting fries: the fries below go, the burger on top stays", "F B", 5, PoolType::Sink,
                 ItemType::Cooked, "", 5, PoolKind::FriesOnly, "B", "F"},
        MoveCase{"table wanting fries, none carried: nothing", "B B", 5, PoolType::Sink, ItemType::Cooked, "", 5,
                 PoolKind::FriesOnly, "B B", ""},
        MoveCase{"cooked sink takes the topmost dish", "B F", 5, PoolType::Sink, ItemType::Cooked, "", 5,
                 PoolKind::Base, "B", "F"},
        MoveCase{"raw sink takes the topmost raw item under dishes", "r r B", 5, PoolType::Sink, ItemType::Raw, "", 5,
                 PoolKind::Base, "r B", "r"},
        MoveCase{"full raw sink takes nothing", "r", 5, PoolType::Sink, ItemType::Raw, "r r", 2, PoolKind::Base, "r",
                 "r r"},
        MoveCase{"a dish the sink refuses after accepting it stays carried", "r B", 5, PoolType::Sink,
                 ItemType::Cooked, "", 5, PoolKind::ChangeOfMind, "r B", ""}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(PlayerTest, SwapsOneRawItemPerIntervalUntilNoneIsLeft) {
    ItemPool* pool = MakePool(PoolType::Source, ItemType::Cooked, "B B B B B B B", 10);
    Character cook = MakeCharacter(true);
    // The raw items are not all together, so the search has to pass over the dish. The stack goes
    // "r r B r B", "r B r B B", "B r B B B", "B B B B B": four swaps, each giving a different
    // text.
    Fill(*cook.stack, "r r r B r");

    std::vector<int> swapSteps;
    std::string last = Contents(*cook.stack);
    // Sixty steps run far beyond the last expected swap at step 26, so a fifth swap would show up
    // in the list.
    for (int step = 1; step <= 60; ++step) {
        Steps();
        const std::string now = Contents(*cook.stack);
        if (now != last) swapSteps.push_back(step);
        last = now;
    }
    // 0.15 s apart: seven steps of 0.02 s leave the timer just above zero, the eighth runs it out.
    EXPECT_EQ(swapSteps, (std::vector<int>{2, 10, 18, 26}));
    EXPECT_EQ(Contents(*cook.stack), "B B B B B");
    // Seven dishes less four swaps. With the five carried ones that leaves eight of the twelve
    // items the test began with.
    EXPECT_EQ(pool->Count(), 3);
    EXPECT_EQ(world.FindAll<StackItem>().size(), 8u) << "each swapped raw item is destroyed";
}

TEST_F(PlayerTest, WorkersCarryWhileDisabledButNotWithPickupOff) {
    ItemPool* pool = MakePool(PoolType::Source, ItemType::Raw, "r r r");
    Character worker = MakeCharacter(false);
    worker.player->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(Contents(*worker.stack), "r") << "a switched-off Player still handles the zones it stands in";
    worker.player->SetCanPickup(false);
    // Twenty steps are 0.4 s, more than two intervals, so a second item would have been picked up
    // if the switch were ignored.
    Steps(20);
    EXPECT_EQ(Contents(*worker.stack), "r");
    EXPECT_EQ(pool->Count(), 2);
}

TEST_F(PlayerTest, NothingMovesWhileAnAdIsShowing) {
    MakePool(PoolType::Source, ItemType::Raw, "r r r");
    Character cook = MakeCharacter(true);
    BrindlekitHelper::IsInAd = true;
    // Without the ad the second step would already move an item, so ten steps are ample to show
    // that nothing happens.
    Steps(10);
    EXPECT_EQ(Contents(*cook.stack), "");
    BrindlekitHelper::IsInAd = false;
    // One step is enough here: the cook already stands in the zone and no earlier move has left an
    // interval to wait out.
    Steps();
    EXPECT_EQ(Contents(*cook.stack), "r");
}

TEST_F(PlayerTest, OneInterstitialChancePerEnteredZone) {
    kit->answers.interstitialConditionsMet = true;
    kit->answers.interstitialAvailable = true;
    ABTestManager::TestingFlashNoAdsButton = true;
    world.CreateObject("NoAds")->AddComponent<NoAdsSideButton>();
    MakePool(PoolType::Source, ItemType::Raw, "r r r r");
    Character cook = MakeCharacter(true);
    // Any value clearly above zero will do, so that a restart can be told from a timer that simply
    // runs on.
    cook.main->adTimer = 50;

    Steps(2);
    EXPECT_EQ(log->Count("ShowInterstitial"), 1);
    ASSERT_NE(log->Last("ShowInterstitial"), nullptr);
    EXPECT_EQ(log->Last("ShowInterstitial")->args, (std::vector<std::string>{"false", "playerTriggerStay"}));
    // Restarted in the physics step; the frame's update then adds its 0.02 s.
    EXPECT_FLOAT_EQ(cook.main->adTimer, 0.02f) << "an eligible interstitial restarts the timed one";
    EXPECT_FALSE(cook.player->adConditionsMet);
    // Pickups fall on steps 2, 10 and 18, so by step 22 the cook holds three items while the
    // single request was made at the first.
    Steps(20);
    EXPECT_EQ(Contents(*cook.stack), "r r r");
    EXPECT_EQ(log->Count("ShowInterstitial"), 1) << "later pickups in the same zone ask for nothing";

    // Walking out and back in re-arms the chance.
    cook.object->transform().SetPosition({20, 0, 0});
    // Time away from the zone is needed for the exit to be noticed; moving out and back between
    // two steps would look like never having left.
    Steps(2);
    cook.object->transform().SetPosition({0, 0, 0});
    // One step to enter and at most eight for an interval, so the fourth item is certain to be
    // taken within ten.
    Steps(10);
    EXPECT_EQ(Contents(*cook.stack), "r r r r");
    EXPECT_EQ(log->Count("ShowInterstitial"), 2);
}

TEST_F(PlayerTest, IneligibleInterstitialLeavesTheTimedOneAlone) {
    MakePool(PoolType::Source, ItemType::Raw, "r");
    Character cook = MakeCharacter(true);
    cook.main->adTimer = 50;
    Steps(2);
    // The request is made even though no interstitial is eligible. Its outcome, not the asking,
    // decides whether the timer restarts, so the timer goes on from 50 by the frame time.
    EXPECT_EQ(log->Count("ShowInterstitial"), 1);
    EXPECT_GT(cook.main->adTimer, 50.0f);
}

TEST_F(PlayerTest, WorkersNeitherAskForAdsNorBuzz) {
    kit->answers.interstitialConditionsMet = true;
    kit->answers.interstitialAvailable = true;
    MakePool(PoolType::Source, ItemType::Raw, "r r");
    Character worker = MakeCharacter(false);
    // Twelve steps cover the pickups at steps 2 and 10, so both the first and a later move are
    // checked for workers.
    Steps(12);
    EXPECT_EQ(Contents(*worker.stack), "r r");
    EXPECT_EQ(log->Count("ShowInterstitial"), 0);
    EXPECT_EQ(log->Count("Pulse"), 0);
    EXPECT_FALSE(worker.player->adTrigger);
    EXPECT_FALSE(worker.player->hapticTrigger);
}

TEST_F(PlayerTest, EachMoveBuzzesAndPlaysItsSound) {
    auto clip = engine::AudioClip::Synth("blip", engine::Waveform::Sine, 440, 0.05f);
    auto* soundObject = world.CreateObject("Sound");
    auto* sound = soundObject->AddComponent<SoundManager>();
    // Each sound gets a source of its own, so the test can tell from the playing source which of
    // the two was asked for.
    auto source = [&](const char* name) {
        auto* s = world.CreateObject(name, &soundObject->transform())->AddComponent<engine::AudioSource>();
        s->clip = clip;
        return s;
    };
    sound->pickupSound = source("pickup");
    sound->dropSound = source("drop");
    MakePool(PoolType::Source, ItemType::Raw, "r");
    Character cook = MakeCharacter(true);
    Steps(2);
    EXPECT_TRUE(sound->pickupSound->isPlaying());
    EXPECT_FALSE(sound->dropSound->isPlaying());
    EXPECT_FALSE(cook.player->pickupTrigger) << "the played sound's flag is cleared";
    EXPECT_EQ(log->Count("Pulse"), 1);
}

TEST_F(PlayerTest, FullMarkerRidesAboveTheTopItemOnlyWhenFull) {
    MakePool(PoolType::Source, ItemType::Raw, "r r r");
    // A capacity of 2 lets the test see the stack both partly filled and full with just two
    // pickups.
    Character cook = MakeCharacter(true, {}, 2);
    auto* marker = world.CreateObject("Max");
    // The x and z values differ from the cook's place, which shows that the marker is only moved
    // in height.
    marker->transform().SetPosition({3, 0, 4});
    cook.player->maxIndicator = marker;
    Steps(2);
    EXPECT_FALSE(marker->activeSelf());
    Steps(8 + 10);  // second pickup, then let the slot move settle
    ASSERT_EQ(Contents(*cook.stack), "r r");
    EXPECT_TRUE(marker->activeSelf());
    const float top = cook.stack->Items().back()->transform().position().y;
    // The height is measured from the item's actual position, which is why the test waits for the
    // item to settle in its slot first.
    EXPECT_NEAR(marker->transform().position().y, top + 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(marker->transform().position().x, 3.0f);
    EXPECT_FLOAT_EQ(marker->transform().position().z, 4.0f);
}

TEST_F(PlayerTest, TrashTakesTheTopItemPerIntervalAndDestroysIt) {
    auto* zone = MakeZone("Trash", {});
    zone->AddComponent<GarbageCan>();
    Character worker = MakeCharacter(false);
    Fill(*worker.stack, "r B F");
    // The can follows the same rhythm as the pools: enter on step 1, take the top item on step 2,
    // then wait. Seven more steps change nothing and the eighth takes the next.
    Steps(2);
    EXPECT_EQ(Contents(*worker.stack), "r B");
    Steps(7);
    EXPECT_EQ(Contents(*worker.stack), "r B");
    Steps(1);
    EXPECT_EQ(Contents(*worker.stack), "r");
    // The last item leaves on step 18; the remaining steps give it time to reach the can, since it
    // is destroyed on landing and not when it leaves the stack.
    Steps(30);
    EXPECT_EQ(Contents(*worker.stack), "");
    EXPECT_TRUE(world.FindAll<StackItem>().empty()) << "dumped items vanish once they land in the can";
}

}  // namespace
