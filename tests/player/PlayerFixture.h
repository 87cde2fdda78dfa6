// A small world per test: carrying characters, station zones with pools, pay-in pads, scripted outside services.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "channel/SDKManager.h"
#include "cosmetics/SkinManager.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Input.h"
#include "engine/ui/UISystem.h"
#include "engine/view/Screen.h"
#include "flags/ABTestManager.h"
#include "flags/BrindlekitHelper.h"
#include "flow/CoinCount.h"
#include "flow/Level.h"
#include "flow/SaveKeys.h"
#include "items/ItemPool.h"
#include "items/Stack.h"
#include "platform/CallLog.h"
#include "platform/ScriptedHaptics.h"
#include "platform/ScriptedPublisherKit.h"
#include "platform/Services.h"
#include "player/ICoinCollector.h"
#include "player/JoystickManager.h"
#include "player/MainPlayer.h"
#include "player/Player.h"
#include "ui/HapticManager.h"
#include "ui/SoundManager.h"

// Clears the singletons and static switches that would otherwise carry over from one test to the
// next in the same process. Both fixtures call it before and after a test, so a new static used by
// player code needs a line here.
inline void ResetPlayerStatics() {
    MainPlayer::Instance.Reset();
    JoystickManager::Instance.Reset();
    CoinCount::Instance.Reset();
    Level::CurrentLevel.Reset();
    SkinManager::Instance.Reset();
    HapticManager::Instance.Reset();
    // A static switch of its own: resetting Instance on the line above does not touch it.
    HapticManager::hapticEnabled = true;
    SoundManager::SetInstance(nullptr);
    BrindlekitHelper::IsInAd = false;
    SDKManager::ResetForTests();
    ABTestManager::ResetSwitches();
    engine::Input::Reset();
    engine::Screen::Reset();
}

// A pad that takes coins until `left` reaches 0, recording each payment with the frame it came in.
class TestPad : public engine::Component, public ICoinCollector {
public:
    int left = 1000000;
    bool canTrigger = true;
    int enters = 0, leaves = 0;
    std::vector<std::pair<int, int>> payments;  // (physics step, amount)

    // Returns true once the price is met. The amount is not clamped, so an overpayment shows up in
    // the record: with left at 3, paying 5 leaves -2 and still returns true.
    bool AddCoins(int amt) override {
        // The frame number equals the physics step only while a test advances the world through
        // Steps.
        payments.emplace_back(world().time().frameCount, amt);
        left -= amt;
        return left <= 0;
    }
    void EnterArea() override { ++enters; }
    void LeaveArea() override { ++leaves; }
    // Independent of left, so a test can tell a pad that refuses to trigger from one that triggers
    // but needs nothing.
    bool CanTrigger() override { return canTrigger; }
    int GetAmountLeft() override { return left; }
};

class PlayerTest : public ::testing::Test {
protected:
    // The world already exists when this body runs, but holds no objects yet, so the statics are
    // cleared and the services installed before a component can look for them.
    PlayerTest()
        : log(std::make_shared<platform::CallLog>()),
          kit(std::make_shared<platform::ScriptedPublisherKit>(log)),
          haptics(std::make_shared<platform::ScriptedHaptics>(log)) {
        ResetPlayerStatics();
        platform::Services s;
        // The fixture and the installed services share the same kit and haptics, and both were
        // given the same log, so a test can script them and read the calls in one place.
        s.kit = kit;
        s.haptics = haptics;
        platform::Services::Install(s);
        world.GetSystem<engine::UISystem>();
    }
    // Members are destroyed after this body, so the world is still alive while the statics and
    // services are reset.
    ~PlayerTest() override {
        ResetPlayerStatics();
        platform::Services::Reset();
    }

    struct Character {
        engine::SceneObject* object = nullptr;
        Player* player = nullptr;
        Stack* stack = nullptr;
        // Stays null for a worker, since MakeCharacter adds MainPlayer only on request.
        MainPlayer* main = nullptr;
    };

    // A carrying character standing at `pos`: a kinematic body with a unit box, carrying a stack of `capacity`.
    // The main player also carries MainPlayer, as the cook does.
    Character MakeCharacter(bool mainPlayer, engine::Vector3 pos = {}, int capacity = 5) {
        Character c;
        c.object = world.CreateObject(mainPlayer ? "MainPlayer" : "Worker");
        c.object->transform().SetPosition(pos);
        auto* rb = c.object->AddComponent<engine::Rigidbody>();
        // No floor is made, so a body under gravity would fall out of its zone. Kinematic, it
        // stays where the test puts it.
        rb->isKinematic = true;
        rb->useGravity = false;
        c.object->AddComponent<engine::BoxCollider>(engine::Vector3(1, 1, 1));
        auto* stackObject = world.CreateObject("Stack", &c.object->transform());
        c.stack = stackObject->AddComponent<Stack>();
        c.stack->maxNumItems = capacity;
        c.player = c.object->AddComponent<Player>();
        c.player->stack = c.stack;
        if (mainPlayer) c.main = c.object->AddComponent<MainPlayer>();
        return c;
    }

