// Generated levels: random pieces on their spawn points, the stored record that rebuilds them, and its failures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dining/Table.h"
#include "economy/EconomyTypes.h"
#include "economy/UnlockArea.h"
#include "economy/Upgradable.h"
#include "economy/UpgradeEnabler.h"
#include "economy/UpgradeGroup.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/ViewTypes.h"
#include "flow/FlowContentTypes.h"
#include "flow/Level.h"
#include "flow/LevelTemplate.h"
#include "kitchen/Cooker.h"
#include "kitchen/DrinkMachine.h"
#include "tests/support/TempDir.h"
#include "world/GeneratorTypes.h"
#include "world/LevelGenerator.h"

namespace {

using engine::Vector3;

// Builds levels with a scripted random source and a real preference file, then compares what
// stands in the world and what was stored. A test queues the answers with Draws, makes a generator
// over templates authored in code, and calls GenRandom, which takes its choices from the queue or
// from the stored record. Restart swaps world and store while keeping the file, so a second build
// shows what the record alone can restore. Queued answers are used in order, so they must match
// the order in which the generator draws.
const engine::Color kDining[] = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1)};
// Both lists are indexed by the drawn material index, so a check such as kDining[1] names the
// colour that draw must produce.
const engine::Color kKitchen[] = {engine::Color(0, 0, 1, 1), engine::Color(1, 1, 0, 1)};

class LevelGeneratorTest : public ::testing::Test {
protected:
    // The store is set before the world exists, so anything in the world that reads preferences
    // finds it. Templates are registered per world, which is why they are authored again after
    // each new world.
    void SetUp() override {
        random = new engine::ScriptedRandom();
        // Ownership moves to the engine here; the raw pointer is kept for queueing answers and
        // counting draws, and it is valid until TearDown puts the previous source back.
        previousRandom = engine::Random::SetSource(std::unique_ptr<engine::RandomSource>(random));
        RegisterFlowTypes();
        RegisterGeneratorTypes();
        OpenStore();
        world = std::make_unique<engine::World>();
        AuthorTemplates();
    }
    // The world goes first, while store and random source still work for whatever its objects do
    // as they are destroyed. Prefs is detached before the store is freed, because it holds only a
    // raw pointer to it. The static handles are reset last, so no level or generator carries over
    // to the next test.
    void TearDown() override {
        world.reset();
        engine::Prefs::SetStore(nullptr);
        store.reset();
        engine::Random::SetSource(std::move(previousRandom));
        Level::CurrentLevel.Reset();
        LevelGenerator::Instance.Reset();
    }

    void OpenStore() {
        // The path is the same on each call within a test, so opening again finds the values
        // written before.
        store = std::make_unique<engine::PreferenceStore>(dir.path() / "prefs.db");
        engine::Prefs::SetStore(store.get());
    }
    // The game closed and opened again: a new world over the reopened store file.
    void Restart() {
        world.reset();
        engine::Prefs::SetStore(nullptr);
        // The old store is closed before OpenStore runs. Assigning the new one over it would
        // construct the second store while the first still had the file open.
        store.reset();
        Level::CurrentLevel.Reset();
        OpenStore();
        world = std::make_unique<engine::World>();
        AuthorTemplates();
    }

    // Templates: cookers A-D, two drink machines, two table groups of three tables, and level templates with
    // three, two and no cooker spawn points.
    void AuthorTemplates() {
        for (const char* name : {"CookerA", "CookerB", "CookerC", "CookerD"})
            world->RegisterTemplate(std::string("Gen/") + name, [](engine::World& w, engine::SceneObject& root) {
                // The unlock area is on the root, the upgrade pad one level down and the cooker
                // below that, so the generator and the level have to search the children to find
                // them.
                root.AddComponent<UnlockArea>();
                auto* station = w.CreateObject("Station", &root.transform());
                // The pad starts closed, so a test can see who opens it: the generator for the
                // later cookers, the upgrade enabler for the first.
                station->AddComponent<Upgradable>()->SetCanUpgrade(false);
                w.CreateObject("Belt", &station->transform())->AddComponent<Cooker>();
                return engine::LoadResult{};
            });
        for (const char* name : {"Drink0", "Drink1"})
            world->RegisterTemplate(std::string("Gen/") + name, [](engine::World&, engine::SceneObject& root) {
                root.AddComponent<DrinkMachine>();
                return engine::LoadResult{};
            });
        for (const char* name : {"Tables0", "Tables1"})
            world->RegisterTemplate(std::string("Gen/") + name, [](engine::World& w, engine::SceneObject& root) {
                for (int i = 0; i < 3; ++i) {
                    auto* table = w.CreateObject("Table" + std::to_string(i), &root.transform());
                    // Table0 stands at the group's own origin, so its world position equals the
                    // table spawn point; the others follow 2 apart along x.
                    table->transform().SetLocalPosition({2.0f * static_cast<float>(i), 0, 0});
                    table->AddComponent<UnlockArea>();
                    w.CreateObject("Top", &table->transform())->AddComponent<Table>();
                }
                return engine::LoadResult{};
            });
        // The level builder loads Gen/Tables0 and Gen/Tables1, both registered by now.
        AuthorLevelTemplate("Gen/Level0", 3);
        AuthorLevelTemplate("Gen/Level1", 3);
        AuthorLevelTemplate("Gen/Small", 2);
        AuthorLevelTemplate("Gen/NoCookers", 0);
    }

