// What each booster kind does when taken, as far as the cook, the wallet, the stations and the pool show it.
#include "BoostersFixture.h"

#include "boosters/BoosterCam.h"
#include "boosters/CoinDoublerBooster.h"
#include "boosters/InfiniteStackBooster.h"
#include "boosters/MoneyBagBooster.h"
#include "boosters/RollerBladeBooster.h"
#include "boosters/UpgradeBooster.h"
#include "dining/Waiter.h"
#include "engine/view/Camera.h"
#include "engine/view/Texture.h"
#include "kitchen/Cooker.h"
#include "kitchen/Unloader.h"

namespace {

// Registers one template for each booster kind under test, places pads straight into the world and
// calls GiveBooster on them, so an effect is seen without the offer's buying step. Tests call
// Services before they place a pad, because the results are read back through the player, wallet,
// panel and manager made there. The infinite stack fixture builds on this one and adds a carry
// stack, two cookers and the service that lifts their capacities. Simulated time moves only
// through Frames and Seconds, which lets a test check the exact frame in which an effect ends.
class EffectsTest : public BoostersTest {
protected:
    void SetUp() override {
        BoostersTest::SetUp();
        world->RegisterTemplate("Items/Coin", [](engine::World&, engine::SceneObject& root) {
            root.AddComponent<engine::SphereCollider>(0.5f)->isTrigger = true;
            root.AddComponent<Coin>();
            return engine::LoadResult{};
        });
        world->RegisterTemplate("Cams/Preview", [](engine::World&, engine::SceneObject& root) {
            root.AddComponent<engine::Camera>();
            return engine::LoadResult{};
        });
        // The bag names its coin by template, so the coins counted in the money bag test are the
        // ones built by the Items/Coin template above.
        RegisterPad<MoneyBagBooster>("Free Coins", [](MoneyBagBooster& b) { b.coinPrefab = {"Items/Coin"}; });
        RegisterPad<CoinDoublerBooster>("2x Earnings", [](CoinDoublerBooster& b) { b.time = 30; });
        RegisterPad<RollerBladeBooster>("Skates", [](RollerBladeBooster& b) { b.timer = 40; });
        // A permanent pad outlives being taken. Its 300 seconds are the period that the last
        // infinite stack test waits out before the pad returns.
        RegisterPad<InfiniteStackBooster>("Infinite Stack", [](InfiniteStackBooster& b) {
            b.isPermanent = true;
            b.timer = 300;
        });
        RegisterPad<UpgradeBooster>("Free Upgrade", [](UpgradeBooster& b) { b.camPrefab = {"Cams/Preview"}; });
        RegisterPad<Booster>("B1");
    }
    // Cook, wallet, panel and manager: the services every effect reports to.
    void Services() {
        player = MakePlayer();
        wallet = MakeWallet();
        panel = MakeOffer();
        manager = MakeManager({}, {{0, 0, 0}});
        Frames(1);
    }
    // Keeps the order of the panel's list and skips handles whose row is already gone, so a test
    // can compare the whole list at once.
    std::vector<std::string> RowTitles() {
        std::vector<std::string> out;
        for (const auto& h : panel.manager->boosterTimerUIs)
            if (h) out.push_back(h->titleText->text);
        return out;
    }

