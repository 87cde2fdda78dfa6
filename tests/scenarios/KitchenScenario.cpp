// The kitchen of the shipped levels at work: the hired unloader over minutes of play, a raw item's ride along a
// cooker's belt, and stored station contents coming back at a restart, however large the stored counts.
#include "tests/scenarios/Scenario.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "economy/UnlockArea.h"
#include "engine/core/Log.h"
#include "flow/Level.h"
#include "items/ItemPool.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "kitchen/Cooker.h"
#include "kitchen/DrinkMachine.h"
#include "kitchen/Truck.h"
#include "kitchen/Unloader.h"
#include "player/Player.h"

namespace {

using engine::Vector3;
using ItemType = StackItem::ItemType;

// Level 1's pads in their reveal order, up to the unloader's hire pad.
const std::vector<std::string> kBeforeTheUnloader = {"BurgerUnlock", "Table1Unlock", "Table2Unlock", "FriesUnlock",
                                                     "DrinkUnlock"};

class KitchenScenario : public Scenario {
protected:
    static std::map<std::string, int> Unlocked(const std::vector<std::string>& pads) {
        std::map<std::string, int> ints;
        for (const std::string& pad : pads) ints["LVL0" + pad + "unlocked"] = 1;
        return ints;
    }

    std::vector<Cooker*> ActiveCookers() const {
        std::vector<Cooker*> out;
        for (const auto& h : CurrentLevel()->cookers)
            if (Cooker* c = h.Get(); c && c->IsActive()) out.push_back(c);
        return out;
    }

    // Takes every dish off the tray, the way guests' orders would; returns how many there were.
    int TakeDishes(Cooker& cooker) {
        int n = 0;
        while (StackItem* dish = cooker.cookedStack->RemoveTopItem()) {
            world().Destroy(&dish->sceneObject());
            ++n;
        }
        return n;
    }

