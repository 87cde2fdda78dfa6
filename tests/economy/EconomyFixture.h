// A fresh world, store and scripted services per economy test, with builders for coin piles and pads, and a
// restart that closes the world and the store file and opens both again.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "economy/CostCanvas.h"
#include "economy/UnlockArea.h"
#include "economy/Upgradable.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/CallLog.h"
#include "platform/ScriptedChannelSdk.h"
#include "platform/ScriptedHaptics.h"
#include "platform/ScriptedPublisherKit.h"

namespace engine {
class Text;
class Image;
}  // namespace engine
class CoinGroup;
class CoinCount;
class MainPlayer;
class Coin;

// A pad's label with every widget present, so tests can read what each setter did.
struct LabelParts {
    CostCanvas* canvas = nullptr;
    engine::Text* costText = nullptr;
    engine::Text* newCostText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* newLevelText = nullptr;
    engine::Text* messageText = nullptr;
    engine::Text* newMessageText = nullptr;
    engine::Image* ring = nullptr;
    engine::Image* newRing = nullptr;
    engine::Image* newRingUnlock = nullptr;
    engine::SceneObject* newDock = nullptr;
    engine::SceneObject* oldDock = nullptr;
    engine::SceneObject* unlockDock = nullptr;
    engine::SceneObject* upgradeDock = nullptr;
    engine::SceneObject* arrow = nullptr;
};

// What a station pad holds, for the price lookup.
enum class Station { None, Cooker, Unloader, Waiter, Truck, DrinkMachine, CookerAndUnloader };

struct AreaParts {
    UnlockArea* area = nullptr;
    LabelParts label;
    engine::SceneObject* visualRoot = nullptr;
    engine::SceneObject* content = nullptr;
};

struct PadParts {
    Upgradable* pad = nullptr;
    LabelParts label;
    std::vector<engine::SceneObject*> roots;
};

class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Closes the world and the store, as a quit would, then opens the store file again and a new world; the
    // test rebuilds its scene after.
    void Restart();
    void SetLevelNumber(int n);

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world->Step(1.0f / 30.0f);
    }
    void Seconds(float s) { world->Advance(s, 1.0f / 30.0f); }

    CoinCount* MakeWallet(int coins = 0);
    MainPlayer* MakePlayer(engine::Vector3 at = {0, 0, -20});
    // A pile of `count` coins worth `value` each, in a row along x at z = 0, each with a trigger zone.
    CoinGroup* MakePile(int count, int value = 1, const std::string& name = "CoinGroup");
    LabelParts MakeLabel(engine::SceneObject& parent);
    AreaParts MakeArea(const std::string& name, Station station, int authoredCost = 0);
    PadParts MakePad(const std::string& name, Station station, int levels, std::vector<int> authoredCosts = {});
    engine::SceneObject* AddStation(engine::SceneObject& parent, Station station);

    std::filesystem::path dir;
    std::unique_ptr<engine::PreferenceStore> store;
    std::shared_ptr<platform::CallLog> log;
    std::shared_ptr<platform::ScriptedPublisherKit> kit;
    std::unique_ptr<engine::World> world;
};
