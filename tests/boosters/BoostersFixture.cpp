// Building upgrade stations for the booster tests.
#include "BoostersFixture.h"

#include "kitchen/Cooker.h"

// Builds an upgrade station as a parent object with one child root per level, each carrying an
// UpgradeLevel and, when a food is named, a Cooker that makes it.
Upgradable* BoostersTest::MakeUpgradePad(const std::string& name, int levels, const std::string& cookerFood,
                                         engine::Vector3 at) {
    // The batch holds back component start-up until the level list is complete.
    world->BeginBatch();
    engine::SceneObject* o = world->CreateObject(name);
    o->transform().SetPosition(at);
    auto* pad = o->AddComponent<Upgradable>();
    pad->displayName = name + " Display";
    for (int i = 0; i < levels; ++i) {
        engine::SceneObject* root = world->CreateObject("Level" + std::to_string(i), &o->transform());
        if (!cookerFood.empty()) {
            auto* cooker = world->CreateObject("Cooker", &root->transform())->AddComponent<Cooker>();
            cooker->cookedItemPrefab = {"Items/" + cookerFood};
        }
        auto* lvl = root->AddComponent<UpgradeLevel>();
        lvl->root = root;
        // Costs climb in tens, so three levels cost 10, 20 and 30.
        lvl->cost = 10 * (i + 1);
        pad->upgradeLevels.emplace_back(lvl);
    }
    world->EndBatch();
    return pad;
}