    MainPlayer* player = nullptr;
    CoinCount* wallet = nullptr;
    OfferPanel panel;
    BoosterManager* manager = nullptr;
};

TEST_F(EffectsTest, TheMoneyBagCreditsExactlyItsAmountOneSecondLaterWhileThirtyCoinsFlyIn) {
    Services();
    player->EnableDoubleEarnings(100);  // the bag's credit is not an earning
    auto* bag = PlacePad<MoneyBagBooster>("Free Coins", {3, 0, 3});
    Frames(1);
    bag->GiveBooster();
    std::vector<Coin*> coins = world->FindAll<Coin>();
    ASSERT_EQ(coins.size(), 30u);
    for (Coin* c : coins) {
        // The flying coins are only for show: with addValue off they add nothing themselves,
        // otherwise the wallet would end above the bag's 50.
        EXPECT_FALSE(c->addValue);
        EXPECT_TRUE(c->IsCollected());
    }
    // One frame short of a second the wallet must still be empty. The next frame completes the
    // second and brings all 50 at once.
    Seconds(1 - Dt);
    EXPECT_EQ(wallet->Count(), 0);
    Frames(1);
    EXPECT_EQ(wallet->Count(), 50);
    // Gives the coins time to land and vanish. A total still at 50 shows that the active
    // multiplier was not applied, which would have made it 100.
    Seconds(3);
    EXPECT_EQ(wallet->Count(), 50);
    EXPECT_TRUE(world->FindAll<Coin>().empty());
}

TEST_F(EffectsTest, TheSecondBoosterSetDrawsTheBagsAmount) {
    ABTestManager::TestingBoosterSet2 = true;
    Services();
    // Queued before the pad is placed, because the pad draws its amount while starting up. The 99
    // must then appear both in coinAmt and in the description.
    random->PushInt(99);
    auto* bag = PlacePad<MoneyBagBooster>("Free Coins");
    Frames(1);
    EXPECT_EQ(bag->coinAmt, 99);
    EXPECT_EQ(bag->description, "Gives you 99 free coins");
}

TEST_F(EffectsTest, DoubleEarningsAndSkatesRunForTheirTimeAndKeepTheirNameOutOfThePool) {
    Services();
    PlacePad<CoinDoublerBooster>("2x Earnings")->GiveBooster();
    PlacePad<RollerBladeBooster>("Skates")->GiveBooster();
    EXPECT_EQ(player->coinMultiplier, 2);
    EXPECT_TRUE(player->rollerSkatesActive);
    EXPECT_EQ(manager->usedBoosters(), (std::vector<std::string>{"2x Earnings", "Skates"}));
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"CN 2x Earnings", "加速轮滑"}));
    // The two effects started together with 30 and 40 seconds. Here the doubler ends with 10
    // seconds of skating left, so each must give back its own effect and its own name without
    // touching the other.
    Seconds(30);
    EXPECT_EQ(player->coinMultiplier, 1);
    EXPECT_TRUE(player->rollerSkatesActive);
    EXPECT_EQ(manager->usedBoosters(), (std::vector<std::string>{"Skates"}));
    Seconds(10);
    EXPECT_FALSE(player->rollerSkatesActive);
    EXPECT_TRUE(manager->usedBoosters().empty());
}

// --- Free upgrade

TEST_F(EffectsTest, TheFreeUpgradeOffersTheNextLevelOfAStationThatHasOne) {
    RegisterFood("Burger", FoodType::Burger);
    Services();
    MakeLevel();
    // With a single level there is nothing left to buy, so the search has to step over this pad.
    Upgradable* maxed = MakeUpgradePad("Maxed", 1);
    Upgradable* cooker = MakeUpgradePad("BurgerPad", 3, "Burger", {4, 0, 8});
    Upgradable* tips = MakeUpgradePad("Tips", 3);
    // Switched off with levels to spare, which leaves the cooker as the one station here that is
    // both active and upgradable.
    tips->sceneObject().SetActive(false);
    Frames(1);
    (void)maxed;
    random->PushInt(0);  // starts at the maxed pad and walks on past it
    auto* offer = PlacePad<UpgradeBooster>("Free Upgrade");
    ASSERT_EQ(offer->selectedUpgradable(), cooker);
    // currIdx counts from 0, so a fresh station is at level 1 and the offer names level 2. The
    // text is built from the station's food.
    EXPECT_EQ(offer->description, "Upgrade Burger Cooker to Level 2");

    std::shared_ptr<engine::RenderTexture> rt = offer->GetRT();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->width, 128);
    EXPECT_EQ(rt->height, 128);
    EXPECT_EQ(rt->depthBits, 16);
    EXPECT_EQ(offer->GetRT(), rt) << "one picture per pad";
    engine::SceneObject* cam = offer->camGO();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->GetComponent<engine::Camera>()->targetTexture, rt);
    // The station stands at {4, 0, 8}, so the camera sits at an offset of {-2, 5, -5} from it: 4 -
    // 2, 0 + 5, 8 - 5.
    EXPECT_EQ(cam->transform().position(), (engine::Vector3{2, 5, 3}));

    offer->GiveBooster();
    EXPECT_EQ(cooker->currIdx, 1);
    // The cooker still has a third level, so it is the pad that must refuse the second call, not
    // the station running out of levels.
    offer->GiveBooster();
    EXPECT_EQ(cooker->currIdx, 1) << "one upgrade per pad";

    // Taken while the camera exists, because the raw pointer must not be used after the destroy.
    // The handle turns false once the camera has gone along with its pad.
    engine::Handle<engine::SceneObject> camHandle(cam);
    world->Destroy(&offer->sceneObject());
    Frames(1);
    EXPECT_FALSE(camHandle);
}

