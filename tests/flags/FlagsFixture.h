// A fresh world, preference store and scripted publisher kit for each flags test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "flags/ABTestManager.h"
#include "flags/BrindlekitHelper.h"
#include "flags/RemoteConfigsLoader.h"
#include "platform/ScriptedPublisherKit.h"
#include "platform/Services.h"

// Gives each test its own preference store and world, and routes the platform services to a
// scripted kit whose answers the test can fill in. The switches and the loader's state are static,
// so they are reset on both sides of a test to keep one test's group out of the next.
class FlagsTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit = std::make_shared<platform::ScriptedPublisherKit>();
        platform::Services services;
        services.kit = kit;
        platform::Services::Install(services);
        ABTestManager::ResetSwitches();
        RemoteConfigsLoader::ResetForTests();
        BrindlekitHelper::IsInAd = false;
    }
    void TearDown() override {
        platform::Services::Reset();
        ABTestManager::ResetSwitches();
        RemoteConfigsLoader::ResetForTests();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 30.0f);
    }

    // Declared before the world, so it is destroyed after it and outlives every object in it.
    engine::Prefs::ScopedStore store;
    engine::World world;
    std::shared_ptr<platform::ScriptedPublisherKit> kit;
};
