// The islands map: restaurants opened up to the stored level, the world entry's counts, sailing on, the entries'
// popups and the map button.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "channel/SDKManager.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SmoothFollow.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/view/Camera.h"
#include "flags/ABTestManager.h"
#include "platform/CallLog.h"
#include "platform/ScriptedChannelSdk.h"
#include "platform/ScriptedPublisherKit.h"
#include "platform/Services.h"
#include "player/MainPlayer.h"
#include "player/MobileInput.h"
#include "ui/TextLabel.h"
#include "world/Island.h"
#include "flow/SaveKeys.h"
#include "world/IslandManager.h"
#include "world/IslandRestaurant.h"
#include "world/LevelEntry.h"
#include "world/LevelEntryUI.h"
#include "world/MapCam.h"
#include "world/MapSceneButton.h"
#include "world/MapUIPopup.h"
#include "world/NextWorldUI.h"
#include "world/WorldEntry.h"
#include "world/WorldTypes.h"

namespace {

using engine::Vector3;

// Builds the islands map in a world stepped by hand and checks which restaurants, labels, popups
// and camera targets follow from the stored progress. SetUp clears the statics, installs scripted
// services and registers two island templates; OpenMap then creates the cook, the camera rig, the
// UI and the IslandManager in one batch and runs a frame. Stored numbers have to be set before
// OpenMap, because the map takes them up as it opens. After that the tests call trigger and button
// handlers directly and let time pass. The scene button and map camera tests do without OpenMap.
class MapTest : public ::testing::Test {
protected:
    // A power of two, so adding steps up gives exact floats: 32 of them make 1.0 with no rounding
    // drift.
    static constexpr float Dt = 1.0f / 32.0f;

    void SetUp() override {
        // These statics outlive a test's world, so leftovers from the previous test are cleared
        // before a new one is built.
        MainPlayer::Instance.Reset();
        MapCam::Instance.Reset();
        SDKManager::ResetForTests();
        ABTestManager::ResetSwitches();
        RegisterWorldTypes();
        // The scripted kit and channel are installed before the world exists, so nothing created
        // in it can run without them.
        platform::Services s;
        s.kit = kit;
        s.channel = channel;
        platform::Services::Install(s);
        world = std::make_unique<engine::World>();
        // Island 0 covers levels 5 to 8 and island 1 levels 9 to 12, four restaurants each with no
        // gap between them.
        for (int n : {0, 1}) RegisterIsland("Islands/Island" + std::to_string(n), 5 + 4 * n, 4);
    }
    void TearDown() override {
        // The world goes first, while the services and instances its objects may use are still
        // there.
        world.reset();
        platform::Services::Reset();
        MainPlayer::Instance.Reset();
        MapCam::Instance.Reset();
    }

    // An island of `count` restaurants from `startingLevel`; every restaurant is authored hidden.
    void RegisterIsland(const std::string& path, int startingLevel, int count) {
        // Both numbers are captured by value, because the builder runs long after this function's
        // arguments are gone.
        world->RegisterTemplate(path, [startingLevel, count](engine::World& w, engine::SceneObject& root) {
            auto* island = root.AddComponent<Island>();
            island->startingLevel = startingLevel;
            // Nothing here hands the boat to the island, yet the first test expects island->boat
            // to be set, so the island has to find this child itself.
            w.CreateObject("Boat", &root.transform());
            for (int i = 0; i < count; ++i) {
                engine::SceneObject* building = w.CreateObject("Restaurant" + std::to_string(i), &root.transform());
                building->transform().SetLocalPosition({8.0f * static_cast<float>(i), 0, 0});
                building->SetActive(false);
                auto* r = building->AddComponent<IslandRestaurant>();
                r->playerSpawn = w.CreateObject("Spawn", &building->transform());
                r->playerSpawn->transform().SetLocalPosition({0, 0, -5});
                r->doorsDestination = w.CreateObject("Doors", &building->transform());
                engine::SceneObject* entryObj = w.CreateObject("Entry", &building->transform());
                auto* entry = entryObj->AddComponent<LevelEntry>();
                // Entry and restaurant point at each other: the entry needs its restaurant to be
                // played, and the restaurant its entry to show the number and the completed mark.
                entry->islandRestaurant = r;
                entry->levelText = w.CreateObject("Label", &entryObj->transform())->AddComponent<TextLabel>();
                entry->completed = w.CreateObject("Done", &entryObj->transform());
                entry->completed->SetActive(false);
                r->levelEntry = entry;
                // The place in this list decides the level: restaurant i has startingLevel + i, so
                // the order of adding matters.
                island->islandRestaurants.emplace_back(r);
            }
            return engine::LoadResult{};
        });
    }

    engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name) {
        return world->CreateObject(name, &parent.transform());
    }

    void OpenMap() {
        // Everything is wired inside one batch, so no component starts before the references it
        // needs are set, whatever order the objects are created in.
        world->BeginBatch();
        engine::SceneObject* cook = world->CreateObject("MainPlayer");
        cook->SetTag("Player");
        cook->AddComponent<MobileInput>();
        // Kept so that tests can pass it to OnTriggerEnter and OnTriggerExit without walking the
        // cook into anything.
        cookCollider = cook->AddComponent<engine::CapsuleCollider>();
        cook->AddComponent<MainPlayer>();
        engine::SceneObject* rig = world->CreateObject("CameraRoot");
        follow = rig->AddComponent<engine::SmoothFollow>();

        engine::SceneObject* ui = world->CreateObject("NextWorldUI");
        nextWorld = ui->AddComponent<NextWorldUI>();
        nextWorld->titleText = Child(*ui, "Title")->AddComponent<TextLabel>();
        nextWorld->descText = Child(*ui, "Desc")->AddComponent<TextLabel>();
        nextWorld->mainButton = Child(*ui, "Travel")->AddComponent<engine::Button>();
        engine::SceneObject* entryObj = world->CreateObject("WorldEntry");
        worldEntry = entryObj->AddComponent<WorldEntry>();
        worldEntry->worldText = Child(*entryObj, "Label")->AddComponent<TextLabel>();
        worldEntry->worldCompleteCanvas = Child(*entryObj, "Complete");
        worldEntry->worldCompleteCanvas->SetActive(false);
        // The popup component sits on an object that stays active, and only the panel below it is
        // switched.
        worldPopup = Child(*entryObj, "PopupRoot")->AddComponent<MapUIPopup>();
        worldPopup->popup = Child(worldPopup->sceneObject(), "Panel");
        worldEntry->uiPopup = worldPopup;

        engine::SceneObject* levelUi = world->CreateObject("LevelEntryUI");
        levelEntryUI = levelUi->AddComponent<LevelEntryUI>();
        levelEntryUI->levelText = Child(*levelUi, "Label")->AddComponent<TextLabel>();
        // The level entries are not given this popup. They have to find it themselves, which the
        // entry test checks.
        levelPopup = levelUi->AddComponent<MapUIPopup>();
        levelPopup->popup = Child(*levelUi, "Panel");

        engine::SceneObject* mgr = world->CreateObject("IslandManager");
        manager = mgr->AddComponent<IslandManager>();
        // The stored island number is an index into this list: 0 loads the first path, 1 the
        // second.
        manager->islandPrefabs = {{"Islands/Island0"}, {"Islands/Island1"}};
        manager->worldEntry = worldEntry;
        manager->nextWorldUI = nextWorld;
        manager->cameraRoot = rig;
        manager->nextWorldPlayerSpawn = Child(*mgr, "NextWorldSpawn");
        // Set apart from the restaurants' own spawns, so the cook's position tells which of the
        // two cases was taken.
        manager->nextWorldPlayerSpawn->transform().SetLocalPosition({0, 0, 20});
        manager->water = world->CreateObject("Water");
        world->EndBatch();
        Frames(1);
    }