TEST_F(EffectsTest, AStationWithoutACookerIsNamedByItsDisplayName) {
    Services();
    MakeLevel();
    // Index 2 is the third of four levels, hence level 4 in the text. No food is given, so the
    // station's display name is used instead.
    MakeUpgradePad("Tips", 4)->currIdx = 2;
    auto* offer = PlacePad<UpgradeBooster>("Free Upgrade");
    EXPECT_EQ(offer->description, "Upgrade Tips Display to Level 4");
}

TEST_F(EffectsTest, AFreeUpgradeWithNothingToUpgradeNeverStaysAndTheNextPadComesAtOnce) {
    Services();
    MakeLevel();
    MakeUpgradePad("Maxed", 1);
    manager->boosters = {{"Boosters/Free Upgrade"}, {"Boosters/B1"}};
    // Leaves one frame on the timer, so the very next frame tries to spawn a pad.
    manager->spawnTimer = Dt;
    Frames(1);
    // The offer finds no station with a level left and is gone within the same frame, so the
    // manager holds no pad and no upgrade booster remains in the world.
    EXPECT_EQ(Pad(manager), nullptr);
    EXPECT_TRUE(world->FindAll<UpgradeBooster>().empty());
    // Index 1 of the pool is B1. It has to appear in the following frame, without another full
    // spawn wait.
    random->PushInt(1);
    Frames(1);
    EXPECT_EQ(PadName(manager), "B1");
}

TEST_F(EffectsTest, AFreeUpgradeBoughtMeanwhileRemovesItsPad) {
    Services();
    MakeLevel();
    // Two levels allow exactly one purchase, so buying it elsewhere leaves the standing pad with
    // nothing to offer.
    Upgradable* station = MakeUpgradePad("Station", 2);
    manager->boosters = {{"Boosters/Free Upgrade"}, {"Boosters/B1"}};
    manager->spawnTimer = Dt;
    Frames(2);
    ASSERT_EQ(PadName(manager), "Free Upgrade");
    engine::Handle<engine::SceneObject> pad(Pad(manager));
    station->Upgrade(false);
    // Has to be queued before the frames run, because the replacement for the removed pad is drawn
    // during them.
    random->PushInt(1);
    Frames(2);
    EXPECT_FALSE(pad);
    EXPECT_EQ(PadName(manager), "B1");
}

TEST_F(EffectsTest, ThePreviewFollowsTheStationsActiveWaiterElseItsUnloader) {
    Services();
    MakeLevel();
    // Hangs a waiter or an unloader under the root of the given level and returns its transform,
    // the one the preview camera is expected to follow.
    auto worker = [&](Upgradable* pad, int level, bool waiter) -> engine::Transform& {
        engine::SceneObject* root = pad->upgradeLevels[static_cast<size_t>(level)]->root.Get();
        engine::SceneObject* o = world->CreateObject(waiter ? "Waiter" : "Unloader", &root->transform());
        if (waiter) o->AddComponent<Waiter>();
        else o->AddComponent<Unloader>();
        return o->transform();
    };
    // Both kinds of worker stand on the level that is shown, so this station proves that the
    // waiter is preferred.
    Upgradable* both = MakeUpgradePad("Both", 2);
    engine::Transform& bothWaiter = worker(both, 0, true);
    worker(both, 0, false);
    Upgradable* later = MakeUpgradePad("Later", 2, "", {10, 0, 0});
    worker(later, 1, true);  // on the level not shown yet
    engine::Transform& laterUnloader = worker(later, 0, false);
    Frames(1);

    struct Case {
        Upgradable* pad;
        engine::Transform* followed;
    };
    for (const Case& c : {Case{both, &bothWaiter}, Case{later, &laterUnloader}}) {
        // The number picks the station the search starts at, 0 for the first and 1 for the second.
        // Later has its waiter on level index 1 while index 0 is shown, so the camera must settle
        // for the unloader.
        random->PushInt(c.pad == both ? 0 : 1);
        auto* offer = PlacePad<UpgradeBooster>("Free Upgrade");
        ASSERT_EQ(offer->selectedUpgradable(), c.pad);
        ASSERT_NE(offer->GetRT(), nullptr);
        BoosterCam* cam = offer->camGO()->GetComponent<BoosterCam>();
        ASSERT_NE(cam, nullptr) << c.pad->name();
        EXPECT_EQ(cam->target(), c.followed) << c.pad->name();
        // Clears the pad and its camera before the next case, so the cases do not overlap in the
        // world.
        world->Destroy(&offer->sceneObject());
        Frames(1);
    }
}