    void AuthorLevelTemplate(const std::string& path, int cookerSpawns) {
        // The count is captured by value, as the builder is stored in the world and can run after
        // this call has returned.
        world->RegisterTemplate(path, [cookerSpawns](engine::World& w, engine::SceneObject& root) {
            // The root stands away from the origin so that local and world positions differ: a
            // piece placed with the wrong one would be 100 off along x.
            root.transform().SetPosition({100, 0, 0});
            root.AddComponent<Level>()->generatedLevel = true;
            auto* lt = root.AddComponent<LevelTemplate>();
            auto child = [&](const std::string& name, Vector3 local = {}) {
                auto* o = w.CreateObject(name, &root.transform());
                o->transform().SetLocalPosition(local);
                return o;
            };
            lt->startArea = child("StartArea");
            // Raised by 1 for the same reason: a piece moved under this area with its local
            // position kept would end up 1 too high.
            lt->unlockArea = child("UnlockArea", {0, 1, 0});
            // Spawn points are 5 apart along z and carry their index in the name, which the tests
            // use to look up where cooker i belongs.
            for (int i = 0; i < cookerSpawns; ++i)
                lt->cookerSpawnPos.emplace_back(
                    child("CookerSpawn" + std::to_string(i), {0, 0, 5.0f * static_cast<float>(i)}));
            lt->drinkSpawnPos = child("DrinkSpawn", {-4, 0, 0});
            lt->tableSpawnPos = child("TableSpawn", {10, 0, 3});
            lt->kitchenFloorMRs.emplace_back(child("KitchenFloor"));
            lt->diningFloorMRs.emplace_back(child("DiningFloorA"));
            lt->diningFloorMRs.emplace_back(child("DiningFloorB"));
            for (auto& floor : lt->kitchenFloorMRs) floor->AddComponent<engine::MeshRenderer>();
            for (auto& floor : lt->diningFloorMRs) floor->AddComponent<engine::MeshRenderer>();
            lt->startUpgradeGroup = child("StartGroup");
            lt->startUpgradeGroup->AddComponent<UpgradeGroup>();
            lt->tableUpgradeGroup = child("TableGroup");
            lt->tableUpgradeGroup->AddComponent<UpgradeGroup>();
            // The enabler sits in content that the first unlock reveals.
            auto* revealed = child("Revealed");
            // Inactive for now, so the enabler below it is not enabled until a test switches this
            // object on.
            revealed->SetActive(false);
            lt->startCookerUpgradeEnabler = w.CreateObject("Enabler", &revealed->transform());
            lt->startCookerUpgradeEnabler->AddComponent<UpgradeEnabler>();
            // These are the templates themselves, not copies; the generator picks one and spawns
            // it.
            lt->tableGroups.emplace_back(w.LoadTemplate("Gen/Tables0"));
            lt->tableGroups.emplace_back(w.LoadTemplate("Gen/Tables1"));
            return engine::LoadResult{};
        });
    }

    // The defaults give two levels, four cookers and two of each other piece, so a valid index is
    // 0 or 1, except for cookers, where it is 0 to 3 at the first draw. Fields are filled after
    // the component is added; nothing is built until the caller runs GenRandom.
    LevelGenerator* MakeGenerator(const std::vector<std::string>& levels = {"Gen/Level0", "Gen/Level1"},
                                  const std::vector<std::string>& cookers = {"CookerA", "CookerB", "CookerC",
                                                                             "CookerD"}) {
        auto* gen = world->CreateObject("LevelGenerator")->AddComponent<LevelGenerator>();
        for (const auto& l : levels) gen->levelTemplates.emplace_back(world->LoadTemplate(l));
        for (const auto& c : cookers) gen->cookerPrefabs.emplace_back(world->LoadTemplate("Gen/" + c));
        gen->drinkPrefabs = {world->LoadTemplate("Gen/Drink0"), world->LoadTemplate("Gen/Drink1")};
        for (auto c : kDining) gen->diningMats.push_back(engine::Material::FromColor(c));
        for (auto c : kKitchen) gen->kitchenMats.push_back(engine::Material::FromColor(c));
        return gen;
    }

    // Queues answers for a fresh build in the generator's order: template, one per cooker placed,
    // drink machine, dining floor, kitchen floor, table group. A rebuild from a valid record draws
    // just the last four.
    void Draws(std::initializer_list<int> values) {
        for (int v : values) random->PushInt(v);
    }

    // What a player would see of the level, one line per piece, for comparing two builds.
    static std::vector<std::string> Describe(engine::SceneObject& root) {
        std::vector<std::string> out;
        // Positions are world positions, so a piece with the right parent but the wrong offset
        // still shows up as a different line.
        auto where = [](engine::SceneObject& o) {
            const Vector3 p = o.transform().position();
            const auto* parent = o.transform().parent();
            return o.name() + " at " + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) +
                   " under " + (parent ? parent->sceneObject().name() : "<root>");
        };
        auto* level = root.GetComponent<Level>();
        auto* lt = root.GetComponent<LevelTemplate>();
        out.push_back("level " + root.name());
        for (auto& c : level->cookerParents) out.push_back("cooker " + where(*c));
        for (auto& d : level->drinkMachinesParents) out.push_back("drink " + where(*d));
        // The Table component sits on the Top child, so the parent is the object with the table's
        // name and place.
        for (auto& t : level->tables) out.push_back("table " + where(t->transform().parent()->sceneObject()));
        auto color = [](const engine::Handle<engine::SceneObject>& floor) {
            const engine::Color c = floor->GetComponent<engine::MeshRenderer>()->color();
            return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
        };
        for (auto& f : lt->diningFloorMRs) out.push_back("dining " + color(f));
        for (auto& f : lt->kitchenFloorMRs) out.push_back("kitchen " + color(f));
        return out;
    }

    // An empty handle becomes the text <null>, so a missing piece shows as a readable mismatch
    // instead of stopping the test run.
    static std::vector<std::string> Names(const std::vector<engine::Handle<engine::SceneObject>>& list) {
        std::vector<std::string> out;
        for (const auto& h : list) out.push_back(h ? h->name() : "<null>");
        return out;
    }

    // The child must exist: the result of the lookup is dereferenced unchecked.
    static Vector3 Pos(engine::SceneObject& root, const std::string& child) {
        return root.FindChild(child)->transform().position();
    }

    // Declared first and therefore destroyed last, so the directory outlives the store whose file
    // lies in it.
    testsupport::TempDir dir{"level-generator"};
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<engine::World> world;
    engine::ScriptedRandom* random = nullptr;
    std::unique_ptr<engine::RandomSource> previousRandom;
};

