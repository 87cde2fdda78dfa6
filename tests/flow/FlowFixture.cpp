// Level authoring and restaurant loading shared by the flow tests.
#include "FlowFixture.h"

#include "dining/Table.h"
#include "economy/CoinGroup.h"
#include "kitchen/Cooker.h"

// Turns a short layout into a level template, and loads a restaurant scene whose manager can spawn
// it by name. AuthorLevel only registers a builder; the objects are made when the template is
// spawned, so call it before LoadRestaurant. LoadRestaurant registers the scene, loads it at once
// and returns the manager that registered itself.
void AuthorLevel(engine::World& world, const std::string& name, const LevelLayout& layout) {
    // The layout is captured by copy because the builder runs later, when a temporary passed by
    // the caller is gone.
    world.RegisterTemplate("Levels/" + name, [layout](engine::World& w, engine::SceneObject& root) {
        auto* level = root.AddComponent<Level>();
        auto* kitchen = w.CreateObject("Kitchen", &root.transform());
        level->cookerParents.emplace_back(kitchen);
        for (int i = 0; i < layout.cookers + layout.inactiveCookers; ++i) {
            auto* cooker = w.CreateObject("Cooker" + std::to_string(i), &kitchen->transform());
            cooker->AddComponent<Cooker>();
            // With two cookers and one inactive, Cooker0 and Cooker1 stay on and Cooker2 is off.
            if (i >= layout.cookers) cooker->SetActive(false);
        }
        for (int i = 0; i < layout.tables; ++i) {
            auto* table = w.CreateObject("Table" + std::to_string(i), &root.transform());
            level->tables.emplace_back(table->AddComponent<Table>());
        }
        if (layout.startCoins) {
            auto* coins = w.CreateObject("StartCoins", &root.transform());
            coins->AddComponent<CoinGroup>();
            level->startCoins = coins;
        }
        if (layout.vipArea) {
            auto* vip = w.CreateObject("VipArea", &root.transform());
            vip->SetActive(false);
            level->vipArea = vip;
        }
        return engine::LoadResult{};
    });
}

LevelManager* FlowTest::LoadRestaurant(std::function<void(LevelManager&)> setup, bool withCoinCount) {
    world.RegisterScene("SampleScene", [setup, withCoinCount](engine::World& w, engine::Scene&) {
        // Created before the manager, so the wallet already exists when the manager is set up.
        if (withCoinCount) w.CreateObject("Coins")->AddComponent<CoinCount>();
        setup(*w.CreateObject("LevelManager")->AddComponent<LevelManager>());
        return engine::LoadResult{};
    });
    EXPECT_TRUE(world.LoadSceneNow("SampleScene").ok);
    return LevelManager::Instance.Get();
}