TEST_F(EffectsTest, ThePreviewCameraFollowsItsTargetAndLooksAtIt) {
    Services();
    engine::SceneObject* worker = world->CreateObject("Worker");
    auto* cam = world->CreateObject("Cam")->AddComponent<BoosterCam>();
    cam->SetTarget(&worker->transform(), {-2, 5, -5});
    // Moved after SetTarget, so a camera that placed itself just once would fail. Adding the
    // offset {-2, 5, -5} to {10, 0, 10} gives {8, 5, 5}.
    worker->transform().SetPosition({10, 0, 10});
    Frames(1);
    EXPECT_EQ(cam->transform().position(), (engine::Vector3{8, 5, 5}));
    const engine::Vector3 toTarget = (worker->transform().position() - cam->transform().position()).normalized();
    // For two vectors of length one, a dot product of 1 means that they point the same way. The
    // tolerance covers float rounding.
    EXPECT_NEAR(engine::Vector3::Dot(cam->transform().forward(), toTarget), 1.0f, 1e-4f);
}

// --- Infinite stack

class InfiniteStackTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        Services();
        // Stacks, level limits and the cooker parent are all filled in inside the batch, so the
        // objects are fully wired by the time it ends.
        world->BeginBatch();
        carry = AddStack(*world->CreateObject("Carry"), "Stack", 5);
        engine::SceneObject* parent = world->CreateObject("Cookers");
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject* o = world->CreateObject("Cooker" + std::to_string(i), &parent->transform());
            auto* c = o->AddComponent<Cooker>();
            c->rawStack = AddStack(*o, "Raw", 1);
            c->cookedStack = AddStack(*o, "Cooked", 1);
            // One capacity for each cooker level: raw goes from 4 to 8 and cooked from 6 to 10
            // when level rises from 0 to 1. These replace the 1 that the stacks were created with.
            c->rawStackLevelMax = {4, 8};
            c->cookedStackLevelMax = {6, 10};
            cookers.push_back(c);
        }
        Level* level = world->CreateObject("Level")->AddComponent<Level>();
        level->cookerParents.emplace_back(parent);
        service = world->CreateObject("NewBoosters")->AddComponent<NewBoostersABManager>();
        service->playerStack = carry;
        world->EndBatch();
        Frames(1);
    }
    // The order is fixed: the carry first, then raw and cooked for each cooker. So {5, 8, 10, 4,
    // 6} reads as cooker 0 upgraded and cooker 1 not.
    std::vector<int> Capacities() {
        std::vector<int> out{carry->maxNumItems};
        for (Cooker* c : cookers) {
            out.push_back(c->rawStack->maxNumItems);
            out.push_back(c->cookedStack->maxNumItems);
        }
        return out;
    }
    // Raises the level without a purchase. SetStackSizes is needed as well, because it carries the
    // new level's limits over to the two stacks.
    void UpgradeCooker(int i) {
        cookers[static_cast<size_t>(i)]->level = 1;
        cookers[static_cast<size_t>(i)]->SetStackSizes();
    }

    Stack* carry = nullptr;
    std::vector<Cooker*> cookers;
    NewBoostersABManager* service = nullptr;
};

