// The on-screen prompts: hire prompts sharing one slot, the trash prompt for a stuck load, the station prompt.
#include <gtest/gtest.h>

#include "economy/CostCanvas.h"
#include "economy/UnlockArea.h"
#include "engine/prefs/Prefs.h"
#include "flow/CoinCount.h"
#include "flow/CompleteHelper.h"
#include "flow/SaveKeys.h"
#include "kitchen/CookerHelper.h"
#include "kitchen/GarbageCan.h"
#include "kitchen/TrashHelper.h"
#include "kitchen/UnloaderHelper.h"
#include "kitchen/WaiterHelper.h"
#include "player/Player.h"
#include "tests/dining/DiningFixture.h"
#include "ui/TextLabel.h"

namespace {

// Checks when each on-screen prompt appears, hides and ends for good. A test builds a level with
// LevelWithTables, creates the arrow, adds its prompts and calls FinishLevel before it runs
// frames. The hire and station prompts compete for one slot, HelperBase::currActiveHelper, which
// is static and therefore shared by all worlds. Wallet coins, open tables, carried items and table
// orders decide who may show, and the fact that a worker was hired is kept in Prefs across
// restarts.
class PromptTest : public DiningTest {
protected:
    void TearDown() override {
        // The slot and the completion flag are static and would otherwise carry over into the next
        // test.
        HelperBase::currActiveHelper.Reset();
        CoinCount::Instance.Reset();
        CompleteHelper::showingCompleteHelper = false;
        DiningTest::TearDown();
    }

    // A prompt with its own marker and indicator, sharing `arrow`.
    template <class T>
    T* AddPrompt(const std::string& name) {
        engine::SceneObject* o = world->CreateObject(name);
        auto* p = o->AddComponent<T>();
        engine::SceneObject* marker = world->CreateObject("Marker", &o->transform());
        world->CreateObject("Text", &marker->transform())->AddComponent<TextLabel>();
        p->visualRoot = marker;
        p->indicator = &world->CreateObject("Indicator", &o->transform())->transform();
        // The arrow is copied here, so a test must create it in the current world before adding
        // prompts; a pointer from an earlier world would dangle.
        p->camArrow = arrow;
        return p;
    }
    void Wallet(int coins) {
        // Stored before the CoinCount is created, so that the component finds the balance when it
        // starts.
        engine::Prefs::SetInt(SaveKeys::Coins, coins);
        world->CreateObject("Coins")->AddComponent<CoinCount>();
    }
    // Two open tables, so the restaurant has grown enough for hire prompts.
    void LevelWithTables(int tables) {
        BeginLevel();
        for (int i = 0; i < tables; ++i) level->tables.emplace_back(AddTable("Table" + std::to_string(i)));
    }
    // The carried stack belongs to a Player component, which is where the trash prompt's load
    // comes from.
    Stack* CarriedStack(int capacity) {
        engine::SceneObject* o = world->CreateObject("MainPlayer");
        auto* player = o->AddComponent<Player>();
        player->stack = AddStack(*o, "Carried", capacity);
        return player->stack.Get();
    }

    void Fill(Stack& stack, const std::string& path, int n) {
        // The qualified name selects GameFixture's SpawnItem even if a class in between declares
        // its own. Each item is asserted, so a stack that is too small fails at the first one
        // refused.
        for (int i = 0; i < n; ++i) ASSERT_TRUE(stack.AddItem(GameFixture::SpawnItem(path)));
    }
    // Prefs and statics are left alone, so calling this works as a restart. Pointers into the old
    // world, including arrow, are invalid afterwards.
    void NewWorld() {
        world.reset();
        world = std::make_unique<engine::World>();
        RegisterFood("Burger", FoodType::Burger, true);
        RegisterFood("Fries", FoodType::Fries, true);
        RegisterItem("Items/Raw", StackItem::ItemType::Raw, "");
    }