    // A trigger zone: a box of `size` around `pos`.
    engine::SceneObject* MakeZone(const std::string& name, engine::Vector3 pos, engine::Vector3 size = {2, 2, 2}) {
        // The default box reaches 1 from its centre and a character's box 0.5, so the two overlap
        // while their centres are less than 1.5 apart on every axis. A zone 10 away is out of
        // reach.
        auto* zone = world.CreateObject(name);
        zone->transform().SetPosition(pos);
        zone->AddComponent<engine::BoxCollider>(size)->isTrigger = true;
        return zone;
    }

    template <class Pool = ItemPool>
    Pool* MakePool(ItemPool::PoolType type, StackItem::ItemType itemType, const std::string& contents,
                   int capacity = 5, engine::Vector3 pos = {}) {
        auto* zone = MakeZone("Station", pos);
        auto* stackObject = world.CreateObject("PoolStack", &zone->transform());
        auto* stack = stackObject->AddComponent<Stack>();
        // Capacity is set before Fill runs, because Fill fails the test on a token the stack
        // refuses. The names Station and PoolStack are the same for each pool, so use the returned
        // pointer rather than a search by name.
        stack->maxNumItems = capacity;
        auto* pool = zone->AddComponent<Pool>();
        pool->poolType = type;
        pool->itemType = itemType;
        pool->stack = stack;
        Fill(*stack, contents);
        return pool;
    }

    // Tokens: r raw burger, B cooked burger, F cooked fries, c coin.
    StackItem* MakeItem(char token) {
        static const char* names[] = {"Raw", "Burger", "Fries", "Coin"};
        // Any token other than r, B or F makes a coin, so a mistyped token is not reported.
        int kind = token == 'r' ? 0 : token == 'B' ? 1 : token == 'F' ? 2 : 3;
        auto* obj = world.CreateObject(names[kind]);
        auto* item = obj->AddComponent<StackItem>();
        // B and F are both Cooked and differ only in foodType. Raw items and coins carry
        // FoodType::Burger.
        item->itemType = kind == 0 ? StackItem::ItemType::Raw
                         : kind == 3 ? StackItem::ItemType::Coin
                                     : StackItem::ItemType::Cooked;
        item->foodType = kind == 2 ? FoodType::Fries : FoodType::Burger;
        return item;
    }
    // Bottom first, tokens separated by spaces.
    void Fill(Stack& stack, const std::string& contents) {
        for (char t : contents) {
            if (t != ' ') {
                EXPECT_TRUE(stack.AddItem(MakeItem(t))) << "filling " << contents;
            }
        }
    }
    // The reverse of Fill, going by object names rather than item types, so it holds for items
    // from MakeItem that were not renamed. Filling "r B" reads back as "r B", and an empty stack
    // gives an empty string.
    static std::string Contents(const Stack& stack) {
        std::string s;
        for (StackItem* item : stack.Items()) {
            if (!s.empty()) s += ' ';
            const std::string& n = item->name();
            s += n == "Raw" ? 'r' : n == "Burger" ? 'B' : n == "Fries" ? 'F' : 'c';
        }
        return s;
    }

    CoinCount* MakeWallet(int coins) {
        // The balance is stored before the component is added, so it is in place whenever
        // CoinCount reads it.
        engine::Prefs::SetInt(SaveKeys::Coins, coins);
        return world.CreateObject("CoinCount")->AddComponent<CoinCount>();
    }

    // One frame of exactly one physics step.
    void Steps(int n = 1) {
        // Fifty steps make one simulated second, so Steps(60) covers 1.2 s.
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }

    // Declaration order matters. The kit and haptics are built from the log, so it comes before
    // them, and the store comes before the world, which makes it outlive the world's objects.
    engine::Prefs::ScopedStore store;
    std::shared_ptr<platform::CallLog> log;
    std::shared_ptr<platform::ScriptedPublisherKit> kit;
    std::shared_ptr<platform::ScriptedHaptics> haptics;
    engine::World world;
};
