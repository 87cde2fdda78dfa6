// The shipped town and islands map as a player meets them: the next restaurant's build popup on arrival, tasks
// paid with stars, builds kept across launches, and the ways between the restaurant, the town and the map.
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/PlayButton.h"
#include "flow/PlayerProfile.h"
#include "player/MainPlayer.h"
#include "tests/scenarios/Scenario.h"
#include "ui/ScaleIn.h"
#include "ui/TextLabel.h"
#include "world/BuildGroup.h"
#include "world/BuildOption.h"
#include "world/BuildTown.h"
#include "world/BuildUI.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/IslandRestaurant.h"
#include "world/LevelEntry.h"
#include "world/MapUIPopup.h"
#include "world/TaskUI.h"

namespace {

using engine::Vector3;

// Both paths are plain C strings, so the tests wrap them in std::string before adding a child name
// such as "/Close".
constexpr const char* BuildPanel = "TownCanvas/BuildUI/Panel";
constexpr const char* TaskPanel = "TownCanvas/TaskUI/Panel";

class TownScenario : public Scenario {
protected:
    // A returning player's launch: the loading scene opens the town for the stored level.
    static Boot Town(int levelNumber, std::map<std::string, int> more = {}) {
        Boot b;
        // levelNumber counts from zero and matches the site numbers: Town(1) is level 2, whose
        // restaurant is the site Restaurant1.
        b.ints = {{"levelNumber", levelNumber}, {"hasPlayed", 1}};
        // insert leaves a key that is already there alone, so the extra entries can add build
        // states but cannot replace levelNumber or hasPlayed.
        b.ints.insert(more.begin(), more.end());
        b.toRestaurant = false;
        return b;
    }

    // The panel is up and takes touches (it slides in first).
    bool PanelReady(const char* panel) {
        engine::SceneObject* p = Find(panel);
        // Being active is not enough, because a panel is already active while it slides in;
        // interactable tells when a tap will count. A missing object or a missing CanvasGroup
        // reads as not ready instead of crashing.
        auto* group = p ? p->GetComponent<engine::CanvasGroup>() : nullptr;
        return p && p->activeInHierarchy() && group && group->interactable;
    }
    bool WaitForPanel(const char* panel) { return RunUntil([&] { return PanelReady(panel); }, 3); }
    // The ASSERT macros need a void function, and a failed one leaves this helper only: the
    // calling test records the failure and carries on with its next line.
    void TapPath(const std::string& path) {
        engine::SceneObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is not shown";
        ASSERT_TRUE(TapObject(*o)) << path;
    }