    StackItem* SpawnItem(const engine::TemplateRef& ref, Vector3 at) {
        engine::SceneObject* original = ref.Load(world());
        if (!original) return nullptr;
        return world().Spawn(*original, at, engine::Quaternion::identity())->GetComponent<StackItem>();
    }
};

TEST_F(KitchenScenario, HiredEarlyInLevelOneTheUnloaderKeepsBothCookersFedForTenMinutesAndNeverHoldsADish) {
    Boot boot;
    boot.ints = Unlocked(kBeforeTheUnloader);
    // Both dish trays start full: an unloader that walks past them must leave the dishes where they are.
    boot.ints["LVL0BurgerUpgradecooked"] = 8;
    boot.ints["LVL0FriesUpgradecooked"] = 8;
    Start(boot);
    ASSERT_NE(CurrentLevel(), nullptr);
    auto* hire = Get<UnlockArea>("UnloaderHire");
    ASSERT_NE(hire, nullptr);
    ASSERT_TRUE(hire->sceneObject().activeInHierarchy()) << "the hire pad is not revealed yet";
    Seconds(1);
    // Paid in one go, as a cook with a full wallet would.
    EXPECT_TRUE(hire->AddCoins(hire->GetAmountLeft()));
    Frames(1);
    const std::vector<Unloader*> unloaders = All<Unloader>();
    ASSERT_EQ(unloaders.size(), 1u) << "the hired unloader did not come alive";
    Unloader& unloader = *unloaders.front();
    Stack& carried = *unloader.player->stack;
    const std::vector<Cooker*> cookers = ActiveCookers();
    ASSERT_EQ(cookers.size(), 2u);

    std::map<Cooker*, int> dishes;         // taken off each tray over the ten minutes
    std::map<Cooker*, float> starved;      // seconds of the current stretch with nothing to cook
    std::map<Cooker*, float> longestStarved;
    int dishFrames = 0;
    const int frames = static_cast<int>(600 / Dt);
    for (int f = 0; f < frames; ++f) {
        Frames(1);
        if (carried.HasItemOfType(ItemType::Cooked)) ++dishFrames;
        for (Cooker* c : cookers) {
            const bool idle = c->rawStack->Count() == 0 && c->movingItems.empty();
            starved[c] = idle ? starved[c] + Dt : 0;
            // The first half minute is the walk to the first truck and the first load.
            if (f * Dt > 30) longestStarved[c] = std::max(longestStarved[c], starved[c]);
        }
        // Guests take what is ready now and then.
        if (f % 450 == 449)
            for (Cooker* c : cookers) dishes[c] += TakeDishes(*c);
    }
    EXPECT_EQ(dishFrames, 0) << "the unloader carried dishes for " << dishFrames * Dt << " s";
    EXPECT_EQ(carried.Count() - static_cast<int>(carried.GetAllOfType(ItemType::Raw).size()), 0);
    for (Cooker* c : cookers) {
        const std::string name = c->sceneObject().name();
        // A level-0 cooker that never ran dry would make 225 dishes in ten minutes; one first-level unloader, with
        // the two trucks at opposite walls, cannot keep up with both, but it must go on serving each of them.
        EXPECT_GT(dishes[c], 40) << name << " made only " << dishes[c] << " dishes";
        EXPECT_LT(longestStarved[c], 150.0f) << name << " stood empty for " << longestStarved[c] << " s at a stretch";
    }
}

TEST_F(KitchenScenario, ARawItemRidesTheBeltFromTheBackEndThroughTheHoodToTheDishTray) {
    Boot boot;
    boot.ints = Unlocked({"BurgerUnlock"});
    Start(boot);
    ASSERT_NE(CurrentLevel(), nullptr);
    const std::vector<Cooker*> cookers = ActiveCookers();
    ASSERT_EQ(cookers.size(), 1u);
    Cooker& cooker = *cookers.front();
    engine::Transform& frame = cooker.transform();
    engine::Transform* belt = frame.Find("Belt");
    ASSERT_NE(belt, nullptr) << "the cooker has no belt";
    // The belt's top in the cooker's own frame: where a riding item may be.
    const Vector3 mid = belt->localPosition(), size = belt->localScale();
    const float halfWidth = std::abs(size.x) / 2, halfLength = std::abs(size.z) / 2;

    engine::Transform* rawTray = frame.Find("Raw");
    ASSERT_NE(rawTray, nullptr);
    auto* rawPool = rawTray->sceneObject().GetComponent<ItemPool>();
    ASSERT_NE(rawPool, nullptr);
    StackItem* raw = SpawnItem(cooker.rawItemPrefab, cooker.rawStack->transform().position() + Vector3{0, 1, 0});
    ASSERT_NE(raw, nullptr);
    ASSERT_TRUE(rawPool->AddItem(raw));

    struct Sample {
        Vector3 local;
        ItemType type;
    };
    std::vector<Sample> ride;
    const bool landed = RunUntil(
        [&] {
            if (!cooker.movingItems.empty())
                if (StackItem* item = cooker.movingItems.front().Get())
                    ride.push_back({frame.InverseTransformPoint(item->transform().position()),
                                    item->itemType});
            return cooker.cookedStack->Count() == 1;
        },
        20);
    ASSERT_TRUE(landed) << "no dish reached the tray";
    ASSERT_GT(ride.size(), 10u);

    int rawFrames = 0;
    for (size_t i = 0; i < ride.size(); ++i) {
        const Sample& s = ride[i];
        if (s.type == ItemType::Raw) ++rawFrames;
        EXPECT_LE(std::abs(s.local.x - mid.x), halfWidth + 0.01f) << "frame " << i << ": off the side of the belt";
        EXPECT_LE(std::abs(s.local.z - mid.z), halfLength + 0.01f) << "frame " << i << ": past the end of the belt";
        if (i > 0) {
            EXPECT_LT(s.local.z, ride[i - 1].local.z) << "frame " << i << ": the belt ran the wrong way";
            EXPECT_FALSE(s.type == ItemType::Raw && ride[i - 1].type == ItemType::Cooked) << "uncooked again";
        }
    }
    // Fed at the back end: raw until it passes under the hood at the middle, then a dish for the 3 units after it.
    EXPECT_GT(ride.front().local.z, 0.5f) << "fed in at " << ride.front().local.z;
    const float rawSeconds = rawFrames * Dt;
    const float expected = ride.front().local.z / (cooker.speed * 60);
    EXPECT_NEAR(rawSeconds, expected, 0.1f) << "a raw item became a dish after " << rawFrames << " frames";
    EXPECT_LT(ride.back().local.z, -2.8f);
    EXPECT_EQ(cooker.rawStack->Count(), 0);
    EXPECT_EQ(cooker.cookedStack->Items().front()->itemType, ItemType::Cooked);
}

TEST_F(KitchenScenario, AFullTopLevelCookerComesBackWholeAfterARestart) {
    Boot boot;
    boot.ints = Unlocked({"BurgerUnlock"});
    boot.ints["LVL0BurgerUpgradecurrIdx"] = 2;
    boot.ints["LVL0BurgerUpgraderaw"] = 10;
    boot.ints["LVL0BurgerUpgradecooked"] = 14;
    Start(boot);
    ASSERT_NE(CurrentLevel(), nullptr);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first start" : "after the restart");
        const std::vector<Cooker*> cookers = ActiveCookers();
        ASSERT_EQ(cookers.size(), 1u);
        Cooker& cooker = *cookers.front();
        EXPECT_EQ(cooker.level, 2);
        EXPECT_EQ(cooker.rawStack->maxNumItems, 10);
        EXPECT_EQ(cooker.cookedStack->maxNumItems, 14);
        EXPECT_EQ(cooker.cookedStack->Count(), 14);
        EXPECT_EQ(cooker.rawStack->Count(), 10);
        // A full tray holds the belt: nothing is fed, nothing is lost.
        Seconds(5);
        EXPECT_EQ(cooker.cookedStack->Count(), 14);
        EXPECT_EQ(cooker.rawStack->Count(), 10);
        EXPECT_TRUE(cooker.movingItems.empty());
        if (run == 0) Restart();
    }
}

