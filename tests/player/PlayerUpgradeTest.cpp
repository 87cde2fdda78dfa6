// The cook's upgrade pads: pay-in, the level gate, progress across a store reopen, speeds, the last index.
#include <memory>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "economy/CostCanvas.h"
#include "economy/EconomyTypes.h"
#include "economy/UpgradeLevel.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/WalkerController.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "flow/FlowContentTypes.h"
#include "flow/Global.h"
#include "flow/LevelManager.h"
#include "player/MainPlayerUpgradable.h"
#include "player/MainPlayerUpgradable2.h"
#include "player/PlayerTypes.h"
#include "tests/support/TempDir.h"
#include "ui/TextLabel.h"

namespace {

// The pad's texts are compared exactly, including the tags, the space before the line break and
// the break itself.
constexpr const char* LockedText = "下一关解锁等级";
constexpr const char* FasterText = "<b>升级人物:</b> \n<i>速度+1</i>";
constexpr const char* TallerText = "<b>升级人物:</b> \n<i>负重+1</i>";

// The lists run parallel by index. An entry of costs is the price of reaching that index, so a pad
// at index 0 asks for costs[1], which is 10, and costs[0] is not charged. MakePad creates one
// level per cost, while the other two lists may be shorter or empty.
struct PadShape {
    std::vector<int> costs = {0, 10, 20, 30};
    std::vector<float> speeds = {5, 6, 7, 8};
    std::vector<int> stacks = {5, 6, 7, 8};
    bool first = false;  // the first pad's class instead of the one in use
};

// Plain pointers into the current world. Restart destroys that world, so a test must build its pad
// again before it uses these.
struct PadParts {
    MainPlayerUpgradable* pad = nullptr;
    engine::SceneObject* object = nullptr;
    engine::Collider* zone = nullptr;
    CostCanvas* canvas = nullptr;
    engine::Text* cost = nullptr;
    engine::Text* level = nullptr;
    engine::Text* message = nullptr;
    TextLabel* desc = nullptr;
    std::vector<engine::SceneObject*> roots;
};

// Holds pointers into the current world, so it goes stale on Restart just as PadParts does.
struct Cook {
    MainPlayer* main = nullptr;
    Stack* stack = nullptr;
    engine::WalkerController* walker = nullptr;
};

// A store file that is closed and opened again by Restart, as a quit and relaunch would.
class PlayerUpgradeTest : public ::testing::Test {
protected:
    // The log is created once here and survives Restart, so its counts add up over a whole test
    // rather than over one run of the game.
    PlayerUpgradeTest() : log(std::make_shared<platform::CallLog>()) {
        OpenStore();
        Reset();
    }
    ~PlayerUpgradeTest() override {
        // The world goes first, while the store and services its components may use are still in
        // place.
        world.reset();
        ResetStatics();
        platform::Services::Reset();
        engine::Prefs::SetStore(nullptr);
    }

    // The order matters: the world goes while its store is still open, and Prefs lets go of the
    // store pointer before the store is destroyed, or it would point at freed memory. Stored
    // values carry over, but pointers to pads, cooks and wallets do not.
    void Restart() {
        world.reset();
        engine::Prefs::SetStore(nullptr);
        store.reset();
        OpenStore();
        Reset();
    }
    // The value is stored, so it lasts across Restart. Tests set it before the pad's first step,
    // when the pad settles whether it is open.
    void SetLevelNumber(int n) { engine::Prefs::SetInt(SaveKeys::LevelNumber, n); }

