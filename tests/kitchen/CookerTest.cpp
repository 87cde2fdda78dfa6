// Cooker: feeding pace and belt travel by level, the cooked-stack limit, saved contents, Clear and level roots.
#include <cmath>

#include "economy/Upgradable.h"
#include "economy/UpgradeLevel.h"
#include "kitchen/Cooker.h"
#include "kitchen/ScrollTexture.h"
#include "tests/kitchen/KitchenFixture.h"

namespace {

// These tests run a cooker from its raw stack, over the belt and into its cooked stack, and check
// timing, limits and saved counts. The helpers build one in code, then a test fills the stacks,
// steps the world and reads the stack counts, the items on the belt and the saved keys. Saved
// values outlive NewWorld, so replacing the world and building a cooker of the same name acts as a
// restart. A test that needs a clean start in the middle must therefore delete the saved values
// itself.
class CookerTest : public KitchenTest {
protected:
    // A cooker at the origin facing +z, its belt starting `startZ` ahead of it; the stacks sit beside it.
    Cooker* MakeCooker(engine::Transform* parent, const std::string& name, int level, int rawCap, int cookedCap,
                       float startZ = 1.5f) {
        engine::SceneObject* obj = world->CreateObject(name, parent);
        auto* cooker = obj->AddComponent<Cooker>();
        cooker->level = level;
        cooker->rawStack = AddStack(*obj, "Raw", rawCap, {3, 0, 2});
        cooker->cookedStack = AddStack(*obj, "Cooked", cookedCap, {3, 0, -4});
        engine::SceneObject* start = world->CreateObject("Start", &obj->transform());
        // Items start here and travel towards -z: they cook at the origin and leave the belt 3
        // units behind it. A larger startZ lengthens only the raw part of the trip.
        start->transform().SetLocalPosition({0, 0.5f, startZ});
        cooker->startPos = &start->transform();
        // The path also decides which food the cooker reports: "Items/Burger" is answered as
        // "Burger".
        cooker->cookedItemPrefab.path = "Items/Burger";
        cooker->rawItemPrefab.path = "Items/Raw";
        engine::SceneObject* belt = world->CreateObject("Belt", &obj->transform());
        cooker->scrollTex = belt->AddComponent<ScrollTexture>();
        return cooker;
    }
    // The batch holds back OnCreate until the level, stacks and prefabs are set. Tests that need
    // further fields, such as the level maxima, call MakeCooker inside a batch of their own, since
    // those fields would come too late after this returns.
    Cooker* Standalone(int level, int rawCap, int cookedCap, float startZ = 1.5f) {
        world->BeginBatch();
        Cooker* c = MakeCooker(nullptr, "Grill", level, rawCap, cookedCap, startZ);
        world->EndBatch();
        return c;
    }
};

TEST_F(CookerTest, SpeedsFollowTheLevel) {
    struct Case {
        int level;
        float speed, interval;
    };
    // The expected speeds fit 0.015 + 0.0075 * level, and the intervals fit 0.04 / speed. Level 3
    // gives 0.0375 and 0.04 / 0.0375 = 1.0667 s. The belt texture scrolls at -3.1 times the speed.
    for (Case c : {Case{0, 0.015f, 2.6667f}, Case{1, 0.0225f, 1.7778f}, Case{3, 0.0375f, 1.0667f},
                   Case{5, 0.0525f, 0.7619f}}) {
        Cooker* cooker = Standalone(c.level, 5, 5);
        Frames(1);
        EXPECT_FLOAT_EQ(cooker->speed, c.speed) << "level " << c.level;
        EXPECT_NEAR(cooker->timeBetweenItems, c.interval, 1e-3f) << "level " << c.level;
        EXPECT_FLOAT_EQ(cooker->scrollTex->speed, c.speed * -3.1f) << "level " << c.level;
    }
}

// Frame-level timing: when each raw item leaves the raw stack and when each dish lands, by level.
TEST_F(CookerTest, FeedsAndCooksAtTheLevelsPace) {
    struct Case {
        int level;
        float interval;  // seconds between two feeds
        float travel;    // seconds from start position to the cooked stack: (1.5 + 3) / (speed * 60)
    };
    // Speed is per sixtieth of a second, so level 2 with 0.03 moves 1.8 units a second and covers
    // the 4.5 units in 2.5 s.
    for (Case c : {Case{0, 2.6667f, 4.5f / 0.9f}, Case{2, 1.3333f, 4.5f / 1.8f}, Case{3, 1.0667f, 4.5f / 2.25f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        NewWorld();
        // The previous round saved three dishes under the same name. Without this the next cooker
        // would restore them and the landing count would start wrong.
        engine::Prefs::DeleteAll();
        Cooker* cooker = Standalone(c.level, 5, 10);
        Fill(*cooker->rawStack, "Items/Raw", 3);
        std::vector<int> fedAt, landedAt;
        int lastRaw = 3, lastCooked = 0;
        // The loop has to outlast the slowest level: at level 0 the third feed comes after 2 *
        // 2.6667 = 5.33 s and its dish lands 5 s later, at about 10.3 s.
        for (int f = 1; f <= 400; ++f) {
            Frames(1);
            // A drop in the raw count marks a feed and a rise in the cooked count a landing. Two
            // in the same frame would be recorded once, which the size checks below would catch.
            if (cooker->rawStack->Count() < lastRaw) fedAt.push_back(f);
            if (cooker->cookedStack->Count() > lastCooked) landedAt.push_back(f);
            lastRaw = cooker->rawStack->Count();
            lastCooked = cooker->cookedStack->Count();
        }
        // These are ASSERTs because the loops below index all three entries.
        ASSERT_EQ(fedAt.size(), 3u);
        ASSERT_EQ(landedAt.size(), 3u);
        EXPECT_EQ(fedAt[0], 1);  // the timer starts run out
        const float frame = Dt;
        // Both events fall on whole frames, so the measured gap can be off by up to one frame; the
        // extra 1% absorbs float rounding.
        for (size_t i = 1; i < 3; ++i)
            EXPECT_NEAR((fedAt[i] - fedAt[i - 1]) * frame, c.interval, frame * 1.01f) << "feed " << i;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR((landedAt[i] - fedAt[i]) * frame, c.travel, frame * 1.01f) << "dish " << i;
        EXPECT_TRUE(cooker->movingItems.empty());
        for (StackItem* dish : cooker->cookedStack->Items()) {
            EXPECT_EQ(dish->itemType, StackItem::ItemType::Cooked);
            EXPECT_NE(dish->GetComponent<FoodLinker>(), nullptr);
        }
        EXPECT_EQ(engine::Prefs::GetInt("LVL0Grillcooked"), 3);
        // The default of -1 tells a stored 0 apart from a missing key: an emptied stack must still
        // be saved.
        EXPECT_EQ(engine::Prefs::GetInt("LVL0Grillraw", -1), 0);
    }
}

TEST_F(CookerTest, RawItemTurnsIntoADishAtTheOrigin) {
    Cooker* cooker = Standalone(0, 5, 5);
    Fill(*cooker->rawStack, "Items/Raw", 1);
    Frames(1);
    ASSERT_EQ(cooker->movingItems.size(), 1u);
    StackItem* raw = cooker->movingItems[0].Get();
    EXPECT_EQ(raw->itemType, StackItem::ItemType::Raw);
    // 1.5 units at 0.9 units/s: just past the origin after about 1.67 s.
    Seconds(1.75f);
    // The dish takes the raw item's place on the belt, so there is still one entry. Its z is about
    // 1.5 - 0.9 * 1.75 = -0.08, a little less with the first frame added, which the bounds below
    // allow for.
    ASSERT_EQ(cooker->movingItems.size(), 1u);
    StackItem* dish = cooker->movingItems[0].Get();
    EXPECT_EQ(dish->itemType, StackItem::ItemType::Cooked);
    EXPECT_LT(dish->transform().position().z, 0.0f);
    EXPECT_GT(dish->transform().position().z, -0.2f);
    EXPECT_EQ(cooker->GetTotalItemsCount(), 1);
    // Gives the destruction of the raw item a frame to take effect before the objects are counted.
    Frames(1);
    EXPECT_EQ(world->FindAll<StackItem>().size(), 1u) << "the raw item is destroyed once cooked";
}

TEST_F(CookerTest, FullCookedStackStopsFeedingUntilADishIsTaken) {
    // Saved before the cooker exists, so creation restores four dishes and the cooked stack starts
    // at its limit.
    engine::Prefs::SetInt("LVL0Grillcooked", 4);
    world->BeginBatch();
    Cooker* cooker = MakeCooker(nullptr, "Grill", 0, 5, 10);
    // The level list lowers the limit from the scene's 10 to 4. With 10 there would be room, and
    // feeding would go on.
    cooker->cookedStackLevelMax = {4};
    world->EndBatch();
    Fill(*cooker->rawStack, "Items/Raw", 3);
    Seconds(10);
    EXPECT_EQ(cooker->cookedStack->Count(), 4);
    EXPECT_EQ(cooker->rawStack->Count(), 3);
    EXPECT_TRUE(cooker->movingItems.empty());

    StackItem* taken = cooker->cookedStack->RemoveTopItem();
    // RemoveTopItem only takes the dish off the list, so the test has to destroy the object
    // itself.
    world->Destroy(&taken->sceneObject());
    // A dish on the belt has to count against the free room. The trip takes 5 s but a feed is due
    // every 2.67 s, so if only the 3 dishes on the stack were counted, a second item would start
    // before the first landed.
    Seconds(10);
    EXPECT_EQ(cooker->rawStack->Count(), 2) << "exactly one more item starts";
    EXPECT_EQ(cooker->cookedStack->Count(), 4);
}

TEST_F(CookerTest, DishWithNoRoomAtTheEndOfTheBeltIsDestroyed) {
    Cooker* cooker = Standalone(0, 5, 2);
    Fill(*cooker->rawStack, "Items/Raw", 1);
    Frames(1);
    ASSERT_EQ(cooker->movingItems.size(), 1u);
    // The feed was allowed while the stack was empty; filling it now takes the last room during
    // the 5 s trip. The two items left at the end are these, not the one from the belt.
    Fill(*cooker->cookedStack, "Items/Burger", 2);  // filled behind the belt's back
    Seconds(6);
    EXPECT_TRUE(cooker->movingItems.empty());
    EXPECT_EQ(cooker->cookedStack->Count(), 2);
    EXPECT_EQ(world->FindAll<StackItem>().size(), 2u);
}

TEST_F(CookerTest, ContentsSurviveARestartAndExtraCopiesAreCut) {
    Cooker* cooker = Standalone(0, 5, 10);
    Fill(*cooker->rawStack, "Items/Raw", 4);
    Seconds(6);  // two fed, one landed
    // The counts are read from the stacks, so the checks do not depend on the exact pace. Each key
    // covers only its own stack; what is on the belt is in neither and does not come back after a
    // restart.
    const int raw = cooker->rawStack->Count();
    const int cooked = cooker->cookedStack->Count();
    EXPECT_EQ(engine::Prefs::GetInt("LVL0Grillraw"), raw);
    EXPECT_EQ(engine::Prefs::GetInt("LVL0Grillcooked"), cooked);
    ASSERT_GT(cooked, 0);

    NewWorld();
    cooker = Standalone(0, 5, 10);
    Frames(1);
    // The feed timer starts run out, so the first frame after the restore already sends one item
    // onto the belt.
    EXPECT_EQ(cooker->rawStack->Count(), raw - 1) << "one item left the raw stack in the first frame";
    EXPECT_EQ(cooker->cookedStack->Count(), cooked);

    // Nine saved items meet a scene capacity of 5 and a level maximum of 20. The restore is cut at
    // 5 even though the limit ends up at 20. The item fed in the first frame is on the belt, so it
    // is added to the raw count.
    engine::Prefs::SetInt("LVL0Grillraw", 9);
    NewWorld();
    world->BeginBatch();
    cooker = MakeCooker(nullptr, "Grill", 0, 5, 10);
    cooker->rawStackLevelMax = {20};
    world->EndBatch();
    Frames(1);
    EXPECT_EQ(cooker->rawStack->maxNumItems, 20);
    EXPECT_EQ(cooker->rawStack->Count() + static_cast<int>(cooker->movingItems.size()), 5)
        << "the scene layout holds 5; the rest are destroyed";
}

TEST_F(CookerTest, ClearForgetsAndDestroysEverything) {
    Cooker* cooker = Standalone(0, 5, 10);
    Fill(*cooker->rawStack, "Items/Raw", 4);
    // Long enough for a dish to land, so both keys exist before Clear is called.
    Seconds(6);
    ASSERT_TRUE(engine::Prefs::HasKey("LVL0Grillraw"));
    ASSERT_TRUE(engine::Prefs::HasKey("LVL0Grillcooked"));
    cooker->Clear();
    EXPECT_FALSE(engine::Prefs::HasKey("LVL0Grillraw"));
    EXPECT_FALSE(engine::Prefs::HasKey("LVL0Grillcooked"));
    EXPECT_EQ(cooker->GetTotalItemsCount(), 0);
    // Runs on after Clear to show that no later frame writes the keys back, and that the cleared
    // items are really gone from the world.
    Seconds(6);
    EXPECT_FALSE(engine::Prefs::HasKey("LVL0Grillraw"));
    EXPECT_FALSE(engine::Prefs::HasKey("LVL0Grillcooked"));
    EXPECT_TRUE(world->FindAll<StackItem>().empty());

    NewWorld();
    cooker = Standalone(0, 5, 10);
    Frames(1);
    EXPECT_EQ(cooker->GetTotalItemsCount(), 0);
}

// The level is the index into each list. Level 1 picks the second entries, 8 and 6; level 2 lies
// past the end of a two-entry list, so that cooker keeps the 5 its stacks were built with.
TEST_F(CookerTest, StackMaximaComeFromTheLevelListsWhenInRange) {
    world->BeginBatch();
    Cooker* inRange = MakeCooker(nullptr, "A", 1, 5, 5);
    inRange->rawStackLevelMax = {4, 8};
    inRange->cookedStackLevelMax = {3, 6};
    Cooker* beyond = MakeCooker(nullptr, "B", 2, 5, 5);
    beyond->rawStackLevelMax = {4, 8};
    beyond->cookedStackLevelMax = {3, 6};
    world->EndBatch();
    Frames(1);
    EXPECT_EQ(inRange->rawStack->maxNumItems, 8);
    EXPECT_EQ(inRange->cookedStack->maxNumItems, 6);
    EXPECT_EQ(beyond->rawStack->maxNumItems, 5);
    EXPECT_EQ(beyond->cookedStack->maxNumItems, 5);

    // Upgrading to level 2 updates speed and interval at once, 0.015 + 2 * 0.0075 = 0.03 and 0.04
    // / 0.03 = 1.3333. The lists have no entry for that level, and the raw limit stays at 8
    // instead of falling back to 5.
    inRange->Upgrade();
    EXPECT_EQ(inRange->level, 2);
    EXPECT_FLOAT_EQ(inRange->speed, 0.03f);
    EXPECT_NEAR(inRange->timeBetweenItems, 1.3333f, 1e-3f);
    EXPECT_EQ(inRange->rawStack->maxNumItems, 8) << "an upgrade keeps the maxima";
}

TEST_F(CookerTest, BeltTextureScrollsAndTurns) {
    engine::SceneObject* obj = world->CreateObject("Belt");
    auto* tex = obj->AddComponent<ScrollTexture>();
    tex->direction = {1, 0};
    tex->speed = 0.5f;
    tex->rotateSpeed = 90;
    Frames(2);
    // First frame along x, then the direction has turned a quarter to +y.
    const float step = 0.5f * Dt * 60.0f;
    // Equal steps on both axes depend on the order within a frame: the offset moves first and the
    // direction turns afterwards. Turning first would send the first step along y and leave x
    // negative.
    EXPECT_NEAR(tex->textureOffset.x, step, 1e-5f);
    EXPECT_NEAR(tex->textureOffset.y, step, 1e-5f);
    EXPECT_NEAR(tex->mat.GetFloat("_MainTex_y"), step, 1e-5f);
}

TEST_F(CookerTest, WaiterPickupAnswers) {
    Cooker* cooker = Standalone(0, 5, 10);
    engine::SceneObject* spot = world->CreateObject("WaiterTarget", &cooker->transform());
    spot->transform().SetLocalPosition({0, 0, -5});
    Fill(*cooker->rawStack, "Items/Raw", 2);
    Fill(*cooker->cookedStack, "Items/Burger", 1);
    // One frame moves a raw item onto the belt, so the total of 3 is one raw, one on the belt and
    // one cooked. Only the cooked one is ready for pickup.
    Frames(1);
    WaiterPickup& pickup = *cooker;
    EXPECT_EQ(pickup.GetReadyItemsCount(), 1);
    EXPECT_EQ(pickup.GetTotalItemsCount(), 3);
    EXPECT_EQ(pickup.GetFood(), FoodRecord("Burger"));
    EXPECT_TRUE(pickup.IsActive());
    EXPECT_EQ(pickup.GetWaiterTarget(), (engine::Vector3{0, 0, -5}));
    // Changing the prefab changes the reported food straight away, with no frame in between.
    cooker->SetCookedItemPrefab(engine::TemplateRef{"Items/Fries"});
    EXPECT_EQ(pickup.GetFood(), FoodRecord("Fries"));
    cooker->sceneObject().SetActive(false);
    EXPECT_FALSE(pickup.IsActive());
}

// Each level root under a pad holds its own cooker; only the current one restores the shared contents.
TEST_F(CookerTest, OnlyTheCurrentLevelRootRestoresContents) {
    // The keys carry the pad's name, not the cooker's, so both level roots share the same saved
    // contents. Index 1 makes the second root current.
    engine::Prefs::SetInt("LVL0BurgerPadcurrIdx", 1);
    engine::Prefs::SetInt("LVL0BurgerPadraw", 2);
    engine::Prefs::SetInt("LVL0BurgerPadcooked", 3);
    // The whole pad is one batch, so its level list is complete before creation runs and the
    // current level can be settled.
    world->BeginBatch();
    engine::SceneObject* pad = world->CreateObject("BurgerPad");
    auto* upgradable = pad->AddComponent<Upgradable>();
    Cooker* cookers[2];
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject* root = world->CreateObject("Level" + std::to_string(i), &pad->transform());
        auto* lvl = root->AddComponent<UpgradeLevel>();
        lvl->root = root;
        lvl->cost = 20;
        upgradable->upgradeLevels.emplace_back(lvl);
        cookers[i] = MakeCooker(&root->transform(), "Cooker", i, 5, 5);
    }
    world->EndBatch();
    Frames(2);
    EXPECT_EQ(upgradable->GetUpgradeNum(), 1);
    EXPECT_FALSE(cookers[0]->IsActive());
    EXPECT_TRUE(cookers[1]->IsActive());
    EXPECT_EQ(cookers[1]->savePrefix, "LVL0BurgerPad");
    // The 2 raw and 3 cooked come back once: an item already on the belt still counts, and the
    // cooker of the other level must hold none, or the contents would be doubled.
    EXPECT_EQ(cookers[1]->GetTotalItemsCount(), 5);
    EXPECT_EQ(cookers[0]->GetTotalItemsCount(), 0);
}

}  // namespace