    // Reads the current island at each call, so after sailing it means the new one. It needs
    // OpenMap first, and at() throws on a bad index.
    IslandRestaurant& Restaurant(int i) { return *manager->currIsland->islandRestaurants.at(static_cast<size_t>(i)); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(Dt);
    }
    void Seconds(float s) { world->Advance(s, Dt); }

    // Declared ahead of the kit and the channel, because members are initialised in this order and
    // both are built from the log.
    std::shared_ptr<platform::CallLog> log = std::make_shared<platform::CallLog>();
    std::shared_ptr<platform::ScriptedPublisherKit> kit = std::make_shared<platform::ScriptedPublisherKit>(log);
    std::shared_ptr<platform::ScriptedChannelSdk> channel = std::make_shared<platform::ScriptedChannelSdk>(log);
    // Stands before the world, so it is destroyed after it.
    engine::Prefs::ScopedStore store;
    std::unique_ptr<engine::World> world;
    engine::CapsuleCollider* cookCollider = nullptr;
    engine::SmoothFollow* follow = nullptr;
    IslandManager* manager = nullptr;
    NextWorldUI* nextWorld = nullptr;
    WorldEntry* worldEntry = nullptr;
    MapUIPopup* worldPopup = nullptr;
    MapUIPopup* levelPopup = nullptr;
    LevelEntryUI* levelEntryUI = nullptr;
};

TEST_F(MapTest, RestaurantsOpenUpToTheStoredLevelAndTheWorldEntryCountsThem) {
    // Of levels 5 to 8, the stored 7 leaves 5 and 6 done, opens 7 as the current one and keeps 8
    // hidden.
    engine::Prefs::SetInt("levelNumber", 7);
    OpenMap();
    ASSERT_NE(manager->currIsland.Get(), nullptr);
    EXPECT_TRUE(manager->currIsland->boat);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Restaurant(i).GetLevel(), 5 + i);
        // Labels show the level plus one: level 5 reads "6".
        EXPECT_EQ(Restaurant(i).levelEntry->levelText->text, std::to_string(6 + i));
        EXPECT_EQ(Restaurant(i).sceneObject().activeSelf(), i <= 2);
        EXPECT_EQ(Restaurant(i).levelEntry->IsCompleted(), i < 2);
    }
    EXPECT_EQ(manager->currIsland->GetCurrRestaurant(), &Restaurant(2));
    // The entry names the world to travel to, which is the island number plus 2: "2" from island
    // 0.
    EXPECT_EQ(worldEntry->worldText->text, "2");
    EXPECT_EQ(nextWorld->titleText->text, "Travel To World 2");
    EXPECT_EQ(nextWorld->descText->text, "2/4 Levels Completed");
    EXPECT_FALSE(nextWorld->mainButton->interactable);
    EXPECT_FALSE(worldEntry->worldCompleted);
    // Taken from the scene instead of written out, as it depends on where the island and the
    // restaurant stand.
    const Vector3 spawn = Restaurant(2).playerSpawn->transform().position();
    EXPECT_EQ(MainPlayer::Instance->transform().position(), spawn);
    // The camera first shows the current restaurant and turns to the cook after about a second.
    EXPECT_EQ(follow->target.Get(), &Restaurant(2).sceneObject());
    Seconds(1.05f);
    EXPECT_EQ(follow->target.Get(), &MainPlayer::Instance->sceneObject());
}