    BuildGroup* Site(const std::string& path) { return Get<BuildGroup>("Town/" + path); }
    // The site shows its built look, grown to full size.
    static bool ShowsFullSize(BuildGroup& site, int look) {
        // The site must be marked built, have the wanted index selected, and have that option
        // really visible. A previewed look fails here because isBuilt is still false.
        BuildOption* option = site.GetSelected();
        if (!site.isBuilt || site.selectedIdx != look || !option || !option->sceneObject().activeInHierarchy())
            return false;
        // The other looks are tested by their own switch with activeSelf, so a look left on is
        // caught even if a hidden parent keeps it out of sight.
        for (int i = 0; i < static_cast<int>(site.options.size()); ++i)
            if (i != look && site.options[static_cast<size_t>(i)]->sceneObject().activeSelf()) return false;
        return Grown(option->sceneObject());
    }
    // Every piece that scales in has reached its authored scale (and there is at least one).
    static bool Grown(engine::SceneObject& o) {
        const std::vector<ScaleIn*> pieces = o.GetComponentsInChildren<ScaleIn>(true);
        // Scales are compared by vector distance with a tolerance of 0.001, so a piece still
        // growing fails.
        for (ScaleIn* s : pieces)
            if (engine::Vector3::Distance(s->transform().localScale(), s->startScale) > 1e-3f) return false;
        // An object without a ScaleIn piece counts as not grown; otherwise the loop would pass
        // with nothing checked.
        return !pieces.empty();
    }
};

TEST_F(TownScenario, TheNextRestaurantsBuildPopupOpensOnArrivalAndClosingItBuildsTheFirstLook) {
    Start(Town(1));
    ASSERT_EQ(world().activeSceneName(), "TownScene");
    BuildGroup* first = Site("Restaurants/Restaurant0");
    BuildGroup* next = Site("Restaurants/Restaurant1");
    ASSERT_TRUE(first && next);
    EXPECT_TRUE(first->isBuilt) << "level 1's restaurant stands from the start";
    // The pieces need time to scale in before Grown compares them with their authored scale.
    Seconds(1.5f);
    EXPECT_TRUE(ShowsFullSize(*first, 0)) << "a standing restaurant is shown at its size, not left at nothing";
    ASSERT_TRUE(WaitForPanel(BuildPanel)) << "the build popup of level 2's restaurant opens by itself";
    EXPECT_FALSE(Find("TownCanvas/Buttons")->activeSelf()) << "no play button under the popup";
    EXPECT_TRUE(Find("Town/Restaurants/Restaurant1/Road")->activeInHierarchy()) << "its road grows in";

    TapPath(std::string(BuildPanel) + "/Close");
    Seconds(1.5f);
    EXPECT_TRUE(ShowsFullSize(*next, 0)) << "closing the popup builds the first look";
    EXPECT_EQ(engine::Prefs::GetInt("Island01isBuilt", 0), 1);
    // The fallback of -1 matters: the expected look is 0, so a fallback of 0 would let a key that
    // was never written pass.
    EXPECT_EQ(engine::Prefs::GetInt("Island01selectedIdx", -1), 0);
    EXPECT_FALSE(Find(BuildPanel)->activeSelf());
    EXPECT_TRUE(Find("TownCanvas/Buttons")->activeInHierarchy());
    EXPECT_TRUE(Grown(*Find("Town/Restaurants/Restaurant1/Road")));

    // Play walks the cook into the new restaurant, and level 2 starts.
    TapPath("TownCanvas/Buttons/PlayButton");
    // The scene changes only after the cook has walked in, so the test polls for it instead of
    // counting frames.
    ASSERT_TRUE(RunUntil([&] { return world().activeSceneName() == "SampleScene"; }, 5));
    Frames(2);
    ASSERT_NE(CurrentLevel(), nullptr);
    // Entering the restaurant does not advance the stored level; it is still 1, which is level 2.
    EXPECT_EQ(engine::Prefs::GetInt("levelNumber", 0), 1);
}

TEST_F(TownScenario, APickedLookIsPreviewedAndBuiltAndPlayCannotEnterAnUnbuiltRestaurant) {
    Start(Town(1));
    // Once the popup is up, the Buttons object is switched off, so TapPath would refuse the play
    // button as not shown. That is why the next step calls Play() on the component directly.
    ASSERT_TRUE(WaitForPanel(BuildPanel));
    // Play pressed while the level's restaurant is still a lot (a tap that lands as the popup opens).
    Get<PlayButton>("TownCanvas/Buttons/PlayButton")->Play();
    Seconds(3);
    EXPECT_EQ(world().activeSceneName(), "TownScene") << "no restaurant, no level";
    ASSERT_TRUE(WaitForPanel(BuildPanel)) << "the popup is still there to choose from";

    BuildGroup* next = Site("Restaurants/Restaurant1");
    TapPath(std::string(BuildPanel) + "/Pick1");
    Seconds(1);
    // A preview switches the option on without marking the site built, so this checks the option
    // itself; ShowsFullSize would be false at this point.
    EXPECT_TRUE(next->options[1]->sceneObject().activeSelf()) << "the picked look is previewed";
    EXPECT_FALSE(next->isBuilt);
    TapPath(std::string(BuildPanel) + "/BuildFree");
    Seconds(1.5f);
    // Look 1 is picked because closing the popup would build look 0, so a result of 1 proves that
    // the pick was used.
    EXPECT_TRUE(ShowsFullSize(*next, 1));
    EXPECT_EQ(engine::Prefs::GetInt("Island01selectedIdx", -1), 1);
}

TEST_F(TownScenario, ATaskCostsItsStarsAndBuildsAndARestartKeepsEveryBuild) {
    // Level 3's town with level 2's restaurant built as its second look.
    Start(Town(2, {{"Island01isBuilt", 1}, {"Island01selectedIdx", 1}}));
    // Restaurant1 is already built in the store, so this popup is for Restaurant2, the restaurant
    // of stored level 2. Closing it builds look 0, which the checks after the restart rely on.
    ASSERT_TRUE(WaitForPanel(BuildPanel));
    TapPath(std::string(BuildPanel) + "/Close");
    Seconds(1);

    TapPath("TownCanvas/Buttons/TasksButton");
    ASSERT_TRUE(WaitForPanel(TaskPanel));
    // Rows: the open tasks in order; the fountain costs one star.
    engine::SceneObject* list = Find(std::string(TaskPanel) + "/Rows");
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->transform().childCount(), 3u);
    engine::SceneObject& fountainRow = list->transform().GetChild(0)->sceneObject();
    // The star count is read before the tap and later checks compare against it, so the test needs
    // at least one star but no exact number.
    const int stars = PlayerProfile::Instance()->stars();
    ASSERT_GE(stars, 1);
    ASSERT_TRUE(TapObject(fountainRow));
    EXPECT_EQ(PlayerProfile::Instance()->stars(), stars - 1) << "opening the task spends its star";
    // A task uses the same build panel as the restaurants, so its pick buttons have to be set up
    // again for each site.
    ASSERT_TRUE(WaitForPanel(BuildPanel));
    // Pick buttons count from zero: two looks use Pick0 and Pick1, which leaves Pick2 hidden.
    EXPECT_FALSE(Find(std::string(BuildPanel) + "/Pick2")->activeSelf())
        << "the fountain has two looks: the restaurant's third look is not offered";
    TapPath(std::string(BuildPanel) + "/Pick0");
    Seconds(0.3f);
    TapPath(std::string(BuildPanel) + "/BuildFree");
    Seconds(1.5f);
    BuildGroup* fountain = Site("Tasks/Fountain");
    EXPECT_TRUE(ShowsFullSize(*fountain, 0));
    EXPECT_EQ(engine::Prefs::GetInt("Island0Task0isBuilt", 0), 1);
    EXPECT_EQ(PlayerProfile::Instance()->stars(), stars - 1) << "building a free look costs nothing more";