TEST_F(KitchenScenario, HugeStoredCountsLoadFastFillTheStacksAndSayOnceEachWhatWasCut) {
    constexpr int kHuge = 10'000'000;
    Boot boot;
    boot.ints = Unlocked(kBeforeTheUnloader);
    boot.ints["LVL0Truck1unloaded"] = kHuge;
    boot.ints["LVL0BurgerUpgraderaw"] = kHuge;
    boot.ints["LVL0BurgerUpgradecooked"] = kHuge;
    boot.ints["LVL0DrinkUpgradefilled"] = kHuge;

    engine::Log::Capture log;
    const auto began = std::chrono::steady_clock::now();
    Start(boot);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    ASSERT_NE(CurrentLevel(), nullptr);
    // The whole start-up, loading scene included; restoring one item per stored count took seconds at 100,000.
    EXPECT_LT(seconds, 2.0);

    Truck* truck1 = Get<Truck>("Truck1");
    ASSERT_NE(truck1, nullptr);
    EXPECT_TRUE(truck1->unloadedRawStack->IsFull());
    const std::vector<Cooker*> cookers = ActiveCookers();
    ASSERT_EQ(cookers.size(), 2u);
    // Laid out for the top level, the stacks hold more than this level-0 cooker's maxima: full until they shrink.
    EXPECT_TRUE(cookers.front()->cookedStack->IsFull());
    EXPECT_TRUE(cookers.front()->rawStack->IsFull());
    DrinkMachine* drinks = nullptr;
    for (DrinkMachine* d : All<DrinkMachine>())
        if (d->IsActive()) drinks = d;
    ASSERT_NE(drinks, nullptr);
    EXPECT_TRUE(drinks->filledStack->IsFull());

    const std::string cut = "is more than the stack holds";
    EXPECT_EQ(log.Count(cut), 3) << "one line per station with a count beyond its stack";
    EXPECT_EQ(log.Count("Truck Truck1: stored unloaded 10000000"), 1);
    EXPECT_EQ(log.Count("Cooker BurgerCooker: stored cooked 10000000"), 1);
    EXPECT_EQ(log.Count("DrinkMachine SlushieMachine: stored filled 10000000"), 1);
    EXPECT_EQ(log.Count("Truck Truck2"), 0);
}

}  // namespace