TEST_F(MapTest, AFinishedIslandOpensTheWayOnAndSailingLoadsTheNext) {
    // One past level 8, the last on island 0, so all four restaurants count as completed.
    engine::Prefs::SetInt("levelNumber", 9);
    OpenMap();
    EXPECT_EQ(nextWorld->descText->text, "4/4 Levels Completed");
    EXPECT_TRUE(nextWorld->mainButton->interactable);
    // With no restaurant left to play, the cook starts at the spawn for the next world instead of
    // at a door.
    EXPECT_EQ(manager->currIsland->GetCurrRestaurant(), nullptr);
    EXPECT_EQ(MainPlayer::Instance->transform().position(), manager->nextWorldPlayerSpawn->transform().position());

    worldEntry->OnTriggerEnter(*cookCollider);
    Seconds(0.6f);
    EXPECT_TRUE(worldPopup->IsShown());
    EXPECT_TRUE(worldEntry->worldCompleteCanvas->activeSelf());

    // A handle turns false once its object is destroyed, which a raw pointer could not show.
    engine::Handle<Island> first = manager->currIsland;
    manager->NextIsland();
    EXPECT_EQ(engine::Prefs::GetInt(IslandManager::IslandNumberKey), 1);
    // The new island is the current one straight away, while the old one is still sailing out.
    EXPECT_NE(manager->currIsland.Get(), first.Get());
    EXPECT_EQ(worldEntry->worldText->text, "3");
    // Island 1 starts at level 9, which is the stored level, so none of its four is done yet.
    EXPECT_EQ(nextWorld->descText->text, "0/4 Levels Completed");
    EXPECT_FALSE(nextWorld->mainButton->interactable);
    // Time for the whole passage: the new island ends at x = 0 and the water has moved by the sail
    // distance the other way.
    Seconds(4.1f);
    EXPECT_FALSE(first) << "the old island is gone once it has sailed off";
    EXPECT_NEAR(manager->currIsland->transform().position().x, 0, 1e-3f);
    EXPECT_NEAR(manager->water->transform().position().x, -IslandManager::SailDistance, 1e-3f);
}

// Levels never run out: past the last template its island shows again with its restaurants numbered on, so the
// level after the last island's still has a restaurant.
TEST_F(MapTest, AnIslandNumberPastTheLastTemplateShowsTheLastIslandNumberedOn) {
    engine::Prefs::SetInt(IslandManager::IslandNumberKey, 5);
    // Template 1 is used for island 1, so island 5 is four further on and starts at 9 + 4 * 4 =
    // 25. Level 26 is then its second restaurant, and the first is already done.
    engine::Prefs::SetInt("levelNumber", 26);
    OpenMap();
    EXPECT_EQ(manager->currIsland->startingLevel, 9 + 4 * 4) << "four islands of four past the last template";
    EXPECT_EQ(worldEntry->worldText->text, "7");
    EXPECT_EQ(manager->currIsland->GetCurrRestaurant(), &Restaurant(1));
    EXPECT_EQ(Restaurant(1).GetLevel(), 26);
    EXPECT_TRUE(Restaurant(0).levelEntry->IsCompleted());
    EXPECT_FALSE(manager->WorldCompleted());
}

TEST_F(MapTest, ADamagedIslandNumberDoesNotOverflowTheLevelNumbers) {
    // Numbered on as above, the first level would be 9 + 4 * 1999999999, about 8 billion, far
    // beyond a 32-bit int.
    engine::Prefs::SetInt(IslandManager::IslandNumberKey, 2000000000);
    OpenMap();
    // The start is held one past the highest level number, so no restaurant there can be the
    // current one.
    EXPECT_EQ(manager->currIsland->startingLevel, SaveKeys::MaxLevelNumber + 1);
    EXPECT_EQ(manager->currIsland->GetCurrRestaurant(), nullptr);
}

