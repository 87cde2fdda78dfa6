// The shipped levels, played in the real restaurant scene: lists, save keys, prices, the nav mesh and completion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dining/Table.h"
#include "dining/TablePool.h"
#include "economy/SaveKeyNames.h"
#include "economy/UnlockArea.h"
#include "economy/UpgradeLevel.h"
#include "economy/Upgradable.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "flow/CompleteLevel.h"
#include "flow/Level.h"
#include "flow/LevelCompleteArea.h"
#include "flow/LevelManager.h"
#include "flow/LevelTemplate.h"
#include "flow/SaveKeys.h"
#include "items/Stack.h"
#include "kitchen/Cooker.h"
#include "kitchen/DrinkMachine.h"
#include "kitchen/Truck.h"
#include "world/LevelGenerator.h"
#include "tests/content/ContentFixture.h"

namespace {

// These tests load the shipped restaurant scene at each stored level number and check the authored
// data by using it: they pay for pads until nothing is left to buy, then look at prices,
// completion and walkable positions. PlayLevel stores the number, loads the scene and returns the
// level that was built; PayEverything then opens it up and records what was asked in prices. Tests
// that need the whole restaurant must call them in that order, since much of it is revealed only
// by paying. A name's index in this list is its stored level number, so 0 is "Level1".
const char* const kLevels[] = {"Level1", "Level2", "Level3"};

class LevelContentTest : public ContentFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(Dt);
    }
    // Pays every open pad in full, round after round, the way a player with deep pockets would; returns the
    // number of pads paid.
    int PayEverything(int rounds = 60) {
        prices.clear();
        int paid = 0;
        for (int round = 0; round < rounds; ++round) {
            bool any = false;
            for (UnlockArea* a : world->FindAll<UnlockArea>()) {
                auto* c = a->GetComponent<engine::Collider>();
                if (a->IsUnlocked() || !c || !c->enabled()) continue;
                prices.emplace_back(a->sceneObject().name(), a->GetAmountLeft());
                a->AddCoins(a->GetAmountLeft());
                ++paid;
                any = true;
            }
            Frames(2);  // what an unlock revealed takes its prices in its first frame
            for (Upgradable* u : world->FindAll<Upgradable>()) {
                auto* c = u->GetComponent<engine::Collider>();
                if (!u->HasUpgrade() || !c || !c->enabled()) continue;
                prices.emplace_back(u->sceneObject().name() + " level " + std::to_string(u->currIdx + 1),
                                    u->GetAmountLeft());
                u->AddCoins(u->GetAmountLeft());
                ++paid;
                any = true;
            }
            Frames(40);  // pads refuse coins for 1 s after an upgrade
            if (!any && round > 3) break;
        }
        return paid;
    }
    // Every spot a guest, the cook or a worker must stand on, checked on the nav mesh of the level as it is once
    // every pad is paid.
    void ExpectEverySpotReachable(Level& level, const std::string& what) {
        auto& nav = world->GetSystem<engine::NavSystem>();
        nav.RebuildNow();
        ASSERT_TRUE(nav.hasMesh()) << what;
        const engine::Vector3 entrance = level.customerSpawnPos->transform().position();
        std::vector<std::pair<std::string, engine::Vector3>> points;
        points.emplace_back("player spawn", level.playerSpawnPos->transform().position());
        for (const auto& h : level.tables) {
            Table* t = h.Get();
            // Guests stand around the table at the positioning radius; test the four sides.
            for (engine::Vector3 d : {engine::Vector3{1.3f, 0, 0}, engine::Vector3{-1.3f, 0, 0},
                                      engine::Vector3{0, 0, 1.3f}, engine::Vector3{0, 0, -1.3f}})
                points.emplace_back(t->sceneObject().name() + " seat", t->transform().position() + d);
        }
        for (Cooker* c : world->FindAll<Cooker>()) {
            points.emplace_back(c->sceneObject().name() + " raw", c->rawStack->transform().position());
            points.emplace_back(c->sceneObject().name() + " cooked", c->cookedStack->transform().position());
            for (const char* spot : {"WaiterTarget", "UnloaderTarget"})
                if (engine::Transform* s = c->transform().Find(spot))
                    points.emplace_back(c->sceneObject().name() + " " + spot, s->position());
        }
        for (DrinkMachine* d : world->FindAll<DrinkMachine>())
            points.emplace_back(d->sceneObject().name() + " cups", d->filledStack->transform().position());
        for (const auto& h : level.trucks)
            if (Truck* t = h.Get()) {
                points.emplace_back(t->sceneObject().name() + " drop-off", t->unloadedRawStack->transform().position());
                if (t->unloaderTarget) points.emplace_back("unloader spot", t->unloaderTarget->position());
            }
        EXPECT_GT(points.size(), 30u) << what;
        for (auto& [spot, p] : points) {
            p.y = 0;
            engine::NavMeshHit hit;
            EXPECT_TRUE(nav.SamplePosition(p, 0.6f, hit)) << what << ": " << spot << " is off the nav mesh";
            EXPECT_TRUE(nav.IsReachable(entrance, hit.position))
                << what << ": " << spot << " cannot be reached from the entrance";
        }
        // The garbage can's zone, from where the cook starts: full hands of goods nobody takes end there.
        const engine::Vector3 spawn = level.playerSpawnPos->transform().position();
        ASSERT_FALSE(level.GetGarbageCans().empty()) << what;
        for (const auto& h : level.GetGarbageCans()) {
            ASSERT_TRUE(h) << what;
            auto* zone = h->GetComponent<engine::Collider>();
            ASSERT_NE(zone, nullptr) << what << ": the garbage can has no zone";
            engine::Vector3 p = h->transform().TransformPoint(zone->center);
            p.y = 0;
            engine::NavMeshHit hit;
            EXPECT_TRUE(nav.SamplePosition(p, 0.6f, hit)) << what << ": the garbage can's zone is off the nav mesh";
            EXPECT_TRUE(nav.IsReachable(spawn, hit.position)) << what << ": the garbage can cannot be reached";
        }
    }
    // Every armful of raw goods goes from a truck's drop-off to its cooker's raw tray, many times a level: the way
    // between the two zones must be a few steps with nothing standing in it. A machine between them sends the cook
    // round the whole cooker (or along the narrow gap behind it) with each load.
    void ExpectShortLoadWalks(Level& level, const std::string& what) {
        auto& nav = world->GetSystem<engine::NavSystem>();
        nav.RebuildNow();
        ASSERT_TRUE(nav.hasMesh()) << what;
        int walks = 0;
        for (const auto& h : level.trucks) {
            Truck* t = h.Get();
            ASSERT_TRUE(t && t->unloadedRawStack) << what;
            for (Cooker* c : world->FindAll<Cooker>()) {
                if (!c->sceneObject().activeInHierarchy() || !c->rawStack || !(c->rawItemPrefab == t->rawItemPrefab))
                    continue;
                const std::string walk = what + ": " + t->sceneObject().name() + " to " + c->sceneObject().name();
                engine::Vector3 from = t->unloadedRawStack->transform().parent()->position();
                engine::Vector3 to = c->rawStack->transform().parent()->position();
                from.y = to.y = 0;
                engine::NavMeshHit a, b;
                ASSERT_TRUE(nav.SamplePosition(from, 0.6f, a) && nav.SamplePosition(to, 0.6f, b)) << walk;
                engine::NavMeshPath path;
                ASSERT_TRUE(nav.CalculatePath(a.position, b.position, path)) << walk;
                const float straight = engine::Vector3::Distance(a.position, b.position);
                EXPECT_LE(straight, 4.0f) << walk << ": the drop-off stands far from the raw tray";
                EXPECT_LE(path.Length(), straight * 1.1f + 0.2f)
                    << walk << ": " << path.Length() << " m round what stands between, for " << straight
                    << " m straight";
                ++walks;
            }
        }
        EXPECT_EQ(walks, static_cast<int>(level.trucks.size())) << what << ": a truck without its cooker";
    }
    // What each pad asked for when it was paid, in order.
    std::vector<std::pair<std::string, int>> prices;
};

