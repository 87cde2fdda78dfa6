// The shipped town and islands: every site and every look loads, builds and grows in; every map restaurant has its
// entry, doors and spawn, and each island opens up to the stored level.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "flow/SaveKeys.h"
#include "tests/content/ContentFixture.h"
#include "ui/ScaleIn.h"
#include "world/BuildGroup.h"
#include "world/BuildOption.h"
#include "world/BuildTown.h"
#include "world/BuildUI.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/IslandRestaurant.h"
#include "world/LevelEntry.h"

namespace {

using engine::Vector3;

// Stores a level and island in the preferences, loads a scene from them and steps the world until
// its pieces have grown, then checks what stands there. The preferences have to be written before
// the load, since the scene is expected to reflect them. Waiting is counted in fixed steps, so
// growth is judged after a known stretch of simulated time. The town tests build looks or read
// which sites are built and available, while the map test compares each restaurant with the stored
// level.
class TownContentTest : public ContentFixture {
protected:
    // The assertion on the load result leaves only this helper, not the calling test, which is why
    // callers check for the object they need before using it.
    void Open(const char* scene, int levelNumber, int islandNumber = 0) {
        engine::Prefs::SetInt(SaveKeys::LevelNumber, levelNumber);
        engine::Prefs::SetInt(SaveKeys::HasPlayed, 1);
        engine::Prefs::SetInt(IslandManager::IslandNumberKey, islandNumber);
        engine::LoadResult r = world->LoadSceneNow(scene);
        ASSERT_TRUE(r.ok) << r.error;
        Seconds(0.1f);
    }
    void Seconds(float s) {
        // Adding a half before the cast rounds to the nearest step count, so a quotient that lands
        // just under a whole number does not lose a step.
        for (int i = 0; i < static_cast<int>(s / Dt + 0.5f); ++i) world->Step(Dt);
    }
    // Every piece that scales in has reached its authored scale (and there is at least one).
    static bool FullSize(const engine::SceneObject& o) {
        const std::vector<ScaleIn*> pieces = o.GetComponentsInChildren<ScaleIn>(true);
        for (ScaleIn* s : pieces)
            if (Vector3::Distance(s->transform().localScale(), s->startScale) > 1e-3f) return false;
        // An object without pieces counts as not full size; otherwise a look that lost its ScaleIn
        // components would pass with nothing compared.
        return !pieces.empty();
    }
    // A restaurant's way in: its doors, where the cook starts, and an entry zone that knows its restaurant.
    static void ExpectWayIn(IslandRestaurant& r, const std::string& what) {
        EXPECT_TRUE(r.doorsDestination) << what << ": no doorsDestination";
        EXPECT_TRUE(r.playerSpawn) << what << ": no playerSpawn";
        LevelEntry* entry = r.levelEntry.Get();
        ASSERT_NE(entry, nullptr) << what << ": no level entry";
        // The link must run both ways: the restaurant names its entry, and that entry must name
        // this same restaurant rather than another one.
        EXPECT_EQ(entry->islandRestaurant.Get(), &r) << what;
        auto* zone = entry->GetComponent<engine::Collider>();
        EXPECT_TRUE(zone && zone->isTrigger) << what << ": the entry has no trigger zone";
    }
};

TEST_F(TownContentTest, EveryTownSiteAndLookLoadsBuildsAndGrowsIn) {
    Open("TownScene", 1);
    BuildTown* town = world->FindFirst<BuildTown>(true);
    ASSERT_NE(town, nullptr);
    EXPECT_GE(town->RestaurantCount(), 8);
    EXPECT_GE(town->buildGroups.size(), 10u);
    std::set<std::string> taskTexts;
    for (size_t k = 0; k < town->buildGroups.size(); ++k) {
        BuildGroup* site = town->buildGroups[k].Get();
        ASSERT_NE(site, nullptr) << "task site " << k;
        EXPECT_GE(site->cost, 1) << site->sceneObject().name();
        EXPECT_FALSE(site->cnDescription.empty()) << site->sceneObject().name();
        // The set's insert gives false for a text it already holds, so a second site with the same
        // description fails here.
        EXPECT_TRUE(taskTexts.insert(site->cnDescription).second) << "two tasks read " << site->cnDescription;
    }
    // A copy of the restaurant list, so appending the task sites leaves the town's own list as it
    // was.
    auto all = town->restaurantBuildGroups;
    all.insert(all.end(), town->buildGroups.begin(), town->buildGroups.end());
    for (const auto& h : all) {
        BuildGroup* site = h.Get();
        ASSERT_NE(site, nullptr);
        const std::string name = site->sceneObject().name();
        // Which list a site came from decides what is asked of it: restaurants need at least two
        // looks and a way in, task sites at least one look.
        const bool restaurant = std::find(town->restaurantBuildGroups.begin(), town->restaurantBuildGroups.end(), h) !=
                                town->restaurantBuildGroups.end();
        ASSERT_GE(site->options.size(), restaurant ? 2u : 1u) << name;
        for (size_t i = 0; i < site->options.size(); ++i) {
            BuildOption* option = site->options[i].Get();
            ASSERT_NE(option, nullptr) << name << " look " << i;
            const std::string what = name + "/" + option->sceneObject().name();
            EXPECT_FALSE(option->sceneObject().GetComponentsInChildren<ScaleIn>(true).empty()) << what << " has no ScaleIn";
            EXPECT_EQ(BuildGroup::IsRestaurant(option), restaurant) << what;
            if (restaurant) ExpectWayIn(*option->GetComponent<IslandRestaurant>(), what);
            // The looks of one site are built one after another on the same town, so each must
            // come up active and full size whatever was built there before it.
            site->Build(static_cast<int>(i), false);
            Seconds(1.2f);
            EXPECT_TRUE(option->sceneObject().activeInHierarchy()) << what;
            EXPECT_TRUE(FullSize(option->sceneObject())) << what << " did not grow to its size";
            // Roads belong to the site, not to a look, and are checked again after each build.
            for (const auto& road : site->roads) {
                ASSERT_TRUE(road) << name << ": a road is missing";
                EXPECT_TRUE(road->activeInHierarchy() && FullSize(*road.Get())) << name << ": road not grown in";
            }
        }
    }
}

TEST_F(TownContentTest, EveryLevelsTownOffersItsRestaurantOrLooksAtTheFinishedTown) {
    for (int level : {1, 4, 9, 10, 30}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Open("TownScene", level);
        BuildTown* town = world->FindFirst<BuildTown>(true);
        ASSERT_NE(town, nullptr);
        // Index 0 is level 1's restaurant, so the one at index n belongs to level n + 1. The
        // handle is tested first because the right side dereferences it.
        ASSERT_TRUE(town->restaurantBuildGroups[0] && town->restaurantBuildGroups[0]->isBuilt)
            << "level 1's restaurant stands from the start";
        int open = 0;
        for (const auto& h : town->buildGroups) open += h->isAvailable ? 1 : 0;
        EXPECT_GE(open, 2) << "tasks to do from the first town on";
        // The stored level doubles as the index of the next restaurant: at level 4 the one at
        // index 4, the fifth, must still be unbuilt and on offer. From RestaurantCount() upwards
        // there is no such entry, and only the task check applies.
        if (level < town->RestaurantCount()) {
            EXPECT_FALSE(town->restaurantBuildGroups[static_cast<size_t>(level)]->isBuilt);
            Seconds(1);
            BuildUI* ui = world->FindFirst<BuildUI>(true);
            EXPECT_TRUE(ui && ui->IsPopupShown()) << "the level's restaurant is offered";
        }
    }
}

TEST_F(TownContentTest, EveryMapRestaurantLoadsAndEachIslandOpensUpToTheStoredLevel) {
    // The first element spells out std::pair so that the bare braces after it can take the same
    // type.
    for (auto [level, islandNumber] : {std::pair{0, 0}, {3, 0}, {8, 0}, {8, 1}, {13, 1}, {40, 5}}) {
        SCOPED_TRACE("level " + std::to_string(level) + " island " + std::to_string(islandNumber));
        Open("MapScene 1", level, islandNumber);
        auto* manager = world->FindFirst<IslandManager>(true);
        ASSERT_NE(manager, nullptr);
        Island* island = manager->currIsland.Get();
        ASSERT_NE(island, nullptr);
        ASSERT_GE(island->GetRestaurantsCount(), 8);
        Seconds(1.2f);
        for (int i = 0; i < island->GetRestaurantsCount(); ++i) {
            IslandRestaurant* r = island->islandRestaurants[static_cast<size_t>(i)].Get();
            ASSERT_NE(r, nullptr) << i;
            const std::string what = "restaurant " + std::to_string(i);
            ExpectWayIn(*r, what);
            // Levels run on from the island's first. With a startingLevel of 0 and a stored level
            // of 3, restaurants 0 to 3 are active, 0 to 2 are completed, and 4 onwards stay
            // inactive.
            const int its = island->startingLevel + i;
            EXPECT_EQ(r->GetLevel(), its) << what;
            EXPECT_EQ(r->sceneObject().activeSelf(), its <= level) << what;
            EXPECT_EQ(r->levelEntry->IsCompleted(), its < level) << what;
            // Closed restaurants are inactive, so growth is asked only of the open ones.
            if (its <= level) {
                EXPECT_TRUE(FullSize(r->sceneObject())) << what;
            }
        }
        // The last restaurant's level is startingLevel plus the count minus one, so the world is
        // complete once the stored level has passed it: starting at 0 with 8 restaurants, level 7
        // is not enough and 8 is.
        EXPECT_EQ(manager->WorldCompleted(), level >= island->startingLevel + island->GetRestaurantsCount());
    }
}

}  // namespace
