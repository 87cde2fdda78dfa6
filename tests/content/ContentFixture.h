// A world with every game type registered and the shipped content installed, on a temporary store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game/GameTypes.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "flow/Level.h"
#include "flow/SaveKeys.h"

class ContentFixture : public ::testing::Test {
protected:
    static constexpr float Dt = 1.0f / 30.0f;

    void SetUp() override {
        app::RegisterAllTypes();
        world = std::make_unique<engine::World>();
        engine::LoadResult r = engine::Content::Install(*world, ContentDir());
        ASSERT_TRUE(r.ok) << r.error;
    }
    void TearDown() override { world.reset(); }

    // The restaurant scene on a store that says we are at `levelNumber`, three frames in.
    Level* PlayLevel(int levelNumber) {
        engine::Prefs::SetInt(SaveKeys::LevelNumber, levelNumber);
        engine::Prefs::SetInt(SaveKeys::HasPlayed, 1);
        engine::LoadResult r = world->LoadSceneNow("SampleScene");
        EXPECT_TRUE(r.ok) << r.error;
        for (int i = 0; i < 3; ++i) world->Step(Dt);
        return Level::CurrentLevel.Get();
    }

    static std::string ContentDir() { return std::string(RESTAURANT_SOURCE_DIR) + "/content"; }

    engine::Prefs::ScopedStore store;
    std::unique_ptr<engine::World> world;
};