TEST_F(LevelContentTest, TheAuthoredListsNameRealTemplates) {
    // The level number does not matter here; the scene is loaded so that the LevelManager and its
    // lists exist.
    PlayLevel(0);
    ASSERT_NE(LevelManager::Instance.Get(), nullptr);
    for (const std::string& p : LevelManager::Instance->FindListProblems(*world)) ADD_FAILURE() << p;
}

TEST_F(LevelContentTest, SaveKeyNamesAreUniqueInEveryLevel) {
    for (const char* name : kLevels) {
        // Only the template is loaded, without playing it. Names are compared within one level's
        // tree, so the same name in two levels is not reported.
        engine::SceneObject* root = world->LoadTemplate(std::string("Levels/") + name);
        ASSERT_NE(root, nullptr) << name;
        for (const std::string& p : FindSaveKeyNameProblems(*root)) ADD_FAILURE() << name << ": " << p;
    }
}

TEST_F(LevelContentTest, EachLevelNumberBuildsItsOwnRestaurant) {
    for (int n = 0; n < 3; ++n) {
        Level* level = PlayLevel(n);
        ASSERT_NE(level, nullptr) << n;
        // The suffix shows that the level is an instance made from the template.
        EXPECT_EQ(level->sceneObject().name(), std::string(kLevels[n]) + "(Clone)");
        EXPECT_GE(level->tables.size(), 4u);
        EXPECT_LE(level->tables.size(), 8u);
        EXPECT_GE(level->trucks.size(), 1u);
        EXPECT_GE(level->drinkMachines.size(), 1u);
        EXPECT_NE(level->levelCompleteArea.Get(), nullptr);
        EXPECT_NE(level->startCoins.Get(), nullptr);
    }
}