    // Only levelNumber and hasPlayed are passed this time, so the builds checked below must come
    // from the store.
    Restart(Town(2));
    ASSERT_EQ(world().activeSceneName(), "TownScene");
    Seconds(1.5f);
    EXPECT_TRUE(ShowsFullSize(*Site("Restaurants/Restaurant0"), 0));
    // Look 1 was stored before the first launch, while Restaurant2 and the fountain got look 0
    // during it; differing values show that each site reads its own entry.
    EXPECT_TRUE(ShowsFullSize(*Site("Restaurants/Restaurant1"), 1));
    EXPECT_TRUE(ShowsFullSize(*Site("Restaurants/Restaurant2"), 0));
    EXPECT_TRUE(ShowsFullSize(*Site("Tasks/Fountain"), 0));
    // Island01isBuilt is 1 in the store, so a task site that shared that key would wrongly stand
    // here.
    EXPECT_FALSE(Site("Tasks/TreesWest")->isBuilt) << "task site 1 does not read restaurant site 1's keys";
    EXPECT_FALSE(PanelReady(BuildPanel)) << "everything of this level is built: no popup";
}

TEST_F(TownScenario, AStoredLookOutOfRangeShowsTheFirstLook) {
    // Both ends of the range are covered: 7 lies above the last look of a restaurant and -3 below
    // zero for a task. Both sites are stored as built, so they must show something.
    Start(Town(2, {{"Island01isBuilt", 1}, {"Island01selectedIdx", 7}, {"Island0Task2isBuilt", 1},
                   {"Island0Task2selectedIdx", -3}}));
    Seconds(1.5f);
    EXPECT_TRUE(ShowsFullSize(*Site("Restaurants/Restaurant1"), 0));
    EXPECT_TRUE(ShowsFullSize(*Site("Tasks/StreetLamps"), 0));
    // Falling back to look 0 happens when the value is used and is not written back.
    EXPECT_EQ(engine::Prefs::GetInt("Island01selectedIdx", 0), 7) << "the store keeps what it holds";
}

