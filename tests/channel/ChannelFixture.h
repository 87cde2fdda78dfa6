// A fresh world, store and scripted outside services for each channel test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "channel/OvelCanvas.h"
#include "channel/SDKManager.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "flags/BrindlekitHelper.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/PlayerProfile.h"
#include "platform/AndroidSettings.h"
#include "platform/CallLog.h"
#include "platform/ScriptedChannelSdk.h"
#include "platform/ScriptedPublisherKit.h"
#include "platform/Services.h"
#include "shop/RewardTips.h"

// Gives each test a new world, a scoped preference store and scripted services that write their
// calls to one shared log. Static state outlives a world, so it is cleared before the services are
// installed and again after the world is gone. The fixture keeps its own pointers to the installed
// services, so a test can steer them while the code under test uses them.
inline void ResetChannelStatics() {
    SDKManager::ResetForTests();
    OvelCanvas::ResetForTests();
    RewardTips::Ins.Reset();
    PlayerProfile::ResetForTests();
    LevelManager::Instance.Reset();
    Level::CurrentLevel.Reset();
    BrindlekitHelper::IsInAd = false;
}

class ChannelTest : public ::testing::Test {
protected:
    ChannelTest()
        : log(std::make_shared<platform::CallLog>()),
          kit(std::make_shared<platform::ScriptedPublisherKit>(log)),
          channel(std::make_shared<platform::ScriptedChannelSdk>(log)),
          android(std::make_shared<platform::ScriptedAndroidSettings>(log)) {
        ResetChannelStatics();
        platform::Services s;
        s.kit = kit;
        s.channel = channel;
        s.androidSettings = android;
        platform::Services::Install(s);
    }
    ~ChannelTest() override {
        // The world goes first, while the services are still installed, because objects may reach
        // for them as they are destroyed. The statics are cleared last, so nothing set during the
        // teardown leaks into the next test.
        world.reset();
        platform::Services::Reset();
        ResetChannelStatics();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world->Step(1.0f / 30.0f);
    }
    SDKManager* CreateManager() { return world->CreateObject("SDKManager")->AddComponent<SDKManager>(); }
    // Matches on the first argument only, and checks for an empty list before reading it.
    int Opens(const std::string& placement) const {
        int n = 0;
        for (const auto& c : log->Calls())
            if (c.name == "OpenAd" && !c.args.empty() && c.args[0] == placement) ++n;
        return n;
    }

    engine::Prefs::ScopedStore store;
    std::shared_ptr<platform::CallLog> log;
    std::shared_ptr<platform::ScriptedPublisherKit> kit;
    std::shared_ptr<platform::ScriptedChannelSdk> channel;
    std::shared_ptr<platform::ScriptedAndroidSettings> android;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};
