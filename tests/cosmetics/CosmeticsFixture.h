// A world with a store and scripted random source for the skin and emote managers, and skin templates to load.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cosmetics/CosmeticsTypes.h"
#include "cosmetics/EmoteManager.h"
#include "cosmetics/SkinManager.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "flow/PlayerProfile.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/view/ViewTypes.h"
#include "player/MainPlayer.h"
#include "player/PlayerTypes.h"
#include "tests/cosmetics/SkinBody.h"

inline void ResetCosmeticsStatics() {
    SkinManager::Instance.Reset();
    EmoteManager::Instance.Reset();
    MainPlayer::Instance.Reset();
    PlayerProfile::ResetForTests();
}

class CosmeticsTest : public ::testing::Test {
protected:
    static constexpr float Dt = 1.0f / 32.0f;

    CosmeticsTest() {
        // Spawned bodies remap their references (bones, skates, magnet) through the registered fields.
        engine::RegisterViewTypes();
        engine::RegisterPhysicsTypes();
        RegisterPlayerTypes();
        RegisterCosmeticsTypes();
        ResetCosmeticsStatics();
        random = new engine::ScriptedRandom();
        previousRandom = engine::Random::SetSource(std::unique_ptr<engine::RandomSource>(random));
        world = std::make_unique<engine::World>();
    }
    ~CosmeticsTest() override {
        world.reset();
        engine::Random::SetSource(std::move(previousRandom));
        ResetCosmeticsStatics();
    }

    // "Skins/<name>" for each name: a body whose root stands at `height` and whose shirt is named after the skin.
    void RegisterSkins(const std::vector<std::string>& names, float height = 0.25f) {
        for (const std::string& name : names)
            world->RegisterTemplate(SkinManager::ResourcePath + name,
                                    [name, height](engine::World& w, engine::SceneObject& root) {
                                        SkinBody b = BuildSkinBody(w, root);
                                        b.mesh->materials[1].name = name;
                                        root.transform().SetPosition({0, height, 0});
                                        return engine::LoadResult{};
                                    });
    }

    // The manager as the loading scene creates it, with `count` skins "Skin0".."Skin<count-1>".
    SkinManager* MakeSkinManager(int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back("Skin" + std::to_string(i));
        RegisterSkins(names);
        world->BeginBatch();
        auto* m = world->CreateObject("SkinManager")->AddComponent<SkinManager>();
        m->skinPrefabs = names;
        world->EndBatch();
        return m;
    }

    EmoteManager* MakeEmoteManager(int celebrate, int defeat, int idle) {
        world->BeginBatch();
        auto* m = world->CreateObject("EmoteManager")->AddComponent<EmoteManager>();
        m->celebrateCount = celebrate;
        m->defeatCount = defeat;
        m->idleCount = idle;
        world->EndBatch();
        return m;
    }

    // A restart: the surviving managers go with the process; the store stays.
    void Restart() {
        world.reset();
        ResetCosmeticsStatics();
        world = std::make_unique<engine::World>();
    }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) world->Step(Dt);
    }

    engine::Prefs::ScopedStore store;
    engine::ScriptedRandom* random = nullptr;
    std::unique_ptr<engine::RandomSource> previousRandom;
    std::unique_ptr<engine::World> world;
};