TEST_F(LevelContentTest, EveryPriceIsAtLeastOne) {
    for (int n = 0; n < 3; ++n) {
        PlayLevel(n);
        // Pads take their prices when they first run, which for most is when their turn comes.
        PayEverything();
        // Guards the loop below, which would pass without checking anything if no pad had been
        // paid.
        EXPECT_GT(prices.size(), 10u) << kLevels[n];
        for (const auto& [pad, price] : prices) EXPECT_GE(price, 1) << kLevels[n] << ": " << pad;
    }
}

TEST_F(LevelContentTest, EveryLevelCanBeCompletedByPayingItsPads) {
    for (int n = 0; n < 3; ++n) {
        Level* level = PlayLevel(n);
        ASSERT_NE(level, nullptr);
        LevelCompleteArea* area = level->levelCompleteArea.Get();
        ASSERT_NE(area, nullptr);
        // Paying more than 5 pads shows that the level really was played through, and did not
        // merely start with its completion pad open.
        EXPECT_GT(PayEverything(), 5) << kLevels[n];
        ASSERT_NE(area->unlockArea.Get(), nullptr);
        EXPECT_TRUE(area->unlockArea->IsUnlocked()) << kLevels[n] << ": the completion pad never opened";
        // Completion alone is not enough: every table in the level's list must also have been
        // revealed along the way.
        for (const auto& t : level->tables) EXPECT_TRUE(t && t->sceneObject().activeInHierarchy()) << kLevels[n];
    }
}

TEST_F(LevelContentTest, EveryStationTargetAndSpawnPointIsReachableOnTheNavMesh) {
    for (int n = 0; n < 3; ++n) {
        Level* level = PlayLevel(n);
        ASSERT_NE(level, nullptr);
        PayEverything();
        ExpectEverySpotReachable(*level, kLevels[n]);
    }
}

TEST_F(LevelContentTest, EveryDropOffIsAFewStepsFromItsCookersRawTray) {
    for (int n = 0; n < 3; ++n) {
        Level* level = PlayLevel(n);
        ASSERT_NE(level, nullptr);
        PayEverything();
        ExpectShortLoadWalks(*level, kLevels[n]);
    }
}

// Every room the generator can build, with each of its table groups, and among them every cooker and drink
// station: built from a stored record, as a restart after the draws would build it.
// How many of `stations` show a machine of kind T: each shows the machine of its current level once bought.
template <class T>
int Working(const std::vector<engine::Handle<engine::SceneObject>>& stations) {
    int n = 0;
    for (const auto& s : stations)
        if (s && !s->GetComponentsInChildren<T>(false).empty()) ++n;
    return n;
}

struct GeneratedLayout {
    int room, tables;
    std::string cookers;
    int drink;
};

class GeneratedLevelContentTest : public LevelContentTest {
protected:
    std::vector<GeneratedLayout> Layouts() {
        PlayLevel(3);
        LevelGenerator* gen = LevelGenerator::Instance.Get();
        EXPECT_NE(gen, nullptr);
        std::vector<GeneratedLayout> out;
        if (!gen) return out;
        const int cookers = static_cast<int>(gen->cookerPrefabs.size());
        const int drinks = static_cast<int>(gen->drinkPrefabs.size());
        int k = 0;
        for (int r = 0; r < static_cast<int>(gen->levelTemplates.size()); ++r) {
            engine::SceneObject& root = *gen->levelTemplates[static_cast<size_t>(r)];
            auto* lt = root.GetComponent<LevelTemplate>();
            EXPECT_NE(lt, nullptr);
            if (!lt) continue;
            for (const std::string& p : LevelGenerator::FindTemplateProblems(root))
                ADD_FAILURE() << p;
            for (int g = 0; g < static_cast<int>(lt->tableGroups.size()); ++g, ++k) {
                // Each draw indexes what the draws before it left.
                std::string draws;
                for (int i = 0; i < static_cast<int>(lt->cookerSpawnPos.size()); ++i)
                    draws += (i ? "," : "") + std::to_string((k + i) % (cookers - i));
                out.push_back({r, g, draws, k % drinks});
            }
        }
        // Enough layouts that every cooker template stands on the first spawn point at least once.
        EXPECT_GE(static_cast<int>(out.size()), cookers);
        return out;
    }
    Level* PlayGenerated(const GeneratedLayout& l, int levelNumber) {
        engine::Prefs::SetInt("LevelGeneratorSavedLevel", 1);
        engine::Prefs::SetInt("currTemplateIdx", l.room);
        engine::Prefs::SetInt("currTableGroupIdx", l.tables);
        engine::Prefs::SetString("currCookerPrefabsIdxs", l.cookers);
        engine::Prefs::SetInt("currDrinkPrefabIdx", l.drink);
        Level* level = PlayLevel(levelNumber);
        EXPECT_TRUE(level && level->generatedLevel);
        return level;
    }
    static std::string Name(const GeneratedLayout& l) {
        return "room " + std::to_string(l.room) + " tables " + std::to_string(l.tables) + " cookers " + l.cookers +
               " drink " + std::to_string(l.drink);
    }
};