// Restaurant, town and map are joined both ways by what a player can tap, and none of the ways loses the level.
TEST_F(TownScenario, EveryWayBetweenTheRestaurantTheTownAndTheMapIsOpenToThePlayer) {
    Start(1);
    ASSERT_EQ(world().activeSceneName(), "SampleScene");
    Frames(2);
    engine::SceneObject* button = Find("HUD/MapButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy()) << "the map button shows in the restaurant";
    ASSERT_TRUE(TapObject(*button));
    ASSERT_TRUE(RunUntil([&] { return world().activeSceneName() == "TownScene"; }, 2));
    Frames(2);
    EXPECT_NE(Find("Town"), nullptr);
    EXPECT_EQ(Find("HUD/MapButton"), nullptr);

    // The town's map button: the map.
    ASSERT_TRUE(WaitForPanel(BuildPanel));
    // Closing the popup builds Restaurant1, and the rest of the test depends on it: play refuses
    // an unbuilt restaurant, and the second visit must not offer the popup again.
    TapPath(std::string(BuildPanel) + "/Close");
    Seconds(1);
    TapPath("TownCanvas/Buttons/MapButton");
    ASSERT_TRUE(RunUntil([&] { return world().activeSceneName() == "MapScene 1"; }, 2));
    Seconds(1.5f);

    // The map's town button: back to the town, without playing.
    TapPath("MapCanvas/TownButton");
    ASSERT_TRUE(RunUntil([&] { return world().activeSceneName() == "TownScene"; }, 2));
    // Visiting the map and leaving it without playing must not change the stored level.
    EXPECT_EQ(engine::Prefs::GetInt("levelNumber", 0), 1);
    // The wait gives the popup time to slide in. Checked at once, PanelReady would be false even
    // if the popup were on its way.
    Seconds(1.5f);
    EXPECT_FALSE(PanelReady(BuildPanel)) << "level 2's restaurant was built on the first visit";

    // And play: the next restaurant.
    TapPath("TownCanvas/Buttons/PlayButton");
    ASSERT_TRUE(RunUntil([&] { return world().activeSceneName() == "SampleScene"; }, 5));
    Frames(2);
    ASSERT_NE(CurrentLevel(), nullptr);
    EXPECT_EQ(engine::Prefs::GetInt("levelNumber", 0), 1);
}

TEST_F(TownScenario, TheMapLoadsFromTheTownAndShowsTheCompletedRestaurants) {
    Start(Town(3, {{"Island02isBuilt", 1}, {"Island02selectedIdx", 2}}));
    ASSERT_TRUE(WaitForPanel(BuildPanel));
    TapPath(std::string(BuildPanel) + "/Close");
    Seconds(1);
    TapPath("TownCanvas/Buttons/MapButton");
    ASSERT_TRUE(RunUntil([&] { return world().activeSceneName() == "MapScene 1"; }, 2));
    Seconds(1.5f);

    auto* manager = Get<IslandManager>("IslandManager");
    ASSERT_NE(manager, nullptr);
    Island* island = manager->currIsland.Get();
    ASSERT_NE(island, nullptr);
    ASSERT_EQ(island->GetRestaurantsCount(), 8);
    for (int i = 0; i < island->GetRestaurantsCount(); ++i) {
        IslandRestaurant* r = island->islandRestaurants[static_cast<size_t>(i)].Get();
        ASSERT_NE(r, nullptr);
        LevelEntry* entry = r->levelEntry.Get();
        ASSERT_NE(entry, nullptr);
        // With stored level 3, restaurants 0 to 2 are shown and done, 3 is shown but still to be
        // played, and 4 to 7 stay hidden.
        EXPECT_EQ(r->sceneObject().activeSelf(), i <= 3) << "restaurant " << i;
        EXPECT_EQ(entry->IsCompleted(), i < 3) << "restaurant " << i << " is marked done";
        // Growth is checked just for the restaurants that are shown.
        if (i <= 3) {
            EXPECT_TRUE(Grown(r->sceneObject())) << "restaurant " << i << " grown in";
        }
    }
    // Three finished restaurants, 0 to 2, out of the eight counted above.
    EXPECT_EQ(Get<TextLabel>("MapCanvas/NextWorld/Panel/Desc")->text, "3/8 Levels Completed");
    EXPECT_FALSE(manager->WorldCompleted());

    // The cook stands by level 4's restaurant; walking into its entry offers the level, and play starts it.
    IslandRestaurant* current = island->GetCurrRestaurant();
    ASSERT_NE(current, nullptr);
    const Vector3 spawn = current->playerSpawn->transform().position();
    // The spawn point's height is dropped and the comparison made at ground level, y = 0, so a
    // raised marker does not count as distance.
    EXPECT_LT(Vector3::Distance(Cook()->transform().position(), Vector3(spawn.x, 0, spawn.z)), 0.5f)
        << "the cook starts at the current restaurant's door";
    const Vector3 at = current->levelEntry->transform().position();
    ASSERT_TRUE(WalkTo(at, 10, 0.5f));
    auto* popup = Get<MapUIPopup>("MapCanvas/LevelUI");
    // The panel opens because the cook reached the entry; no tap is made before this.
    ASSERT_TRUE(RunUntil([&] { return PanelReady("MapCanvas/LevelUI/Panel"); }, 2));
    EXPECT_TRUE(popup->IsShown());
    // The label shows the level counted from one, so stored level 3 reads as level 4.
    EXPECT_TRUE(FindText("第4关").has_value());
    TapPath("MapCanvas/LevelUI/Panel/PlayButton");
    ASSERT_TRUE(RunUntil([&] { return world().activeSceneName() == "SampleScene"; }, 5));
}

}  // namespace