    PadParts MakePad(const PadShape& shape = {}, const std::string& name = "PlayerPad") {
        PadParts p;
        // The pad and the parts it refers to are created and linked inside one batch, which ends
        // only after the last level has been added.
        world->BeginBatch();
        p.object = world->CreateObject(name);
        auto* box = p.object->AddComponent<engine::BoxCollider>(engine::Vector3(2, 2, 2));
        box->isTrigger = true;
        p.zone = box;
        auto* label = world->CreateObject("Cost", &p.object->transform());
        p.canvas = label->AddComponent<CostCanvas>();
        auto text = [&](const char* n) {
            // A holder for each text keeps them apart: if the three hung directly from the label,
            // moving the level text's parent would shift the price and message with it.
            auto* holder = world->CreateObject(std::string(n) + "Holder", &label->transform());
            return world->CreateObject(n, &holder->transform())->AddComponent<engine::Text>();
        };
        p.cost = text("Price");
        p.level = text("Level");
        p.message = text("Message");
        p.canvas->newCostText = p.cost;
        p.canvas->newLevelText = p.level;
        p.canvas->newMessageText = p.message;
        p.canvas->newCoin = world->CreateObject("Coin", &label->transform());
        if (shape.first) {
            p.pad = p.object->AddComponent<MainPlayerUpgradable>();
        } else {
            // Only this class has a description, so for the first pad desc stays null and no Desc
            // object exists.
            auto* second = p.object->AddComponent<MainPlayerUpgradable2>();
            p.desc = world->CreateObject("Desc", &p.object->transform())->AddComponent<TextLabel>();
            second->descText = p.desc;
            p.pad = second;
        }
        p.pad->costCanvas = p.canvas;
        p.pad->speedUpgrades = shape.speeds;
        p.pad->stackUpgrades = shape.stacks;
        for (size_t i = 0; i < shape.costs.size(); ++i) {
            auto* levelObject = world->CreateObject("Level" + std::to_string(i), &p.object->transform());
            auto* level = levelObject->AddComponent<UpgradeLevel>();
            level->cost = shape.costs[i];
            // The look is a child of the level object, so hiding it leaves the object that carries
            // UpgradeLevel active.
            p.roots.push_back(world->CreateObject("Look", &levelObject->transform()));
            level->root = p.roots.back();
            p.pad->upgradeLevels.emplace_back(level);
        }
        world->EndBatch();
        return p;
    }

    // The steered cook at `pos`, reaching its pad through the level, as a restaurant scene wires it.
    Cook MakeCook(engine::SceneObject* padObject, engine::Vector3 pos = {0, 0, 10}) {
        // The default position is 10 away from a pad at the origin, so the cook takes its speed
        // and capacity from the pad without paying. Pass {0, 0, 0} to stand it on the pad. The pad
        // has to be made first, since its object is handed to the Level here.
        Cook c;
        world->BeginBatch();
        auto* levelObject = world->CreateObject("Level");
        auto* level = levelObject->AddComponent<Level>();
        level->mainPlayerUpgradable2 = padObject;
        auto* o = world->CreateObject("MainPlayer");
        o->transform().SetPosition(pos);
        auto* rb = o->AddComponent<engine::Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        o->AddComponent<engine::BoxCollider>(engine::Vector3(1, 1, 1));
        c.stack = world->CreateObject("Stack", &o->transform())->AddComponent<Stack>();
        c.walker = o->AddComponent<engine::WalkerController>();
        o->AddComponent<Player>()->stack = c.stack;
        c.main = o->AddComponent<MainPlayer>();
        world->EndBatch();
        return c;
    }

    CoinCount* MakeWallet(int coins) {
        // Overwrites coins kept from before a Restart, so a test that wants to see a saved balance
        // must not call this again.
        engine::Prefs::SetInt(SaveKeys::Coins, coins);
        return world->CreateObject("CoinCount")->AddComponent<CoinCount>();
    }

    void Steps(int n = 1) {
        for (int i = 0; i < n; ++i) world->Step(0.02f);
    }

    // Reads each look's own switch, in index order, without regard to whether its parents are
    // active.
    static std::vector<bool> Shown(const PadParts& p) {
        std::vector<bool> shown;
        for (auto* r : p.roots) shown.push_back(r->activeSelf());
        return shown;
    }
    // Buyable, LockedUntilNextLevel and Gone exclude one another: the first two need the label
    // active and differ in the zone, and Gone needs the label inactive. A half-updated pad can
    // fail all three.
    static bool Buyable(const PadParts& p) {
        return p.zone->enabled() && p.canvas->sceneObject().activeSelf() && p.cost->enabled() &&
               !p.message->enabled();
    }
    // The message is a parameter because the first pad's class shows a different text.
    static bool LockedUntilNextLevel(const PadParts& p, const std::string& message = LockedText) {
        return !p.zone->enabled() && p.canvas->sceneObject().activeSelf() && !p.cost->enabled() &&
               p.message->enabled() && p.message->text == message;
    }
    static bool Gone(const PadParts& p) { return !p.zone->enabled() && !p.canvas->sceneObject().activeSelf(); }