    engine::SceneObject* arrow = nullptr;
};

TEST_F(PromptTest, HirePromptsShareOneSlotAndEndWhenTheWorkerIsHired) {
    // 19 and 20 coins sit on either side of the price at which a hire prompt may show. The round
    // with 20 comes last because the checks after the loop go on with its world.
    for (int coins : {19, 20}) {
        NewWorld();
        LevelWithTables(2);
        arrow = world->CreateObject("Arrow");
        Wallet(coins);
        auto* waiter = AddPrompt<WaiterHelper>("WaiterPrompt");
        auto* unloader = AddPrompt<UnloaderHelper>("UnloaderPrompt");
        FinishLevel();
        Frames(2);
        // The first prompt to run its check holds the slot; the other waits hidden.
        EXPECT_EQ(waiter->visualRoot->activeSelf(), coins >= 20) << coins;
        EXPECT_FALSE(unloader->visualRoot->activeSelf()) << coins;
        EXPECT_EQ(HelperBase::currActiveHelper.Get() == &waiter->sceneObject(), coins >= 20) << coins;
    }

    WaiterHelper* waiter = WaiterHelper::Instance.Get();
    UnloaderHelper* unloader = UnloaderHelper::Instance.Get();
    // Reporting the hire releases the slot and saves the fact, and within one frame the waiting
    // unloader prompt takes over.
    waiter->ReportUnlock();
    Frames(1);
    EXPECT_FALSE(waiter->visualRoot->activeSelf());
    EXPECT_TRUE(unloader->visualRoot->activeSelf());
    EXPECT_TRUE(unloader->HoldsSlot());
    EXPECT_EQ(engine::Prefs::GetInt(WaiterHelper::HiredKey), 1);

    // A restart: the hired worker's prompt is off before its first frame.
    NewWorld();
    LevelWithTables(2);
    arrow = world->CreateObject("Arrow");
    Wallet(100);
    waiter = AddPrompt<WaiterHelper>("WaiterPrompt");
    unloader = AddPrompt<UnloaderHelper>("UnloaderPrompt");
    FinishLevel();
    Frames(1);
    // With the hired flag saved, the waiter prompt switches itself off and never claims the slot,
    // although 100 coins would be enough for it.
    EXPECT_FALSE(waiter->enabled());
    EXPECT_FALSE(waiter->shouldHelp);
    EXPECT_TRUE(unloader->HoldsSlot());
}

TEST_F(PromptTest, HirePromptsWaitForASecondTable) {
    LevelWithTables(2);
    // An inactive table stays in the level's list but does not count as open, so 500 coins alone
    // are not enough.
    level->tables[1]->sceneObject().SetActive(false);
    arrow = world->CreateObject("Arrow");
    Wallet(500);
    auto* unloader = AddPrompt<UnloaderHelper>("UnloaderPrompt");
    FinishLevel();
    Frames(2);
    EXPECT_FALSE(unloader->visualRoot->activeSelf());
    level->tables[1]->sceneObject().SetActive(true);
    // One frame is enough, because the prompt keeps checking while it is hidden.
    Frames(1);
    EXPECT_TRUE(unloader->visualRoot->activeSelf());
}

TEST_F(PromptTest, TheTrashPromptShowsOnlyForALoadNobodyCanTake) {
    struct Case {
        const char* name;
        bool rawLoad;
        bool cookerFull;
        bool tableOpen;
        bool stuck;
    };
    // A raw load is stuck when no cooker has room for it. A cooked load is stuck when no table
    // wants it, so the last two cases differ only in the table.
    for (Case c : {Case{"raw, a cooker has room", true, false, false, false},
                   Case{"raw, every cooker full", true, true, false, true},
                   Case{"burgers, an open table", false, true, true, false},
                   Case{"burgers, tables busy with other dishes", false, true, false, true}}) {
        // Prefs and world are both cleared so that no case sees the state of the one before.
        engine::Prefs::DeleteAll();
        NewWorld();
        LevelWithTables(1);
        Cooker* cooker = AddCooker("Burger");
        Stack* carried = CarriedStack(4);
        engine::SceneObject* can = world->CreateObject("Can");
        can->transform().SetPosition({6, 0, -3});
        can->AddComponent<GarbageCan>();
        arrow = world->CreateObject("Arrow");
        auto* trash = AddPrompt<TrashHelper>("TrashPrompt");
        FinishLevel();
        Frames(1);
        // The indicator is placed over the garbage can before there is any load to throw away;
        // only x and z are checked, as the height is not the can's.
        EXPECT_FLOAT_EQ(trash->indicator->position().x, 6.0f) << c.name;
        EXPECT_FLOAT_EQ(trash->indicator->position().z, -3.0f) << c.name;

        // Four items fill the carried stack to its capacity of 4.
        Fill(*carried, c.rawLoad ? "Items/Raw" : "Items/Burger", 4);
        if (c.cookerFull) {
            // Both stacks are filled so that the cooker can take no raw item.
            Fill(*cooker->rawStack, "Items/Raw", 5);
            Fill(*cooker->cookedStack, "Items/Burger", 10);
        }
        Table* table = level->tables[0].Get();
        table->SetIsOpen(c.tableOpen);
        // The closed table is given an order for Fries only, so it is occupied but has no use for
        // the burgers.
        if (!c.tableOpen) (*table->orders)[FoodRecord("Fries")] = 2;
        Frames(1);
        EXPECT_EQ(trash->IsStuck(), c.stuck) << c.name;
        EXPECT_EQ(trash->visualRoot->activeSelf(), c.stuck) << c.name;

        // The completion prompt comes first.
        CompleteHelper::showingCompleteHelper = true;
        Frames(1);
        EXPECT_FALSE(trash->visualRoot->activeSelf()) << c.name;
        // Cleared by hand because NewWorld does not touch statics, and the next case would start
        // with its prompt suppressed.
        CompleteHelper::showingCompleteHelper = false;
    }
}

TEST_F(PromptTest, TheStationPromptPointsAtThePadOfTheCookerAnOrderNeeds) {
    NewWorld();
    LevelWithTables(1);
    // The burger cooker waits behind a pad that has not been bought: its content is inactive.
    engine::SceneObject* areaObject = world->CreateObject("BurgerUnlock", &kitchen->transform());
    auto* area = areaObject->AddComponent<UnlockArea>();
    engine::SceneObject* label = world->CreateObject("Cost", &areaObject->transform());
    // The prompt is expected to point at this cost label, so it gets a position of its own, away
    // from the origin.
    label->transform().SetPosition({-4, 0.05f, 7});
    area->costCanvas = label->AddComponent<CostCanvas>();
    engine::SceneObject* content = world->CreateObject("Content", &areaObject->transform());
    content->SetActive(false);
    Cooker* burgers = AddCooker("Burger");
    // Under the inactive content the cooker counts as not yet bought, though its own object is
    // still switched on.
    burgers->transform().SetParent(&content->transform(), true);
    AddCooker("Fries");
    arrow = world->CreateObject("Arrow");
    auto* prompt = AddPrompt<CookerHelper>("CookerPrompt");
    // The height of 2 is set here so the test can tell which coordinate comes from the indicator
    // and which from the pad.
    prompt->indicator->SetPosition({0, 2, 0});
    FinishLevel();
    Frames(1);
    // The cooker behind the pad is listed as well; without it the prompt could not find a pad for
    // a Burger order.
    ASSERT_EQ(level->cookers.size(), 2u);

    Table* table = level->tables[0].Get();
    (*table->orders)[FoodRecord("Fries")] = 1;
    // The check is called directly, so the result does not depend on when the prompt would next
    // run it by itself.
    prompt->CheckAndShow();
    EXPECT_FALSE(prompt->showArrow);  // the fries cooker is bought

    (*table->orders)[FoodRecord("Burger")] = 2;
    prompt->CheckAndShow();
    EXPECT_TRUE(prompt->showArrow);
    EXPECT_TRUE(prompt->HoldsSlot());
    // x and z are taken from the cost label at (-4, 0.05, 7), while y stays at the indicator's own
    // height of 2.
    EXPECT_EQ(prompt->indicatorPos, (engine::Vector3{-4, 2, 7}));
    // The label is found with inactive objects included, and the name of the missing dish ends the
    // sentence.
    EXPECT_EQ(prompt->visualRoot->GetComponentInChildren<TextLabel>(true)->text, "购置一个烹饪机提供Burger");
    // This is true while the burger cooker's content is still inactive, so the call does not tell
    // a bought station from an unbought one.
    EXPECT_TRUE(prompt->IsFoodInActiveCookers(FoodRecord("Burger")));

    // The pad is bought: the next check finds every dish covered and the prompt ends for good.
    content->SetActive(true);
    prompt->CheckAndShow();
    EXPECT_FALSE(prompt->visualRoot->activeSelf());
    EXPECT_FALSE(prompt->HoldsSlot());
    // Disabling the component ends its checks, so a later order will not bring the prompt back.
    EXPECT_FALSE(prompt->enabled());
}

}  // namespace