TEST_F(LevelGeneratorTest, FreshGenerationPlacesTheDrawnPiecesAndStoresEveryChoice) {
    LevelGenerator* gen = MakeGenerator();
    EXPECT_EQ(LevelGenerator::Instance.Get(), gen);
    // template 1; cookers 2, 0, 1 of a shrinking list (C, A, D); drink 1; dining 1; kitchen 0; table group 1
    Draws({1, 2, 0, 1, 1, 1, 0, 1});
    // The cooker draws index what is left, in its original order: 2 of A, B, C, D is C, leaving A,
    // B, D; 0 is A, leaving B, D; 1 is D. The stored text 2,0,1 therefore holds draw positions and
    // not places in the full list, and reads back correctly only when replayed in the same order.
    engine::SceneObject* root = gen->GenRandom();
    ASSERT_NE(root, nullptr);
    auto* level = root->GetComponent<Level>();
    auto* lt = root->GetComponent<LevelTemplate>();
    EXPECT_EQ(root->name(), "Level1(Clone)");
    EXPECT_EQ(Level::CurrentLevel.Get(), level);

    // Cookers: on their spawn points, the first under the start area wired to the start group and enabler,
    // the others under the unlock area and upgradable.
    ASSERT_EQ(Names(level->cookerParents),
              (std::vector<std::string>{"CookerC(Clone)", "CookerA(Clone)", "CookerD(Clone)"}));
    // The first cooker belongs to the opening of the level: it joins the start group, and its pad
    // stays closed until the enabler opens it. The later ones have no group, and their pads can be
    // upgraded right away.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::SceneObject& cooker = *level->cookerParents[static_cast<size_t>(i)];
        EXPECT_EQ(cooker.transform().position(), Pos(*root, "CookerSpawn" + std::to_string(i)));
        auto* pad = cooker.GetComponentInChildren<Upgradable>(true);
        if (i == 0) {
            EXPECT_EQ(cooker.transform().parent(), &lt->startArea->transform());
            EXPECT_EQ(cooker.GetComponent<UnlockArea>()->upgradeGroup.Get(),
                      lt->startUpgradeGroup->GetComponent<UpgradeGroup>());
            EXPECT_EQ(lt->startCookerUpgradeEnabler->GetComponent<UpgradeEnabler>()->upgradable.Get(), pad);
            EXPECT_FALSE(pad->CanUpgradeNow());
        } else {
            EXPECT_EQ(cooker.transform().parent(), &lt->unlockArea->transform());
            EXPECT_FALSE(cooker.GetComponent<UnlockArea>()->upgradeGroup);
            EXPECT_TRUE(pad->CanUpgradeNow());
        }
    }
    // The first pad opens when the content holding the enabler appears.
    lt->startCookerUpgradeEnabler->transform().parent()->sceneObject().SetActive(true);
    EXPECT_TRUE(level->cookerParents[0]->GetComponentInChildren<Upgradable>(true)->CanUpgradeNow());
    EXPECT_EQ(level->cookers.size(), 3u);  // the level's own set-up found the stations below the placed cookers
    // The authored list is drawn from a copy, so a second build in the same scene sees all four.
    EXPECT_EQ(gen->cookerPrefabs.size(), 4u);

    ASSERT_EQ(Names(level->drinkMachinesParents), (std::vector<std::string>{"Drink1(Clone)"}));
    EXPECT_EQ(level->drinkMachinesParents[0]->transform().position(), Pos(*root, "DrinkSpawn"));
    EXPECT_EQ(level->drinkMachinesParents[0]->transform().parent(), &lt->unlockArea->transform());
    // The parents list holds the spawned copies, while this one holds the machine components found
    // in them; both must agree on one machine.
    EXPECT_EQ(level->drinkMachines.size(), 1u);

    for (auto& floor : lt->diningFloorMRs) EXPECT_EQ(floor->GetComponent<engine::MeshRenderer>()->color(), kDining[1]);
    for (auto& floor : lt->kitchenFloorMRs)
        EXPECT_EQ(floor->GetComponent<engine::MeshRenderer>()->color(), kKitchen[0]);

    // Tables: the group on its spawn point; its first table opens with the start group, the others one by one.
    engine::SceneObject* group = lt->unlockArea->FindChild("Tables1(Clone)");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->transform().position(), Pos(*root, "TableSpawn"));
    ASSERT_EQ(level->tables.size(), 3u);
    std::vector<std::string> tableNames;
    for (auto& t : level->tables) tableNames.push_back(t->transform().parent()->sceneObject().name());
    EXPECT_EQ(tableNames, (std::vector<std::string>{"Table0", "Table1", "Table2"}));
    // Table0 is looked up under the start area because it leaves its group for it, while Table1
    // and Table2 stay in the group and are found there below.
    engine::SceneObject* first = lt->startArea->FindChild("Table0");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().position(), Pos(*root, "TableSpawn"));  // kept its place when it left the group
    EXPECT_EQ(first->GetComponent<UnlockArea>()->upgradeGroup.Get(),
              lt->startUpgradeGroup->GetComponent<UpgradeGroup>());
    auto* tableGroup = lt->tableUpgradeGroup->GetComponent<UpgradeGroup>();
    // The order counts as well as the content, since the comparison is between lists: tables open
    // in the order in which they stand in the group.
    EXPECT_EQ(Names(tableGroup->upgradeGOs), (std::vector<std::string>{"Table1", "Table2"}));
    for (const char* name : {"Table1", "Table2"})
        EXPECT_EQ(group->FindChild(name)->GetComponent<UnlockArea>()->upgradeGroup.Get(), tableGroup);

    EXPECT_EQ(engine::Prefs::GetInt("LevelGeneratorSavedLevel"), 1);
    // The default of -1 tells a missing key from a stored 0. The kitchen index below really is 0,
    // and a plain read would pass even if it had never been written.
    EXPECT_EQ(engine::Prefs::GetInt("currTemplateIdx", -1), 1);
    EXPECT_EQ(engine::Prefs::GetString("currCookerPrefabsIdxs"), "2,0,1");
    EXPECT_EQ(engine::Prefs::GetInt("currDrinkPrefabIdx", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("currDiningMatIdx", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("currKitchenMatIdx", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("currTableGroupIdx", -1), 1);
}

TEST_F(LevelGeneratorTest, AReopenedGameRebuildsTheSameLevelUntilItIsCleared) {
    Draws({1, 2, 0, 1, 1, 1, 0, 1});
    // The description is plain text, so it stays usable after Restart destroys the world it was
    // taken from.
    const std::vector<std::string> built = Describe(*MakeGenerator()->GenRandom());

    // Two rounds, because a rebuild must also leave the record whole: the second round starts from
    // whatever the first one wrote back.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Restart();
        // Other answers everywhere: the stored record wins over each of them.
        Draws({0, 0, 0, 0});
        // The counter is reset so that the count further down covers this rebuild alone.
        random->intCalls = 0;
        LevelGenerator* gen = MakeGenerator();
        engine::SceneObject* root = gen->GenRandom();
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(gen->savedLevel);
        EXPECT_EQ(Describe(*root), built);
        // Drink, floors and table group are drawn and then overridden; template and cookers are not drawn.
        EXPECT_EQ(random->intCalls, 4);
        EXPECT_EQ(engine::Prefs::GetString("currCookerPrefabsIdxs"), "2,0,1");
        EXPECT_EQ(engine::Prefs::GetInt("LevelGeneratorSavedLevel"), 1);
    }

    // Completed: the flag goes, the index keys stay but no longer count.
    Restart();
    LevelGenerator* gen = MakeGenerator();
    gen->ClearLevel();
    EXPECT_FALSE(gen->savedLevel);
    // Clearing writes 0 instead of deleting the key; the default of -1 would show a deleted one.
    EXPECT_EQ(engine::Prefs::GetInt("LevelGeneratorSavedLevel", -1), 0);
    EXPECT_EQ(engine::Prefs::GetString("currCookerPrefabsIdxs"), "2,0,1");
    Restart();
    Draws({0, 3, 2, 0, 0, 0, 1, 0});  // template 0; cookers D, C, A; drink 0; dining 0; kitchen 1; tables 0
    engine::SceneObject* root = MakeGenerator()->GenRandom();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Level0(Clone)");
    EXPECT_EQ(Names(root->GetComponent<Level>()->cookerParents),
              (std::vector<std::string>{"CookerD(Clone)", "CookerC(Clone)", "CookerA(Clone)"}));
    EXPECT_EQ(engine::Prefs::GetInt("currTemplateIdx", -1), 0);
    // Draw 3 of four is D, 2 of the remaining A, B, C is C, and 0 of A, B is A, so the new text
    // replaces the old record entry for entry.
    EXPECT_EQ(engine::Prefs::GetString("currCookerPrefabsIdxs"), "3,2,0");
    EXPECT_EQ(engine::Prefs::GetInt("currDrinkPrefabIdx", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("currDiningMatIdx", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("currKitchenMatIdx", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("currTableGroupIdx", -1), 0);
}

TEST_F(LevelGeneratorTest, OnlyAFlagOfExactlyOneCountsAsAStoredLevel) {
    struct Case {
        const char* name;
        int flag;  // -100: no key
        bool rebuilt;
    };
    // The index keys hold a valid record in each case and differ from the queued zeros, so the
    // names of the built pieces show which source was used. Only the flag varies.
    for (const Case& c : {Case{"absent", -100, false}, Case{"zero", 0, false}, Case{"two", 2, false},
                          Case{"negative", -1, false}, Case{"one", 1, true}}) {
        SCOPED_TRACE(c.name);
        // The case before has stored a full record with the flag at 1, which would make the next
        // one rebuild.
        engine::Prefs::DeleteAll();
        if (c.flag != -100) engine::Prefs::SetInt("LevelGeneratorSavedLevel", c.flag);
        engine::Prefs::SetInt("currTemplateIdx", 1);
        engine::Prefs::SetString("currCookerPrefabsIdxs", "3,2,1");
        engine::Prefs::SetInt("currDrinkPrefabIdx", 1);
        engine::Prefs::SetInt("currDiningMatIdx", 1);
        engine::Prefs::SetInt("currKitchenMatIdx", 1);
        engine::Prefs::SetInt("currTableGroupIdx", 1);
        // Eight zeros serve a full fresh build: template, three cookers, drink, two floors,
        // tables. The rebuild needs only four, and as the last case it leaves the surplus to
        // nobody.
        Draws({0, 0, 0, 0, 0, 0, 0, 0});
        engine::SceneObject* root = MakeGenerator()->GenRandom();
        ASSERT_NE(root, nullptr);
        // Stored position 3 of four cookers is D; a fresh draw of 0 is A. The fresh list is stored
        // as 0,0,0 although three different cookers stand there, because the remaining list
        // shrinks with each draw.
        const char* cooker = c.rebuilt ? "CookerD(Clone)" : "CookerA(Clone)";
        EXPECT_EQ(root->name(), c.rebuilt ? "Level1(Clone)" : "Level0(Clone)");
        EXPECT_EQ(root->GetComponent<Level>()->cookerParents[0]->name(), cooker);
        EXPECT_EQ(engine::Prefs::GetString("currCookerPrefabsIdxs"), c.rebuilt ? "3,2,1" : "0,0,0");
        EXPECT_EQ(engine::Prefs::GetInt("currTableGroupIdx"), c.rebuilt ? 1 : 0);
        EXPECT_EQ(engine::Prefs::GetInt("LevelGeneratorSavedLevel"), 1);
        // The next case builds in the same world, so this level is removed at once.
        world->DestroyImmediate(root);
    }
}

TEST_F(LevelGeneratorTest, StoredIndicesOutsideTheirListsAreDrawnAfreshAndStored) {
    struct Case {
        const char* name;
        int drink, dining, kitchen, tables;
        // A valid stored index is expected to come back unchanged, an invalid one to be replaced
        // by the draw, which is 1 in all cases. The last number is one warning for each index
        // replaced.
        int expectDrink, expectDining, expectKitchen, expectTables;
        int warnings;
    };
    // Draws for drink, dining, kitchen, tables are always 1, 1, 1, 1.
    const Case cases[] = {
        {"all valid, zero included", 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"past the end", 2, 2, 5, 2, 1, 1, 1, 1, 4},
        {"negative", -1, -3, 0, -1, 1, 1, 0, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::SetInt("LevelGeneratorSavedLevel", 1);
        engine::Prefs::SetInt("currTemplateIdx", 0);
        // The cooker list and the template are valid in all cases, so they cause no draw and no
        // warning of their own.
        engine::Prefs::SetString("currCookerPrefabsIdxs", "0,0,0");
        engine::Prefs::SetInt("currDrinkPrefabIdx", c.drink);
        engine::Prefs::SetInt("currDiningMatIdx", c.dining);
        engine::Prefs::SetInt("currKitchenMatIdx", c.kitchen);
        engine::Prefs::SetInt("currTableGroupIdx", c.tables);
        // Four answers are needed even when the stored indices are valid, because these pieces are
        // drawn first and overridden afterwards. In the first case the draws say 1 and the level
        // still shows 0.
        Draws({1, 1, 1, 1});
        engine::Log::Capture log;
        engine::SceneObject* root = MakeGenerator()->GenRandom();
        ASSERT_NE(root, nullptr);
        auto* level = root->GetComponent<Level>();
        auto* lt = root->GetComponent<LevelTemplate>();
        EXPECT_EQ(level->drinkMachinesParents[0]->name(), "Drink" + std::to_string(c.expectDrink) + "(Clone)");
        EXPECT_EQ(lt->diningFloorMRs[0]->GetComponent<engine::MeshRenderer>()->color(), kDining[c.expectDining]);
        EXPECT_EQ(lt->kitchenFloorMRs[0]->GetComponent<engine::MeshRenderer>()->color(), kKitchen[c.expectKitchen]);
        EXPECT_NE(lt->unlockArea->FindChild("Tables" + std::to_string(c.expectTables) + "(Clone)"), nullptr);
        // The replacement is written back, so the next start finds a valid index and builds the
        // same piece without a warning.
        EXPECT_EQ(engine::Prefs::GetInt("currDrinkPrefabIdx"), c.expectDrink);
        EXPECT_EQ(engine::Prefs::GetInt("currDiningMatIdx"), c.expectDining);
        EXPECT_EQ(engine::Prefs::GetInt("currKitchenMatIdx"), c.expectKitchen);
        EXPECT_EQ(engine::Prefs::GetInt("currTableGroupIdx"), c.expectTables);
        // In the negative case the kitchen index of 0 is valid and kept, which leaves three
        // warnings for four pieces.
        EXPECT_EQ(log.Count("drawn afresh"), c.warnings);
        world->DestroyImmediate(root);
    }
}

TEST_F(LevelGeneratorTest, ACookerListThatDoesNotParseRegeneratesTheWholeLevel) {
    engine::Prefs::SetInt("LevelGeneratorSavedLevel", 1);
    engine::Prefs::SetInt("currTemplateIdx", 1);
    engine::Prefs::SetString("currCookerPrefabsIdxs", "1,x,0");
    engine::Prefs::SetInt("currTableGroupIdx", 1);
    // A full fresh build: template 0, then cookers 3, 0, 0 of the shrinking list, which are D, A
    // and B, then zeros for the rest. The stored template and table group are both 1, so finding 0
    // afterwards shows that nothing from the old record was kept.
    Draws({0, 3, 0, 0, 0, 0, 0, 0});
    engine::Log::Capture log;
    LevelGenerator* gen = MakeGenerator();
    engine::SceneObject* root = gen->GenRandom();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(log.Count("cooker load error"), 1);
    EXPECT_EQ(root->name(), "Level0(Clone)");
    EXPECT_EQ(root->GetComponent<Level>()->cookerParents[0]->name(), "CookerD(Clone)");
    EXPECT_EQ(engine::Prefs::GetInt("currTemplateIdx"), 0);
    EXPECT_EQ(engine::Prefs::GetString("currCookerPrefabsIdxs"), "3,0,0");
    EXPECT_EQ(engine::Prefs::GetInt("currTableGroupIdx"), 0);
    EXPECT_EQ(engine::Prefs::GetInt("LevelGeneratorSavedLevel"), 1);
}

TEST_F(LevelGeneratorTest, CookerListFormatAndParse) {
    EXPECT_EQ(LevelGenerator::FormatIndices({2, 0, 1}), "2,0,1");
    EXPECT_EQ(LevelGenerator::FormatIndices({7}), "7");
    EXPECT_EQ(LevelGenerator::FormatIndices({}), "");
    struct Case {
        const char* text;
        bool ok;
        std::vector<int> parsed;
    };
    // An empty text is a valid empty list, but an empty entry is an error, as are spaces, trailing
    // letters and numbers too large for an int. Parsing goes on past a bad entry: 1,x,0 fails and
    // still yields 1 and 0. Callers must therefore look at the result and not just at the list.
    const Case cases[] = {
        {"2,0,1", true, {2, 0, 1}}, {"12", true, {12}},         {"", true, {}},
        {"1,,2", false, {1, 2}},    {"1,2,", false, {1, 2}},    {" 1", false, {}},
        {"1,x,0", false, {1, 0}},   {"99999999999", false, {}}, {"3a", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The list starts with a stray value to show that parsing empties it first, also when it
        // fails.
        std::vector<int> out = {42};
        EXPECT_EQ(LevelGenerator::ParseIndices(c.text, out), c.ok);
        EXPECT_EQ(out, c.parsed);
    }
}

TEST_F(LevelGeneratorTest, CookersRunOutBeforeSpawnPointsOrThereAreNoSpawnPoints) {
    // Two cooker templates for three spawn points: the last point stays empty, without a message.
    {
        // Template 0, then 1 of A, B, which is B, then 0 of the one left, which is A. The third
        // spawn point draws nothing, so the remaining four answers go to drink, floors and tables.
        Draws({0, 1, 0, 0, 0, 0, 0});
        engine::Log::Capture log;
        engine::SceneObject* root = MakeGenerator({"Gen/Level0"}, {"CookerA", "CookerB"})->GenRandom();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(Names(root->GetComponent<Level>()->cookerParents),
                  (std::vector<std::string>{"CookerB(Clone)", "CookerA(Clone)"}));
        EXPECT_EQ(engine::Prefs::GetString("currCookerPrefabsIdxs"), "1,0");
        EXPECT_EQ(log.Count("LevelGenerator"), 0);
        Restart();
        // The stored list has two entries for three points. That is not an error here: the rebuild
        // runs out of cookers at the same place and gives the same two.
        root = MakeGenerator({"Gen/Level0"}, {"CookerA", "CookerB"})->GenRandom();
        EXPECT_EQ(Names(root->GetComponent<Level>()->cookerParents),
                  (std::vector<std::string>{"CookerB(Clone)", "CookerA(Clone)"}));
    }
    // No spawn points: no cooker, and the stored list of an earlier level is left as it was; the level still
    // rebuilds from the record, because an empty or old list is not a broken one.
    Restart();
    engine::Prefs::DeleteAll();
    engine::Prefs::SetString("currCookerPrefabsIdxs", "2,0,1");
    // No cooker draws: after the template the next four answers go straight to drink, dining,
    // kitchen and tables.
    Draws({0, 1, 1, 1, 1});
    {
        engine::Log::Capture log;
        engine::SceneObject* root = MakeGenerator({"Gen/NoCookers"})->GenRandom();
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(root->GetComponent<Level>()->cookerParents.empty());
        EXPECT_EQ(engine::Prefs::GetString("currCookerPrefabsIdxs"), "2,0,1");
        EXPECT_EQ(log.Count("cooker load error"), 0);
    }
    Restart();
    // The saved flag is still set from the build above, so this is a stored level whose cooker
    // list is missing altogether.
    engine::Prefs::DeleteKey("currCookerPrefabsIdxs");
    Draws({0, 0, 0, 0});
    LevelGenerator* gen = MakeGenerator({"Gen/NoCookers"});
    engine::SceneObject* root = gen->GenRandom();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(gen->savedLevel);
    EXPECT_FALSE(engine::Prefs::HasKey("currCookerPrefabsIdxs"));
    // The record said table group 1 and the queue says 0, so finding Tables1 proves that the rest
    // of the record was followed.
    EXPECT_NE(root->GetComponent<LevelTemplate>()->unlockArea->FindChild("Tables1(Clone)"), nullptr);
}

TEST_F(LevelGeneratorTest, ACorruptedRecordIsRecoveredNotFollowed) {
    // A template index outside the list: the level starts over.
    engine::Prefs::SetInt("LevelGeneratorSavedLevel", 1);
    // There are two templates, so 5 cannot be used. The cooker list is valid by itself, but it
    // goes too, because a new template starts a new level.
    engine::Prefs::SetInt("currTemplateIdx", 5);
    engine::Prefs::SetString("currCookerPrefabsIdxs", "1,1,1");
    // Template 1, followed by 0 for each of the three cookers, which is the list 0,0,0 expected
    // below in place of the stored 1,1,1.
    Draws({1, 0, 0, 0});
    {
        engine::Log::Capture log;
        LevelGenerator* gen = MakeGenerator();
        engine::SceneObject* root = gen->GenRandom();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(log.Count("stored template 5"), 1);
        EXPECT_FALSE(gen->savedLevel);
        EXPECT_EQ(root->name(), "Level1(Clone)");
        EXPECT_EQ(engine::Prefs::GetInt("currTemplateIdx"), 1);
        EXPECT_EQ(engine::Prefs::GetString("currCookerPrefabsIdxs"), "0,0,0");
    }
    // A cooker index past what is left at its draw: that one is drawn afresh and the whole list stored, so the
    // next rebuild puts the same cookers on every point.
    Restart();
    // The flag and template 1 are still stored from the build above, so only the cooker list is
    // spoilt. It is also one entry short for three spawn points.
    engine::Prefs::SetString("currCookerPrefabsIdxs", "3,3");
    Draws({1, 0, 0, 0, 0});  // the fresh cooker draws (second and third points), then drink, floors, tables
    std::vector<std::string> built;
    {
        engine::Log::Capture log;
        engine::SceneObject* root = MakeGenerator()->GenRandom();
        ASSERT_NE(root, nullptr);
        // Position 3 of four is D and valid for the first point. Three are left at the second, so
        // 3 is out of range and is reported; the draw of 1 gives B. The third point has no stored
        // entry: it draws 0, which is A, and adds no message of this kind.
        EXPECT_EQ(log.Count("stored cooker 3 at spawn point 1"), 1);
        EXPECT_EQ(Names(root->GetComponent<Level>()->cookerParents),
                  (std::vector<std::string>{"CookerD(Clone)", "CookerB(Clone)", "CookerA(Clone)"}));
        EXPECT_EQ(engine::Prefs::GetString("currCookerPrefabsIdxs"), "3,1,0");
        built = Describe(*root);
    }
    Restart();
    // No cooker has to be redrawn now: the list stored as 3,1,0 is complete and replays to D, B,
    // A.
    EXPECT_EQ(Describe(*MakeGenerator()->GenRandom()), built);
}

TEST_F(LevelGeneratorTest, ATemplateWithoutItsRecordStillBuildsAndNoTemplateBuildsNothing) {
    world->RegisterTemplate("Gen/Bare", [](engine::World&, engine::SceneObject& root) {
        root.AddComponent<Level>()->generatedLevel = true;
        return engine::LoadResult{};
    });
    {
        // The template has a Level but no LevelTemplate, so there are no spawn points to fill. The
        // copy is still returned and becomes the current level, with one message.
        engine::Log::Capture log;
        engine::SceneObject* root = MakeGenerator({"Gen/Bare"})->GenRandom();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name(), "Bare(Clone)");
        EXPECT_EQ(log.Count("has no LevelTemplate"), 1);
        EXPECT_EQ(Level::CurrentLevel.Get(), root->GetComponent<Level>());
    }
    {
        // Empty candidate lists skip their piece: nothing drawn, nothing stored for it.
        engine::Prefs::DeleteAll();
        LevelGenerator* gen = MakeGenerator({"Gen/Level0"});
        gen->drinkPrefabs.clear();
        gen->kitchenMats.clear();
        gen->diningMats.clear();
        // Template 0, three cookers at 0, then 1 for the table group. The emptied lists ask for no
        // number, so the table answer follows the cookers directly; a draw made for an empty list
        // would take it.
        Draws({0, 0, 0, 0, 1});
        random->intCalls = 0;
        engine::Log::Capture log;
        engine::SceneObject* root = gen->GenRandom();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(random->intCalls, 5);  // template, three cookers, table group
        EXPECT_TRUE(root->GetComponent<Level>()->drinkMachinesParents.empty());
        EXPECT_EQ(root->GetComponent<Level>()->tables.size(), 3u);
        EXPECT_EQ(log.Count("no drink machine templates"), 1);
        // One message for each kind of floor, dining and kitchen.
        EXPECT_EQ(log.Count("floor materials"), 2);
        for (const char* key : {"currDrinkPrefabIdx", "currDiningMatIdx", "currKitchenMatIdx"})
            EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
        EXPECT_EQ(engine::Prefs::GetInt("currTableGroupIdx"), 1);
    }
    engine::Log::Capture log;
    // Without a template there is nothing to spawn, so the caller gets null and has to be ready
    // for it.
    EXPECT_EQ(MakeGenerator({})->GenRandom(), nullptr);
    EXPECT_EQ(log.Count("no level template to generate from"), 1);
}

TEST_F(LevelGeneratorTest, TemplateCheckNamesWhatWouldBuildABrokenLevel) {
    EXPECT_EQ(LevelGenerator::FindTemplateProblems(*world->LoadTemplate("Gen/Level0")), std::vector<std::string>{});

    world->RegisterTemplate("Gen/Broken", [](engine::World& w, engine::SceneObject& root) {
        root.AddComponent<Level>();
        auto* lt = root.AddComponent<LevelTemplate>();
        auto* o = w.CreateObject("Plain", &root.transform());
        // All seven references point at one plain object, so they count as set. The spawn points
        // and areas need no more than that and are not reported, while the two groups and the
        // enabler lack their components and are.
        lt->tableSpawnPos = lt->drinkSpawnPos = lt->startArea = lt->unlockArea = o;
        lt->startUpgradeGroup = lt->tableUpgradeGroup = lt->startCookerUpgradeEnabler = o;
        lt->cookerSpawnPos.emplace_back(o);
        // An entry that exists but is empty is reported by its index, here 1.
        lt->cookerSpawnPos.emplace_back(nullptr);
        lt->kitchenFloorMRs.emplace_back(o);
        auto* group = w.CreateObject("Group", &root.transform());
        // The stool has neither component that a table needs, and the check names the two
        // separately.
        w.CreateObject("Stool", &group->transform());
        lt->tableGroups.emplace_back(group);
        return engine::LoadResult{};
    });
    // The whole list is compared, so the wording and the order of the messages are fixed here
    // along with their content.
    EXPECT_EQ(LevelGenerator::FindTemplateProblems(*world->LoadTemplate("Gen/Broken")),
              (std::vector<std::string>{"'Broken': tableUpgradeGroup has no UpgradeGroup",
                                        "'Broken': startUpgradeGroup has no UpgradeGroup",
                                        "'Broken': startCookerUpgradeEnabler has no UpgradeEnabler",
                                        "'Broken': cookerSpawnPos 1 is not set",
                                        "'Broken': kitchenFloorMRs 0 is not a renderer",
                                        "'Broken': table group 0: 'Stool' has no UnlockArea",
                                        "'Broken': table group 0: 'Stool' has no Table"}));
    // With no LevelTemplate there are no references to look into, so the check ends after the two
    // missing components.
    EXPECT_EQ(LevelGenerator::FindTemplateProblems(*world->LoadTemplate("Gen/Drink0")),
              (std::vector<std::string>{"'Drink0' has no Level", "'Drink0' has no LevelTemplate"}));
}

TEST_F(LevelGeneratorTest, ContentAuthorsTheGeneratorAndItsTemplates) {
    engine::RegisterViewTypes();
    RegisterEconomyTypes();
    RegisterFlowContentTypes();
    // References inside the template are paths from its own root name, such as Authored/Kitchen,
    // while tableGroups names another registered template.
    const char* levelJson = R"({"root": {
        "name": "Authored",
        "components": [
            {"type": "Level", "fields": {"generatedLevel": true}},
            {"type": "LevelTemplate", "fields": {
                "tableGroups": ["Gen/Tables0"],
                "kitchenFloorMRs": ["Authored/Kitchen"], "diningFloorMRs": ["Authored/Dining"],
                "tableSpawnPos": "Authored/TableSpawn", "drinkSpawnPos": "Authored/DrinkSpawn",
                "cookerSpawnPos": ["Authored/Spawn0", "Authored/Spawn1"],
                "startArea": "Authored/Start", "unlockArea": "Authored/Later",
                "tableUpgradeGroup": "Authored/Tables", "startUpgradeGroup": "Authored/First",
                "startCookerUpgradeEnabler": "Authored/Enabler"}}],
        "children": [
            {"name": "Kitchen", "components": [{"type": "MeshRenderer"}]},
            {"name": "Dining", "components": [{"type": "MeshRenderer"}]},
            {"name": "TableSpawn", "position": [3, 0, 3]}, {"name": "DrinkSpawn", "position": [-3, 0, 0]},
            {"name": "Spawn0", "position": [0, 0, 1]}, {"name": "Spawn1", "position": [0, 0, 6]},
            {"name": "Start"}, {"name": "Later"},
            {"name": "Tables", "components": [{"type": "UpgradeGroup"}]},
            {"name": "First", "components": [{"type": "UpgradeGroup"}]},
            {"name": "Enabler", "components": [{"type": "UpgradeEnabler"}]}
        ]}})";
    // The template is loaded before the scene, because the scene lists it by path and an unknown
    // path makes a load fail, as the end of the test shows.
    engine::LoadResult r = engine::Content::LoadTemplateFromJson(*world, "Levels/Authored", levelJson);
    ASSERT_TRUE(r.ok) << r.error;
    // The two material entries cover both ways to write a colour, a hex text and a list of
    // numbers, and one of them has no name.
    const char* sceneJson =
        R"({"objects": [{"name": "LevelGenerator", "components": [{"type": "LevelGenerator", "fields": {
        "levelTemplates": ["Levels/Authored"],
        "cookerPrefabs": ["Gen/CookerA", "Gen/CookerB"], "drinkPrefabs": ["Gen/Drink1"],
        "kitchenMats": [{"name": "Tiles", "color": "#0000FF"}], "diningMats": [{"color": [0, 1, 0]}]}}]}]})";
    r = engine::Content::LoadSceneFromJson(*world, "Restaurant", sceneJson);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_TRUE(LevelGenerator::Instance);
    EXPECT_EQ(LevelGenerator::FindTemplateProblems(*world->LoadTemplate("Levels/Authored")),
              std::vector<std::string>{});

    // The one level template, then 1 of A, B, which is B, then 0, which is A. With two spawn
    // points the last four answers go to the drink machine, the floors and the tables, whose lists
    // have one entry each.
    Draws({0, 1, 0, 0, 0, 0, 0});
    engine::SceneObject* root = LevelGenerator::Instance->GenRandom();
    ASSERT_NE(root, nullptr);
    auto* lt = root->GetComponent<LevelTemplate>();
    auto* level = root->GetComponent<Level>();
    EXPECT_EQ(Names(level->cookerParents), (std::vector<std::string>{"CookerB(Clone)", "CookerA(Clone)"}));
    // The copy's record points inside the copy, not at the template.
    EXPECT_TRUE(lt->startArea->transform().IsChildOf(root->transform()));
    // The spawn point is looked up below the spawned root, so the cooker has to match the copy's
    // own point.
    EXPECT_EQ(level->cookerParents[1]->transform().position(), Pos(*root, "Spawn1"));
    EXPECT_EQ(Names(level->drinkMachinesParents), (std::vector<std::string>{"Drink1(Clone)"}));
    EXPECT_EQ(lt->kitchenFloorMRs[0]->GetComponent<engine::MeshRenderer>()->color(), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(lt->kitchenFloorMRs[0]->GetComponent<engine::MeshRenderer>()->material().name, "Tiles");
    EXPECT_EQ(lt->diningFloorMRs[0]->GetComponent<engine::MeshRenderer>()->color(), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(level->tables.size(), 3u);

    // A path with no template is refused at load.
    r = engine::Content::LoadSceneFromJson(*world, "Bad", R"({"objects": [{"name": "G", "components": [
        {"type": "LevelGenerator", "fields": {"cookerPrefabs": ["Gen/Nowhere"]}}]}]})");
    EXPECT_FALSE(r.ok);
    // The message has to carry the path that was not found, so the author of the content can tell
    // which entry is wrong.
    EXPECT_NE(r.error.find("Gen/Nowhere"), std::string::npos) << r.error;
}

}  // namespace