    // Declared before the store, so the directory outlives the open file in it.
    testsupport::TempDir dir{"player-upgrade-test"};
    std::unique_ptr<engine::PreferenceStore> store;
    std::shared_ptr<platform::CallLog> log;
    std::unique_ptr<engine::World> world;

private:
    void OpenStore() {
        // The path is the same on each call, which is how Restart finds the values written before
        // it.
        store = std::make_unique<engine::PreferenceStore>(dir.path() / "prefs.db");
        engine::Prefs::SetStore(store.get());
    }
    static void ResetStatics() {
        ResetPlayerStatics();
        LevelManager::Instance.Reset();
        // This counter and LevelManager are not covered by ResetPlayerStatics, so they are cleared
        // here.
        Global::GameUpgradeOrUnlockTimes = 0;
    }
    void Reset() {
        // Statics are cleared before the new world is made, so its components find no Instance
        // left from the last one.
        ResetStatics();
        platform::Services s;
        s.kit = std::make_shared<platform::ScriptedPublisherKit>(log);
        s.haptics = std::make_shared<platform::ScriptedHaptics>(log);
        platform::Services::Install(s);
        world = std::make_unique<engine::World>();
        world->GetSystem<engine::UISystem>();
    }
};

TEST_F(PlayerUpgradeTest, NewInstallIsLockedAndTheNextLevelPaysForFasterLegsAndATallerPile) {
    MakeWallet(100);
    PadParts p = MakePad();
    Cook cook = MakeCook(p.object, {0, 0, 0});
    Steps(60);
    EXPECT_TRUE(LockedUntilNextLevel(p));
    EXPECT_EQ(p.level->text, "等级1");
    EXPECT_EQ(CoinCount::Instance->Count(), 100) << "standing on a locked pad pays nothing";
    // The authored 5 plus the pad's raise of 2.
    EXPECT_FLOAT_EQ(cook.walker->GetMovementSpeed(), 7.0f);
    EXPECT_EQ(cook.stack->maxNumItems, 5);

    Restart();
    SetLevelNumber(1);
    MakeWallet(100);
    p = MakePad();
    cook = MakeCook(p.object, {0, 0, 0});
    // A single step covers only the entry, since payments come from the stays after it. The price
    // can therefore still be read in full as 10.
    Steps(1);
    EXPECT_TRUE(Buyable(p));
    EXPECT_EQ(p.cost->text, "10");
    EXPECT_EQ(p.desc->text, FasterText);
    // At the usual pace the bites 1, 1, 1, 1, 1, 2, 2 make 9, and the next one, worth 3, is cut to
    // the 1 still owed. The price is met near step 42, and the remaining steps show that nothing
    // more is taken.
    Steps(60);
    EXPECT_EQ(p.pad->GetUpgradeNum(), 1);
    EXPECT_EQ(CoinCount::Instance->Count(), 90) << "the price exactly, then the cook stops paying";
    EXPECT_EQ(p.pad->GetAmountLeft(), 20);
    // The fallback of -1 tells a key that was not written from a stored 0.
    EXPECT_EQ(engine::Prefs::GetInt("MainPlayerUpgrade2currIdx", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("MainPlayerUpgrade2amtLeft", -1), 20);
    EXPECT_EQ(Shown(p), (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE(LockedUntilNextLevel(p)) << "one upgrade per level played";
    EXPECT_EQ(p.level->text, "等级2");
    // The log also covers the run before Restart, so this shows that the locked pad sent no event.
    EXPECT_EQ(log->Count("CustomEvent"), 1);
    EXPECT_EQ(Global::GameUpgradeOrUnlockTimes, 0) << "the cook's pad is not counted for interstitial pacing";
    ASSERT_NE(log->Last("CustomEvent"), nullptr);
    EXPECT_EQ(log->Last("CustomEvent")->args.front(), "MainPlayerUpgrade:Level 1");
    // Authored 5, 6, 7, 8 walk at 7, 8, 9, 10.
    EXPECT_FLOAT_EQ(cook.walker->GetMovementSpeed(), 8.0f);
    EXPECT_EQ(cook.stack->maxNumItems, 6);
    EXPECT_EQ(cook.stack->numHigh, 6);
    EXPECT_EQ(cook.main->lvlNum, 1);
}

TEST_F(PlayerUpgradeTest, TheLevelReachedGatesEachIndex) {
    struct Case {
        int levelNumber;
        int storedIdx;
        enum { Open, Locked, Gone } state;
    };
    // A pad is open while the level number is above its index and a further index exists: level 1
    // opens index 0 but not index 1. At index 3, the last one here, it is gone whatever the level,
    // and so it is for {2, 8}.
    const Case cases[] = {
        {0, 0, Case::Locked}, {1, 0, Case::Open},   {1, 1, Case::Locked}, {2, 1, Case::Open},
        {7, 2, Case::Open},   {3, 3, Case::Gone},   {9, 3, Case::Gone},   {2, 8, Case::Gone},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "level " << k.levelNumber << ", index " << k.storedIdx);
        // The store keeps its values between cases, so both the level number and the index are
        // written again for each.
        Restart();
        SetLevelNumber(k.levelNumber);
        engine::Prefs::SetInt("MainPlayerUpgrade2currIdx", k.storedIdx);
        PadParts p = MakePad();
        Steps(1);
        EXPECT_EQ(Buyable(p), k.state == Case::Open);
        EXPECT_EQ(LockedUntilNextLevel(p), k.state == Case::Locked);
        EXPECT_EQ(Gone(p), k.state == Case::Gone);
        // The level text follows the stored index without clamping, so index 8 reads as level 9
        // while the look stays at the last entry.
        EXPECT_EQ(p.level->text, "等级" + std::to_string(k.storedIdx + 1));
        // A stored index past the list shows the last level.
        for (int r = 0; r < 4; ++r) EXPECT_EQ(p.roots[r]->activeSelf(), r == std::min(k.storedIdx, 3)) << r;
    }
}

TEST_F(PlayerUpgradeTest, PartialPaymentAndIndexSurviveAStoreReopen) {
    SetLevelNumber(5);
    PadParts p = MakePad();
    Steps(1);
    // Coins are handed to the pad directly, with no cook or wallet, so the figures do not depend
    // on the paying pace. 7 of 10 leaves 3, hence false.
    EXPECT_FALSE(p.pad->AddCoins(7));
    EXPECT_EQ(p.cost->text, "3");
    Restart();
    p = MakePad();
    Steps(1);
    EXPECT_EQ(p.pad->GetAmountLeft(), 3);
    EXPECT_EQ(p.cost->text, "3");
    // The full rest in one payment: the next level's whole price is what is left, and what is stored.
    EXPECT_TRUE(p.pad->AddCoins(3));
    EXPECT_EQ(p.pad->GetAmountLeft(), 20);
    EXPECT_EQ(p.cost->text, "20");
    Restart();
    p = MakePad();
    Steps(1);
    EXPECT_EQ(p.pad->GetUpgradeNum(), 1);
    // 20 is costs[2]. A stored 0 would mean a free upgrade after the reopen, and 10 would charge
    // the old price again.
    EXPECT_EQ(p.pad->GetAmountLeft(), 20);
    EXPECT_EQ(Shown(p), (std::vector<bool>{false, true, false, false}));
    // The authored 6 at index 1 plus 2.
    EXPECT_FLOAT_EQ(p.pad->GetSpeed(), 8.0f);
    EXPECT_EQ(p.pad->GetStackSize(), 6);
}

TEST_F(PlayerUpgradeTest, TheLastIndexTakesNoMoreCoins) {
    SetLevelNumber(10);
    MakeWallet(1000);
    PadParts p = MakePad();
    Steps(1);
    // Each payment matches the price of the next index exactly, so each returns true and the index
    // moves from 0 to 3.
    EXPECT_TRUE(p.pad->AddCoins(10));
    EXPECT_TRUE(p.pad->AddCoins(20));
    EXPECT_TRUE(p.pad->AddCoins(30));
    EXPECT_EQ(p.pad->GetUpgradeNum(), 3);
    EXPECT_TRUE(Gone(p));
    // Besides the disabled zone, nothing is owed, and a pad with nothing left takes no payment.
    EXPECT_EQ(p.pad->GetAmountLeft(), 0);
    EXPECT_FLOAT_EQ(p.pad->GetSpeed(), 10.0f);
    EXPECT_FLOAT_EQ(p.pad->GetNextSpeed(), 10.0f) << "the next entry is clamped to the list";
    EXPECT_EQ(p.pad->GetNextStackSize(), 8);
    // A cook walking onto it pays nothing.
    Cook cook = MakeCook(p.object, {0, 0, 0});
    Steps(60);
    EXPECT_EQ(CoinCount::Instance->Count(), 1000);
    EXPECT_EQ(p.pad->GetUpgradeNum(), 3);
    // The cook was made after the last purchase, so the capacity of 8 comes from the pad's saved
    // index, not from watching an upgrade happen.
    EXPECT_EQ(cook.stack->maxNumItems, 8);
}

TEST_F(PlayerUpgradeTest, OnlyThePadInUseRaisesItsSpeedsAndOnlyOnce) {
    struct Case {
        bool first;
        bool padStartsFirst;
        std::vector<float> speeds;
    };
    // The second pad raises its speeds by 2 whichever side starts first, and the first pad leaves
    // them as authored. The first pad has no cook in this test to show it, so it appears only as
    // starting first.
    const Case cases[] = {
        {false, false, {7, 8, 9}},
        {false, true, {7, 8, 9}},
        {true, true, {5, 6, 7}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << (k.first ? "first pad" : "second pad")
                                        << (k.padStartsFirst ? ", pad starts first" : ", cook starts first"));
        Restart();
        PadShape shape;
        shape.first = k.first;
        shape.speeds = {5, 6, 7};
        shape.costs = {0, 10, 20};
        PadParts p = MakePad(shape, "BoothPad");
        // An inactive pad starts only once the cook shows it, after loading it.
        if (k.padStartsFirst)
            Steps(1);
        else
            p.object->SetActive(false);
        if (!k.first) MakeCook(p.object);
        Steps(2);
        // A repeated Load must not raise the speeds again: 5 has to stay at 7 and not become 9.
        p.pad->Load();
        EXPECT_EQ(p.pad->speedUpgrades, k.speeds);
        // The object is named BoothPad to tell the two apart: the first pad saves under its
        // object's name, the second under a fixed prefix.
        EXPECT_EQ(p.pad->SavePrefix(), k.first ? "BoothPad" : "MainPlayerUpgrade2");
        // No level number is stored in this test, so index 0 stays locked.
        EXPECT_TRUE(LockedUntilNextLevel(p, k.first ? "Reach the next level" : LockedText));
    }
}

TEST_F(PlayerUpgradeTest, TheDescriptionNamesWhatTheNextIndexBrings) {
    SetLevelNumber(10);
    PadShape shape;
    // The lists change one at a time: going to index 1 raises only the speed, going to index 2
    // only the capacity. Where both rise, as in the default shape, the speed text is the one
    // shown.
    shape.speeds = {5, 6, 6};
    shape.stacks = {5, 5, 6};
    shape.costs = {0, 10, 20};
    PadParts p = MakePad(shape);
    // Placeholder text, so the next check proves that the pad wrote the description itself.
    p.desc->SetText("authored");
    Steps(1);
    EXPECT_EQ(p.desc->text, FasterText);
    p.pad->AddCoins(10);
    EXPECT_EQ(p.desc->text, TallerText);
    p.pad->AddCoins(20);
    EXPECT_EQ(p.desc->text, TallerText) << "nothing more to gain keeps the last text";
}

TEST_F(PlayerUpgradeTest, SwitchedOffPadHidesUntilSwitchedOn) {
    SetLevelNumber(3);
    PadParts p = MakePad();
    Steps(1);
    // Both switches are checked without a step between, so they must take effect inside the call.
    // Switching on again works out the state afresh, with the price still 10.
    p.pad->SetCanUpgrade(false);
    EXPECT_TRUE(Gone(p));
    p.pad->SetCanUpgrade(true);
    EXPECT_TRUE(Buyable(p));
    EXPECT_EQ(p.cost->text, "10");
}

TEST_F(PlayerUpgradeTest, BadStoredOrAuthoredValuesFallBackWithALogLine) {
    // Capturing starts before the pad exists, because the lines are logged while it loads.
    engine::Log::Capture capture;
    SetLevelNumber(2);
    engine::Prefs::SetInt("MainPlayerUpgrade2currIdx", -3);
    PadShape shape;
    shape.speeds = {};
    shape.stacks = {};
    PadParts p = MakePad(shape);
    Cook cook = MakeCook(p.object);
    Steps(2);
    // The bad index falls back to 0. The costs are intact, so the pad still asks for 10 and can be
    // bought, while the cook gets 7 and 5, the same figures the default lists give at index 0.
    EXPECT_EQ(p.pad->GetUpgradeNum(), 0);
    EXPECT_EQ(p.pad->GetAmountLeft(), 10);
    EXPECT_TRUE(capture.Contains("stored index -3"));
    EXPECT_TRUE(capture.Contains("no speeds authored"));
    EXPECT_TRUE(capture.Contains("no carry capacities authored"));
    EXPECT_FLOAT_EQ(cook.walker->GetMovementSpeed(), 7.0f);
    EXPECT_EQ(cook.stack->maxNumItems, 5);
    EXPECT_TRUE(Buyable(p));
}

// The pad as a level scene authors it.
TEST_F(PlayerUpgradeTest, APadAuthoredInContentTakesCoins) {
    // Each component type named in the scene below must be registered before loading. The scene
    // draws on physics, UI, economy, flow and player types.
    engine::RegisterPhysicsTypes();
    engine::RegisterUiTypes();
    RegisterEconomyTypes();
    RegisterFlowContentTypes();
    RegisterPlayerTypes();
    SetLevelNumber(1);
    // The pad is listed before its collider and refers to levels and texts further down, so
    // loading may not rely on the order of the text. The scene has no cook and no wallet.
    const std::string scene = R"({"objects": [
        {"name": "PlayerPad", "components": [
            {"type": "MainPlayerUpgradable2", "fields": {
                "upgradeLevels": ["PlayerPad/L0", "PlayerPad/L1", "PlayerPad/L2"],
                "costCanvas": "PlayerPad/Cost", "descText": "PlayerPad/Desc",
                "speedUpgrades": [5, 6, 7], "stackUpgrades": [4, 5, 6]}},
            {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2], "center": [0, 1, 0]}}],
         "children": [
            {"name": "L0", "components": [{"type": "UpgradeLevel", "fields": {"cost": 0, "root": "PlayerPad/L0/Look"}}],
             "children": [{"name": "Look"}]},
            {"name": "L1", "components": [{"type": "UpgradeLevel", "fields": {"cost": 15, "root": "PlayerPad/L1/Look"}}],
             "children": [{"name": "Look"}]},
            {"name": "L2", "components": [{"type": "UpgradeLevel", "fields": {"cost": 30, "root": "PlayerPad/L2/Look"}}],
             "children": [{"name": "Look"}]},
            {"name": "Cost", "components": [{"type": "CostCanvas", "fields": {
                "newCostText": "PlayerPad/Cost/Price", "newLevelText": "PlayerPad/Cost/LevelHolder/Level",
                "newMessageText": "PlayerPad/Cost/Message"}}],
             "children": [{"name": "Price", "components": [{"type": "Text"}]},
                          {"name": "LevelHolder", "children": [{"name": "Level", "components": [{"type": "Text"}]}]},
                          {"name": "Message", "components": [{"type": "Text"}]}]},
            {"name": "Desc", "components": [{"type": "Text"}, {"type": "TextLabel"}]}]},
        {"name": "Level", "components": [{"type": "Level", "fields": {"mainPlayerUpgradable2": "PlayerPad"}}]}]})";
    engine::LoadResult r = engine::Content::LoadSceneFromJson(*world, "PadScene", scene);
    ASSERT_TRUE(r.ok) << r.error;
    engine::SceneObject* padObject = world->FindObject("PlayerPad");
    ASSERT_NE(padObject, nullptr);
    auto* pad = padObject->GetComponent<MainPlayerUpgradable2>();
    ASSERT_NE(pad, nullptr);
    Steps(1);
    engine::SceneObject* cost = padObject->FindChild("Cost");
    EXPECT_EQ(cost->FindChild("Price")->GetComponent<engine::Text>()->text, "15");
    // The label places the level text's parent, so that text needs a holder of its own below the label.
    EXPECT_EQ(cost->transform().localPosition(), engine::Vector3(0, 0, 0));
    // The pad's label moves the holder and not itself: the offset lands here, while the label
    // above stays at the origin.
    EXPECT_EQ(cost->FindChild("LevelHolder")->transform().localPosition(), engine::Vector3(0, -15, -0.5f));
    EXPECT_EQ(padObject->FindChild("Desc")->GetComponent<engine::Text>()->text, FasterText);
    EXPECT_TRUE(padObject->GetComponent<engine::Collider>()->enabled());
    // The authored 5, 6, 7 are raised by 2 without a cook in the scene.
    EXPECT_EQ(pad->speedUpgrades, (std::vector<float>{7, 8, 9}));
    EXPECT_TRUE(pad->AddCoins(15));
    EXPECT_TRUE(padObject->FindChild("L1")->FindChild("Look")->activeSelf());
    EXPECT_FALSE(padObject->FindChild("L0")->FindChild("Look")->activeSelf());
    // The second entry of stackUpgrades, now that the 15 has moved the pad to index 1.
    EXPECT_EQ(pad->GetStackSize(), 5);
}

}  // namespace
