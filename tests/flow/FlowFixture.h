// A fresh world, store and scripted outside services for each flow test, with helpers to author levels.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "channel/SDKManager.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "flags/ABTestManager.h"
#include "flags/RemoteConfigsLoader.h"
#include "flow/CoinCount.h"
#include "flow/Global.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/PlayerProfile.h"
#include "platform/CallLog.h"
#include "platform/ScriptedChannelSdk.h"
#include "platform/ScriptedHaptics.h"
#include "platform/ScriptedPublisherKit.h"
#include "platform/Services.h"
#include "ui/HapticManager.h"
#include "world/BuildManager.h"

inline void ResetGameStatics() {
    LevelManager::Instance.Reset();
    Level::CurrentLevel.Reset();
    CoinCount::Instance.Reset();
    PlayerProfile::ResetForTests();
    Global::showBanner = false;
    Global::GameUpgradeOrUnlockTimes = 0;
    SDKManager::ResetForTests();
    ABTestManager::ResetSwitches();
    RemoteConfigsLoader::ResetForTests();
    HapticManager::Instance.Reset();
    HapticManager::hapticEnabled = true;
    BuildManager::Instance.Reset();
}

// Installs scripted services that share one call log, so tests can check order across them.
class ScriptedServices {
public:
    ScriptedServices()
        : log(std::make_shared<platform::CallLog>()),
          kit(std::make_shared<platform::ScriptedPublisherKit>(log)),
          channel(std::make_shared<platform::ScriptedChannelSdk>(log)),
          haptics(std::make_shared<platform::ScriptedHaptics>(log)) {
        platform::Services s;
        s.kit = kit;
        s.channel = channel;
        s.haptics = haptics;
        platform::Services::Install(s);
    }
    ~ScriptedServices() { platform::Services::Reset(); }

    std::shared_ptr<platform::CallLog> log;
    std::shared_ptr<platform::ScriptedPublisherKit> kit;
    std::shared_ptr<platform::ScriptedChannelSdk> channel;
    std::shared_ptr<platform::ScriptedHaptics> haptics;
};

// What a level template holds; each piece is optional.
struct LevelLayout {
    int cookers = 0;
    int inactiveCookers = 0;  // cookers whose own object is off
    int tables = 0;
    bool startCoins = false;
    bool vipArea = false;
};

void AuthorLevel(engine::World& world, const std::string& name, const LevelLayout& layout);

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameStatics();
        RegisterFlowTypes();  // the app registers once at start-up; a spawned level needs it to point inside itself
    }
    void TearDown() override { ResetGameStatics(); }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 30.0f);
    }
    // Registers "SampleScene" with one LevelManager configured by `setup`, then loads it.
    LevelManager* LoadRestaurant(std::function<void(LevelManager&)> setup, bool withCoinCount = true);

    engine::Prefs::ScopedStore store;
    ScriptedServices services;
    engine::World world;
};