TEST_F(MapTest, WalkingIntoAnEntryOffersItsLevelAndACompletedOneStaysShut) {
    // Level 5 is done and level 6 is current, which gives one entry of each kind on the same
    // island.
    engine::Prefs::SetInt("levelNumber", 6);
    OpenMap();
    LevelEntry* current = Restaurant(1).levelEntry.Get();
    LevelEntry* done = Restaurant(0).levelEntry.Get();
    EXPECT_EQ(current->uiPopup.Get(), levelPopup);
    EXPECT_FALSE(levelPopup->popup->activeSelf()) << "hidden before its first frame";

    // A finished level offers nothing when the cook walks in.
    done->OnTriggerEnter(*cookCollider);
    EXPECT_FALSE(levelPopup->IsShown());
    current->OnTriggerEnter(*cookCollider);
    Seconds(0.6f);
    EXPECT_TRUE(levelPopup->IsShown());
    // The one shared panel has to point at the entry walked into, because PlayLevel works on
    // whatever entry it holds.
    EXPECT_EQ(levelEntryUI->levelEntry.Get(), current);
    // Level 6 shown as 7, the same plus one as on the entry's own label.
    EXPECT_EQ(levelEntryUI->levelText->text, "第7关");
    EXPECT_FALSE(Restaurant(1).IsEntering()) << "the map waits for the play button";
    levelEntryUI->PlayLevel();
    EXPECT_TRUE(Restaurant(1).IsEntering());
    // Walking out closes the offer.
    current->OnTriggerExit(*cookCollider);
    Seconds(0.6f);
    EXPECT_FALSE(levelPopup->IsShown());
}

TEST_F(MapTest, TheMapButtonShowsOnlyInTheRestaurantAndAsksForTheTownInterstitial) {
    for (const char* scene : {"SampleScene", "TownScene"}) {
        SCOPED_TRACE(scene);
        // Both scenes are built alike, so a difference in the button can only come from which
        // scene is active.
        world->RegisterScene(scene, [](engine::World& w, engine::Scene&) {
            w.CreateObject("MapButton")->AddComponent<MapSceneButton>();
            return engine::LoadResult{};
        });
        ASSERT_TRUE(world->LoadSceneNow(scene).ok);
        Frames(1);
        // The second argument includes inactive objects. Without it the hidden button in the town
        // would not be found.
        engine::SceneObject* button = world->FindObject("MapButton", true);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->activeSelf(), std::string(scene) == "SampleScene");
    }
    // The loop ended in the town, so the restaurant scene is loaded again before the button is
    // used.
    ASSERT_TRUE(world->LoadSceneNow("SampleScene").ok);
    Frames(1);
    world->FindObject("MapButton")->GetComponent<MapSceneButton>()->GoToMapScene();
    // The scene change is not immediate, so it gets two frames before the name is checked.
    Frames(2);
    EXPECT_EQ(world->activeSceneName(), "TownScene");
}

TEST_F(MapTest, TheMapCameraZoomsOutOverTheIslandAndInOnTheBoat) {
    world->BeginBatch();
    engine::SceneObject* obj = world->CreateObject("MapCam");
    auto* camera = obj->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // The camera starts at the boat size, so the first SetBoat has nothing to change.
    camera->orthographicSize = MapCam::BoatSize;
    auto* mapCam = obj->AddComponent<MapCam>();
    world->EndBatch();
    EXPECT_EQ(MapCam::Instance.Get(), mapCam);
    mapCam->SetBoat(false);
    EXPECT_EQ(camera->orthographicSize, MapCam::BoatSize) << "already on the boat";
    // With false the size jumps inside the call. With true, as below, it moves over time.
    mapCam->SetIsland(false);
    EXPECT_EQ(camera->orthographicSize, MapCam::IslandSize);
    EXPECT_FALSE(mapCam->onBoat);
    mapCam->SetBoat(true);
    // Checked halfway, where the size has to lie strictly between the two ends; a jump would fail
    // one of the bounds.
    Seconds(0.5f);
    EXPECT_GT(camera->orthographicSize, MapCam::BoatSize);
    EXPECT_LT(camera->orthographicSize, MapCam::IslandSize);
    // With the half second before, this makes 1.1 s, by which time the zoom has arrived.
    Seconds(0.6f);
    EXPECT_NEAR(camera->orthographicSize, MapCam::BoatSize, 1e-4f);
}

}  // namespace