TEST_F(InfiniteStackTest, APeriodLiftsEveryCapacityTo1000AndGivesThemBack) {
    ASSERT_EQ(Capacities(), (std::vector<int>{5, 4, 6, 4, 6}));
    service->EnableInfiniteStack(300);
    // The service's own flag and the static one in BoosterFlags must agree at both ends of the
    // period.
    EXPECT_TRUE(service->infiniteStackEnabled);
    EXPECT_TRUE(BoosterFlags::infiniteStackEnabled);
    EXPECT_EQ(Capacities(), (std::vector<int>{1000, 1000, 1000, 1000, 1000}));
    Seconds(300 - Dt);
    EXPECT_TRUE(service->infiniteStackEnabled);
    Frames(1);
    EXPECT_FALSE(service->infiniteStackEnabled);
    EXPECT_FALSE(BoosterFlags::infiniteStackEnabled);
    EXPECT_EQ(Capacities(), (std::vector<int>{5, 4, 6, 4, 6}));
}

TEST_F(InfiniteStackTest, UpgradesDuringAPeriodAreWhatComesBack) {
    service->EnableInfiniteStack(300);
    Seconds(10);
    UpgradeCooker(1);
    // Both upgrades happen while the capacities are lifted. After one frame everything must read
    // 1000 again, and the end of the period must give back 7 and the level 1 limits, not the
    // values from its start.
    carry->maxNumItems = 7;  // a carry upgrade
    Frames(1);
    EXPECT_EQ(Capacities(), (std::vector<int>{1000, 1000, 1000, 1000, 1000}));
    Seconds(300);
    EXPECT_EQ(Capacities(), (std::vector<int>{7, 4, 6, 8, 10}));
}

TEST_F(InfiniteStackTest, TwoPeriodsInARowWithAnUpgradeBetweenEndAtTheNewLevel) {
    service->EnableInfiniteStack(60);
    Seconds(60);
    UpgradeCooker(0);
    // Nothing is lifted between the periods, so the upgrade shows at once. The second period has
    // to give back these numbers and not those remembered from the first.
    EXPECT_EQ(Capacities(), (std::vector<int>{5, 8, 10, 4, 6}));
    service->EnableInfiniteStack(60);
    Seconds(60);
    EXPECT_EQ(Capacities(), (std::vector<int>{5, 8, 10, 4, 6}));
}

TEST_F(InfiniteStackTest, AnOverlappingPeriodLengthensTheFirstAndTheOwnCapacitiesStillComeBack) {
    service->EnableInfiniteStack(300);
    Seconds(100);
    // Started at 0 and again at 100 seconds, the periods end at 300 and 400. If this second start
    // took the lifted 1000 for a stack's own capacity, the stacks would never shrink again.
    service->EnableInfiniteStack(300);
    Seconds(200);
    EXPECT_TRUE(service->infiniteStackEnabled) << "the later end counts";
    Seconds(100);
    EXPECT_FALSE(service->infiniteStackEnabled);
    EXPECT_EQ(Capacities(), (std::vector<int>{5, 4, 6, 4, 6}));
}

TEST_F(InfiniteStackTest, RemovingTheServiceMidPeriodGivesTheCapacitiesBack) {
    service->EnableInfiniteStack(300);
    // Almost the whole period is still to run, so only the removal itself can give the capacities
    // back and clear the static flag.
    world->Destroy(&service->sceneObject());
    Frames(1);
    EXPECT_FALSE(BoosterFlags::infiniteStackEnabled);
    EXPECT_EQ(Capacities(), (std::vector<int>{5, 4, 6, 4, 6}));
}

TEST_F(InfiniteStackTest, ThePadComesBackAfterItsPeriodAndTheDailyFormKeepsItsNameOutOfThePool) {
    auto* pad = PlacePad<InfiniteStackBooster>("Infinite Stack");
    pad->GiveBooster();
    EXPECT_TRUE(service->infiniteStackEnabled);
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"无限负重"}));
    pad->sceneObject().SetActive(false);  // as the offer leaves a taken permanent pad
    Seconds(300);
    // The pad was switched off for the whole period and has to be switched on again by the end of
    // it, not by a new spawn.
    EXPECT_TRUE(pad->sceneObject().activeSelf());
    EXPECT_FALSE(service->infiniteStackEnabled);

    // The argument replaces the pad's own 300 seconds, so this run ends after 60. Until then the
    // name is held in the used list.
    pad->GiveBooster(60);
    EXPECT_EQ(manager->usedBoosters(), (std::vector<std::string>{"Infinite Stack"}));
    Seconds(60);
    EXPECT_TRUE(manager->usedBoosters().empty());
    EXPECT_FALSE(service->infiniteStackEnabled);
}

}  // namespace