TEST_F(GeneratedLevelContentTest, EveryGeneratedLayoutIsReachableOnTheNavMesh) {
    int n = 10;
    for (const GeneratedLayout& l : Layouts()) {
        Level* level = PlayGenerated(l, n++);
        ASSERT_NE(level, nullptr) << Name(l);
        EXPECT_EQ(engine::Prefs::GetString("currCookerPrefabsIdxs", ""), l.cookers) << Name(l);
        PayEverything();
        ExpectEverySpotReachable(*level, Name(l));
    }
}

TEST_F(GeneratedLevelContentTest, EveryGeneratedLevelPricesItsPadsAndCanBeCompleted) {
    int n = 10;
    for (const GeneratedLayout& l : Layouts()) {
        Level* level = PlayGenerated(l, n++);
        ASSERT_NE(level, nullptr) << Name(l);
        for (const std::string& p : FindSaveKeyNameProblems(level->sceneObject()))
            ADD_FAILURE() << Name(l) << ": " << p;
        LevelCompleteArea* area = level->levelCompleteArea.Get();
        ASSERT_NE(area, nullptr) << Name(l);
        PayEverything();
        EXPECT_GT(prices.size(), 15u) << Name(l);
        for (const auto& [pad, price] : prices) EXPECT_GE(price, 1) << Name(l) << ": " << pad;
        ASSERT_NE(area->unlockArea.Get(), nullptr);
        EXPECT_TRUE(area->unlockArea->IsUnlocked()) << Name(l) << ": the completion pad never opened";
        for (const auto& t : level->tables) EXPECT_TRUE(t && t->sceneObject().activeInHierarchy()) << Name(l);
        EXPECT_EQ(Working<Cooker>(level->cookerParents), static_cast<int>(level->cookerParents.size())) << Name(l);
        EXPECT_EQ(Working<DrinkMachine>(level->drinkMachinesParents), 1) << Name(l);
        EXPECT_EQ(level->trucks.size(), level->cookerParents.size()) << Name(l);
    }
}

}  // namespace

namespace {

// Each cooker station on each spawn point of each room, at its widest level: the drop-off beside the raw tray
// wherever the station lands (by the side wall, in the middle, by the garbage can).
TEST_F(GeneratedLevelContentTest, EveryGeneratedStationPutsItsDropOffBesideItsRawTray) {
    PlayLevel(3);
    LevelGenerator* gen = LevelGenerator::Instance.Get();
    ASSERT_NE(gen, nullptr);
    // Counted now: each layout below loads the scene afresh, the generator with it.
    const int cookers = static_cast<int>(gen->cookerPrefabs.size());
    const int rooms = static_cast<int>(gen->levelTemplates.size());
    ASSERT_GE(cookers, 3);
    // The first draw picks the first spawn point's station from them all, the second the next spawn point's from
    // what is left. "i,0" puts each station on the first spawn point and station 0 or 1 on the second; "0,j" puts
    // the others on the second.
    std::vector<std::string> draws;
    for (int i = 0; i < cookers; ++i) draws.push_back(std::to_string(i) + ",0");
    for (int j = 1; j < cookers - 1; ++j) draws.push_back("0," + std::to_string(j));
    int n = 10;
    for (int r = 0; r < rooms; ++r)
        for (const std::string& d : draws) {
            const GeneratedLayout l{r, 0, d, 0};
            Level* level = PlayGenerated(l, n++);
            ASSERT_NE(level, nullptr) << Name(l);
            PayEverything();
            ExpectShortLoadWalks(*level, Name(l));
        }
}

}  // namespace
