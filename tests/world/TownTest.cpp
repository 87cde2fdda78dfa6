// The town: restaurant sites offered per level, task sites opened with stars and built with gems or videos, the
// stored town, and the walk into the next restaurant.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "channel/OvelCanvas.h"
#include "channel/SDKManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SmoothFollow.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/view/Camera.h"
#include "flags/ABTestManager.h"
#include "flow/PlayerProfile.h"
#include "platform/CallLog.h"
#include "platform/ScriptedChannelSdk.h"
#include "platform/ScriptedPublisherKit.h"
#include "platform/Services.h"
#include "player/MainPlayer.h"
#include "player/MobileInput.h"
#include "shop/ShopManager.h"
#include "tests/support/TempDir.h"
#include "tutorial/CameraPan.h"
#include "tutorial/FocusOn.h"
#include "ui/Popup.h"
#include "ui/TextLabel.h"
#include "world/BuildButton.h"
#include "world/BuildGroup.h"
#include "world/BuildManager.h"
#include "world/BuildOption.h"
#include "world/BuildTown.h"
#include "world/BuildUI.h"
#include "world/IslandRestaurant.h"
#include "world/LevelEntry.h"
#include "world/TaskButton.h"
#include "world/TaskUI.h"
#include "world/WorldTypes.h"

namespace {

using engine::Vector3;

// Clears the static state that outlives a world. It runs on every NewWorld and again in TearDown,
// so a second town in one test doesn't meet the managers or the profile of the first. Stored
// preferences are not touched here.
void ResetStatics() {
    BuildManager::Instance.Reset();
    MainPlayer::Instance.Reset();
    ShopManager::Instance.Reset();
    OvelCanvas::ResetForTests();
    PlayerProfile::ResetForTests();
    SDKManager::ResetForTests();
    ABTestManager::ResetSwitches();
}

// Shape of the town that OpenTown builds. With more than two variants, the third one of each
// restaurant costs 30 gems and the rest are free; with two, as in the layout {3, 2, ...}, there is
// no gem variant at all.
struct TownLayout {
    int restaurantSites = 3;
    int restaurantVariants = 3;
    // One task site per entry: its unlock level. Each task has a free option and one of 30 gems.
    std::vector<int> taskUnlockLevels = {0, 0, 2};
};

class TownTest : public ::testing::Test {
protected:
    // 1/32 has an exact binary form, so adding up frames gives no rounding drift: eight steps make
    // exactly 0.25 s. Waits in the tests are chosen a little past a delay, or a little short of
    // it, with this step in mind.
    static constexpr float Dt = 1.0f / 32.0f;
    static constexpr int GemOptionCost = 30;

    void SetUp() override {
        // The services are installed before the first world is made, so code that runs in that
        // world finds the scripted kit and channel. Both write to the same call log.
        ResetStatics();
        RegisterWorldTypes();
        platform::Services s;
        s.kit = kit;
        s.channel = channel;
        platform::Services::Install(s);
        NewWorld();
    }
    void TearDown() override {
        // The world goes first, while the services and static instances its objects may use are
        // still in place.
        world.reset();
        platform::Services::Reset();
        ResetStatics();
    }

    // Starts over with an empty world that has its scene and templates registered but no town;
    // OpenTown has to follow. Preferences survive this call, which lets a test reopen a stored
    // town, and is why the looping tests that need a clean store call DeleteAll themselves.
    void NewWorld() {
        world.reset();
        ResetStatics();
        world = std::make_unique<engine::World>();
        sampleLoads = 0;
        world->RegisterScene("SampleScene", [this](engine::World& w, engine::Scene&) {
            ++sampleLoads;
            w.CreateObject("Restaurant");
            return engine::LoadResult{};
        });
        // The task row keeps its labels on child objects, while the text row has its label on the
        // root. TaskRowsFollowThePlayersStars relies on this: a TextLabel found on the root means
        // a text row.
        world->RegisterTemplate("Town/TaskRow", [](engine::World& w, engine::SceneObject& root) {
            auto* button = root.AddComponent<TaskButton>();
            button->descriptionText = w.CreateObject("Desc", &root.transform())->AddComponent<TextLabel>();
            button->starsText = w.CreateObject("Stars", &root.transform())->AddComponent<TextLabel>();
            return engine::LoadResult{};
        });
        world->RegisterTemplate("Town/TextRow", [](engine::World&, engine::SceneObject& root) {
            root.AddComponent<TextLabel>();
            return engine::LoadResult{};
        });
    }

    engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name, Vector3 local = {}) {
        engine::SceneObject* o = world->CreateObject(name, &parent.transform());
        o->transform().SetLocalPosition(local);
        return o;
    }

    // A sliding panel as the town's canvas has it: the Popup on its own object, the panel below it.
    Popup* AddPopup(engine::SceneObject& parent) {
        auto* popup = Child(parent, "Popup")->AddComponent<Popup>();
        popup->popup = Child(popup->sceneObject(), "Panel");
        return popup;
    }

    // Builds one site with an option per entry in costs, in that order, so the index in costs is
    // the option index that Select and the stored selectedIdx use. Each option gets its own door
    // with a body; only restaurant options also get the spawn and door points for the cook's walk.
    BuildGroup* AddSite(engine::SceneObject& parent, const std::string& name, std::vector<int> costs, bool restaurant,
                        Vector3 at) {
        engine::SceneObject* root = Child(parent, name, at);
        auto* site = root->AddComponent<BuildGroup>();
        // The description reappears on the task's row: site "Task0" gives the label "Task0 任务".
        site->cnDescription = name + " 任务";
        site->roads.emplace_back(Child(*root, "Road", {0, 0, -4}));
        for (size_t v = 0; v < costs.size(); ++v) {
            engine::SceneObject* option = Child(*root, "Variant" + std::to_string(v));
            option->AddComponent<BuildOption>()->cost = costs[v];
            engine::SceneObject* door = Child(*option, "Door", {0, 0, -2});
            door->SetTag("Door");
            door->AddComponent<engine::Rigidbody>();
            if (restaurant) {
                auto* r = option->AddComponent<IslandRestaurant>();
                r->playerSpawn = Child(*option, "Spawn", {0, 0, -6});
                r->doorsDestination = Child(*option, "Doors", {0, 0, -2.5f});
            }
        }
        return site;
    }

    // Builds the town scene and runs its first frame (the town loads before its first frame).
    void OpenTown(const TownLayout& layout = {}) {
        // The whole town is created and wired inside one batch, and its first frame is run only
        // after the batch closes. Preferences, profile and cook that the opening should see must
        // be set up before this call.
        world->BeginBatch();
        auto* cam = world->CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 16;
        engine::SceneObject* rig = world->CreateObject("Rig");
        follow = rig->AddComponent<engine::SmoothFollow>();
        pan = rig->AddComponent<CameraPan>();
        engine::SceneObject* mgr = world->CreateObject("BuildManager");
        manager = mgr->AddComponent<BuildManager>();
        focus = mgr->AddComponent<FocusOn>();
        focus->smoothPosition = follow;
        manager->smoothPosition = follow;
        manager->cameraPan = pan;
        manager->focusOn = focus;
        buttons = world->CreateObject("Buttons");
        manager->buttonGroup = buttons;

        engine::SceneObject* townObj = world->CreateObject("Town");
        town = townObj->AddComponent<BuildTown>();
        town->completedFocusPoint = Child(*townObj, "CompletedFocus", {0, 0, 30});
        manager->buildTown = town;
        for (int k = 0; k < layout.restaurantSites; ++k) {
            // All variants start free; only index 2 is given a price. With the default three
            // variants the costs are {0, 0, 30}.
            std::vector<int> costs(static_cast<size_t>(layout.restaurantVariants), 0);
            if (costs.size() > 2) costs[2] = GemOptionCost;
            // The position in this list is the site's number. Level 1 plays at Restaurant(1),
            // which stores its choice under "Island01", so the order here decides both the level
            // and the key.
            town->reorderableRestaurantBuildGroups.list.emplace_back(
                AddSite(*townObj, "Restaurant" + std::to_string(k), costs, true, {10.0f * static_cast<float>(k), 0, 0}));
        }
        for (size_t k = 0; k < layout.taskUnlockLevels.size(); ++k) {
            // Task sites stand in their own row at z = 10, with option 0 free and option 1 at 30
            // gems. They are numbered from 0 like the restaurants, so task 0 and restaurant 0 need
            // different keys.
            BuildGroup* site = AddSite(*townObj, "Task" + std::to_string(k), {0, GemOptionCost}, false,
                                       {10.0f * static_cast<float>(k), 0, 10});
            site->unlockLevel = layout.taskUnlockLevels[k];
            town->reorderableBuildGroups.list.emplace_back(site);
        }

        engine::SceneObject* uiObj = world->CreateObject("BuildUI");
        buildUI = uiObj->AddComponent<BuildUI>();
        buildUI->buildPopup = AddPopup(*uiObj);
        // The pick buttons are 100 units apart, so comparing the selected icon's position with one
        // button's tells which variant is marked.
        for (int i = 0; i < 3; ++i)
            buildUI->buildButtons.emplace_back(
                Child(*uiObj, "Pick" + std::to_string(i), {100.0f * static_cast<float>(i), 0, 0})->AddComponent<BuildButton>());
        buildUI->selectedIcon = Child(*uiObj, "Selected");
        buildUI->buildButton = Child(*uiObj, "BuildGems");
        buildUI->buildButtonFree = Child(*uiObj, "BuildFree");
        buildUI->buildButtonVideo = Child(*uiObj, "BuildVideo");
        buildUI->costText = Child(*uiObj, "Cost")->AddComponent<TextLabel>();
        manager->buildUI = buildUI;

        engine::SceneObject* tasksObj = world->CreateObject("TaskUI");
        taskUI = tasksObj->AddComponent<TaskUI>();
        taskUI->taskPopup = AddPopup(*tasksObj);
        taskUI->root = Child(*taskUI->taskPopup->popup, "Rows");
        // The count label hangs under the main buttons, so it is hidden together with them; the
        // tests read its text, which doesn't depend on that.
        taskUI->taskCountText = Child(*buttons, "TaskCount")->AddComponent<TextLabel>();
        taskUI->buttonPrefab.path = "Town/TaskRow";
        taskUI->textPrefab.path = "Town/TextRow";
        manager->taskUI = taskUI;
        world->EndBatch();
        Frames(1);
    }

    // Creates the player's object with input and a collider but without a NavMeshAgent, so finding
    // an agent later shows that the walk has begun. It also sets cookCollider, which the trigger
    // tests pass by hand.
    MainPlayer* AddCook() {
        engine::SceneObject* cook = world->CreateObject("MainPlayer");
        cook->SetTag("Player");
        cook->AddComponent<MobileInput>();
        cookCollider = cook->AddComponent<engine::CapsuleCollider>();
        return cook->AddComponent<MainPlayer>();
    }

    // Writes the two keys a built site leaves behind, for example "Island01isBuilt" = 1 and
    // "Island01selectedIdx" = option. The town reads them as it opens, so call this before
    // OpenTown.
    static void StoreBuilt(const std::string& prefix, int option) {
        engine::Prefs::SetInt(prefix + "isBuilt", 1);
        engine::Prefs::SetInt(prefix + "selectedIdx", option);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(Dt);
    }
    void Seconds(float s) { world->Advance(s, Dt); }

    // Reads the town's own arrays instead of the lists the fixture filled, so it works only after
    // OpenTown has run. An index past the end throws from at() and fails the test instead of
    // reading stray memory.
    BuildGroup& Restaurant(int k) { return *town->restaurantBuildGroups.at(static_cast<size_t>(k)); }
    BuildGroup& Task(int k) { return *town->buildGroups.at(static_cast<size_t>(k)); }
    // Which options of the site are shown.
    static std::vector<bool> Shown(const BuildGroup& site) {
        std::vector<bool> out;
        // Uses the option's own flag, so the result doesn't depend on whether a parent is hidden.
        // The order is that of the options: {false, true, false} means only variant 1 is shown.
        for (const auto& h : site.options) out.push_back(h->sceneObject().activeSelf());
        return out;
    }
    // An empty handle counts as not active, and so does an object whose parent is inactive.
    static bool Active(const engine::Handle<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }
    // True only if no door body of the site is free to move, hidden variants included. A false
    // result therefore means at least one door has been released, not that all have. A site
    // without bodies would also give true.
    bool DoorsKinematic(const BuildGroup& site) {
        for (const auto& h : site.options)
            for (auto* body : h->sceneObject().GetComponentsInChildren<engine::Rigidbody>(true))
                if (!body->isKinematic) return false;
        return true;
    }
    // 0.25 s is eight frames, just past the 0.2 s that the build popup waits; seven frames
    // (0.21875 s) would leave hardly any margin.
    void OpenBuildPopupNow() { Seconds(0.25f); }

    // One log is shared by kit and channel, and it is declared before them because their
    // initializers copy the pointer.
    std::shared_ptr<platform::CallLog> log = std::make_shared<platform::CallLog>();
    std::shared_ptr<platform::ScriptedPublisherKit> kit = std::make_shared<platform::ScriptedPublisherKit>(log);
    std::shared_ptr<platform::ScriptedChannelSdk> channel = std::make_shared<platform::ScriptedChannelSdk>(log);
    // Each test has its own fixture and so its own store. Being declared before world, it is also
    // destroyed after it, so objects that save during teardown still have a store.
    engine::Prefs::ScopedStore store;
    std::unique_ptr<engine::World> world;
    // These pointers are not owned; they point into the current world. After NewWorld they are
    // stale until OpenTown fills them again, and cookCollider until the next AddCook.
    engine::Camera* camera = nullptr;
    engine::SmoothFollow* follow = nullptr;
    CameraPan* pan = nullptr;
    FocusOn* focus = nullptr;
    BuildManager* manager = nullptr;
    BuildTown* town = nullptr;
    BuildUI* buildUI = nullptr;
    TaskUI* taskUI = nullptr;
    engine::SceneObject* buttons = nullptr;
    engine::CapsuleCollider* cookCollider = nullptr;
    int sampleLoads = 0;
};

// ---------------------------------------------------------------- the level's restaurant site

TEST_F(TownTest, TheLevelsUnbuiltRestaurantSiteOpensItsBuildPopupByItself) {
    // A stored level of 0 plays as level 1, like every other part of the town.
    for (int stored : {0, 1}) {
        SCOPED_TRACE(stored);
        NewWorld();
        // The store outlives NewWorld, so it is emptied before the level is written; otherwise the
        // second round would start with what the first one left.
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt("levelNumber", stored);
        OpenTown();
        // Sites count from 0 and levels from 1, yet level 1 belongs to site 1, not site 0. Both
        // stored values must end up here.
        EXPECT_EQ(manager->selectedBuildGroup.Get(), &Restaurant(1));
        EXPECT_TRUE(manager->IsBuilding());
        EXPECT_FALSE(buttons->activeSelf()) << "the main buttons wait for the restaurant to be chosen";
        EXPECT_FALSE(pan->enabled());
        EXPECT_EQ(follow->target.Get(), &Restaurant(1).sceneObject());
        EXPECT_TRUE(Restaurant(1).roads[0]->activeSelf()) << "the road to the new lot is revealed";
        EXPECT_FALSE(Restaurant(2).roads[0]->activeSelf());
        // Until a variant is picked the lot stays empty: opening the popup selects the site but no
        // option, which is also why neither build button is active below.
        EXPECT_EQ(Shown(Restaurant(1)), (std::vector<bool>{false, false, false}));
        EXPECT_FALSE(buildUI->IsPopupShown()) << "the popup comes 0.2 s later";
        EXPECT_FALSE(Active(buildUI->buildButton));
        EXPECT_FALSE(Active(buildUI->buildButtonFree));
        OpenBuildPopupNow();
        EXPECT_TRUE(buildUI->IsPopupShown());
        EXPECT_EQ(buildUI->buildButtons[1]->rendGO.Get(), &Restaurant(1).options[1]->sceneObject());
        // The render key joins the names of the site and variant objects, so equal variants of
        // different sites get different keys.
        EXPECT_EQ(buildUI->buildButtons[1]->renderKey, "Restaurant1Variant1");
        EXPECT_FALSE(pan->enabled()) << "no pan under the popup";
    }
}

TEST_F(TownTest, ChoosingAVariantPreviewsItAndBuildingStoresIt) {
    engine::Prefs::SetInt("levelNumber", 1);
    OpenTown();
    OpenBuildPopupNow();
    // Select only swaps which option is shown. The site's built flag and the store change in
    // Build, which the second half of the test checks.
    buildUI->Select(1);
    EXPECT_EQ(Shown(Restaurant(1)), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(Restaurant(1).isBuilt) << "a preview builds nothing";
    EXPECT_TRUE(Active(buildUI->selectedIcon));
    EXPECT_EQ(buildUI->selectedIcon->transform().position(), buildUI->buildButtons[1]->transform().position());
    EXPECT_TRUE(Active(buildUI->buildButtonFree)) << "variant 1 is free";
    EXPECT_FALSE(Active(buildUI->buildButton));
    EXPECT_FALSE(Active(buildUI->buildButtonVideo));

    buildUI->Build();
    EXPECT_TRUE(Restaurant(1).isBuilt);
    EXPECT_EQ(Restaurant(1).selectedIdx, 1);
    EXPECT_EQ(engine::Prefs::GetInt("Island01isBuilt"), 1);
    // The default of -1 keeps a missing key apart from a stored option 0, so the check can't pass
    // just because nothing was written.
    EXPECT_EQ(engine::Prefs::GetInt("Island01selectedIdx", -1), 1);
    EXPECT_FALSE(manager->IsBuilding());
    EXPECT_TRUE(buttons->activeSelf());
    EXPECT_TRUE(pan->enabled());
    EXPECT_FALSE(follow->enabled()) << "the rig is the player's to drag";
    // The doors are still held right after the build. The wait below is 0.6 s, past both the 0.5 s
    // door delay and the closing of the popup.
    EXPECT_TRUE(DoorsKinematic(Restaurant(1)));
    Seconds(0.6f);
    EXPECT_FALSE(buildUI->IsPopupShown());
    EXPECT_FALSE(DoorsKinematic(Restaurant(1))) << "doors swing freely 0.5 s after building";
}

TEST_F(TownTest, ClosingTheRestaurantPopupBuildsTheFirstVariantForFree) {
    engine::Prefs::SetInt("levelNumber", 1);
    PlayerProfile::Instance()->AddGems(100);
    // Read after the gems are added, so the test doesn't depend on what a new profile starts with.
    // Closing must leave this amount as it is, although a 30-gem variant was on show.
    const int gems = PlayerProfile::Instance()->gems();
    OpenTown();
    OpenBuildPopupNow();
    buildUI->Select(2);  // the 30-gem variant, previewed and then abandoned
    // A restaurant can't be left unbuilt, because the level needs one to walk into. Hide therefore
    // drops the preview of variant 2 and builds variant 0; a task site closed the same way stays
    // empty.
    buildUI->Hide();
    EXPECT_TRUE(Restaurant(1).isBuilt);
    EXPECT_EQ(Shown(Restaurant(1)), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(engine::Prefs::GetInt("Island01selectedIdx", -1), 0);
    EXPECT_EQ(PlayerProfile::Instance()->gems(), gems);
    EXPECT_TRUE(buttons->activeSelf());
}

TEST_F(TownTest, TheStoredTownComesBackAfterTheStoreIsReopened) {
    testsupport::TempDir dir("town");
    const std::filesystem::path file = dir.path() / "prefs.db";
    {
        // The inner block sets how long the first store lives: it is closed at the end of the
        // block, before the same file is opened again. What the second half sees has thus gone
        // through the disk.
        engine::PreferenceStore disk(file);
        engine::PreferenceStore* previous = engine::Prefs::SetStore(&disk);
        engine::Prefs::SetInt("levelNumber", 1);
        // Stars come after the switch to the disk store. They pay for the task opened by the row
        // click below.
        PlayerProfile::Instance()->AddStars(5);
        OpenTown();
        OpenBuildPopupNow();
        buildUI->Select(1);
        buildUI->Build();
        manager->ShowTasks();
        taskUI->spawnedButtons[0]->GetComponent<TaskButton>()->Click();
        OpenBuildPopupNow();
        buildUI->Select(0);
        buildUI->Build();
        // The world is destroyed while the disk store is still the current one, so late writes by
        // its objects don't land in the fixture's store.
        world.reset();
        engine::Prefs::SetStore(previous);
    }
    engine::PreferenceStore reopened(file);
    engine::PreferenceStore* previous = engine::Prefs::SetStore(&reopened);
    // Drops the static profile and managers as well, so the second town has to read its state from
    // the reopened file and can't take it from memory.
    NewWorld();
    OpenTown();
    EXPECT_TRUE(Restaurant(1).isBuilt);
    EXPECT_EQ(Shown(Restaurant(1)), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(Restaurant(1).roads[0]->activeSelf());
    EXPECT_TRUE(Task(0).isBuilt);
    EXPECT_EQ(Shown(Task(0)), (std::vector<bool>{true, false}));
    EXPECT_FALSE(Restaurant(0).isBuilt) << "task 0 and restaurant 0 keep separate keys";
    EXPECT_FALSE(manager->IsBuilding()) << "the level's restaurant is already built: no popup";
    EXPECT_EQ(follow->target.Get(), &Restaurant(1).sceneObject());
    EXPECT_FALSE(pan->enabled());
    // Two waits pass two delays: 0.6 s is beyond the 0.5 s for the doors but short of the 1 s for
    // the pan, and the further 0.5 s brings the total to 1.1 s.
    Seconds(0.6f);
    EXPECT_FALSE(DoorsKinematic(Restaurant(1)));
    EXPECT_TRUE(DoorsKinematic(Restaurant(2))) << "an unbuilt site's doors stay put";
    Seconds(0.5f);
    EXPECT_TRUE(pan->enabled()) << "the player may pan 1 s after the town opened";
    // The reopened store is a local and is gone before TearDown runs, so the world must be
    // destroyed and the fixture's store put back here.
    world.reset();
    engine::Prefs::SetStore(previous);
}

TEST_F(TownTest, SaveKeyPrefixes) {
    struct Case {
        int island, build;
        const char* tag;
        const char* prefix;
    };
    // The last two cases show why the underscore is needed. Island 1 with site 12 gives
    // "Island112"; island 11 with site 2 would give the same text without a separator, and the two
    // sites would overwrite each other's choice.
    const Case cases[] = {{0, 3, "", "Island03"},
                          {0, 3, BuildTown::TaskKeyTag, "Island0Task3"},
                          {1, 12, "", "Island112"},
                          {11, 2, "", "Island11_2"}};
    // The prefix depends only on the three fields set below, so a bare BuildGroup outside a world
    // is enough.
    BuildGroup site;
    for (const Case& c : cases) {
        site.islandNum = c.island;
        site.buildNum = c.build;
        site.keyTag = c.tag;
        EXPECT_EQ(site.GetLoadStr(), c.prefix);
    }
}

TEST_F(TownTest, StartBuiltSitesAndStoredChoicesTheTownNoLongerHas) {
    engine::Prefs::SetInt("levelNumber", 1);
    engine::Prefs::SetInt("Island02isBuilt", 1);
    engine::Prefs::SetInt("Island02selectedIdx", 7);
    world->BeginBatch();
    engine::SceneObject* first = world->CreateObject("First");
    auto* site = first->AddComponent<BuildGroup>();
    for (int v = 0; v < 2; ++v) Child(*first, "V" + std::to_string(v))->AddComponent<BuildOption>();
    site->startBuilt = true;
    site->startBuiltIndex = 1;
    world->EndBatch();
    // Load is called directly, without a town, with island 0 and site 0. Nothing is stored for
    // that site, so the built state and option 1 can only come from the start-built fields.
    site->Load(0, 0);
    EXPECT_TRUE(site->isBuilt);
    EXPECT_EQ(Shown(*site), (std::vector<bool>{false, true}));
    EXPECT_FALSE(engine::Prefs::HasKey("Island00isBuilt")) << "a start-built site is not stored";

    engine::Log::Capture capture;
    // The same site is loaded again as number 2, now with the flag off so that the stored values
    // count. The stored index 7 is outside the valid range 0 to 1, which leads to option 0 and a
    // log line.
    site->startBuilt = false;
    site->Load(0, 2);
    EXPECT_TRUE(site->isBuilt);
    EXPECT_EQ(Shown(*site), (std::vector<bool>{true, false})) << "an index past the options falls back to option 0";
    EXPECT_TRUE(capture.Contains("is not among its 2 options"));
    EXPECT_EQ(engine::Prefs::GetInt("Island02selectedIdx"), 7) << "the store keeps what it holds";
}

// ---------------------------------------------------------------- task sites

TEST_F(TownTest, TaskRowsFollowThePlayersStars) {
    struct Case {
        int stars;
        int tasks;
        const char* rows;  // b = active button, d = dimmed button, t = text row
    };
    // Tasks cost one star here and the stars are used up along the list. With 2 stars and 5 tasks,
    // the first two are active, then comes the text row, then three dimmed ones, although 2 stars
    // would pay for any single task. With 3 stars for 3 tasks the text row still closes the list;
    // with 5 stars for 2 tasks stars are left over and it is missing.
    const Case cases[] = {{2, 5, "bbtddd"}, {0, 3, "tddd"}, {3, 3, "bbbt"}, {5, 2, "bb"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        NewWorld();
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt("levelNumber", 1);
        // With the level's restaurant already built, the town opens without its build popup and
        // the task list can be shown at once. The other task tests do the same.
        StoreBuilt("Island01", 0);
        PlayerProfile* profile = PlayerProfile::Instance();
        // Spends whatever the profile starts with, so that the next line leaves exactly the case's
        // number of stars.
        profile->UseStars(profile->stars());
        profile->AddStars(c.stars);
        TownLayout layout;
        layout.taskUnlockLevels.assign(static_cast<size_t>(c.tasks), 0);
        layout.taskUnlockLevels.push_back(5);  // not available yet: never listed
        OpenTown(layout);
        manager->ShowTasks();
        std::string rows;
        for (const auto& h : taskUI->spawnedButtons) {
            auto* group = h->GetComponent<engine::CanvasGroup>();
            const bool dimmed = group && !group->interactable && group->alpha() == TaskUI::DimmedAlpha;
            if (auto* label = h->GetComponent<TextLabel>()) {
                EXPECT_EQ(label->text, TaskUI::MoreTasksText);
                rows += 't';
            } else {
                rows += dimmed ? 'd' : 'b';
            }
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_TRUE(taskUI->IsPopupShown());
        EXPECT_FALSE(buttons->activeSelf());
        // The label counts the open tasks, affordable or not. The text row and the task that waits
        // for level 5 are left out.
        EXPECT_EQ(taskUI->taskCountText->text, std::to_string(c.tasks));
    }
}

TEST_F(TownTest, ReopeningTheTaskListReplacesItsRows) {
    engine::Prefs::SetInt("levelNumber", 1);
    StoreBuilt("Island01", 0);
    OpenTown();
    manager->ShowTasks();
    // A copy of the handles, since the list itself is refilled by the next ShowTasks. Once the old
    // rows are gone the copies test as empty.
    const auto first = taskUI->spawnedButtons;
    taskUI->Hide();
    manager->ShowTasks();
    Frames(1);
    for (const auto& h : first) EXPECT_FALSE(h) << "old rows are destroyed";
    EXPECT_EQ(taskUI->spawnedButtons.size(), first.size());
    EXPECT_EQ(taskUI->spawnedButtons[0]->GetComponent<TaskButton>()->descriptionText->text, "Task0 任务");
}

TEST_F(TownTest, OpeningATaskSpendsItsStarsForGoodAndTooFewStarsDoNothing) {
    engine::Prefs::SetInt("levelNumber", 1);
    StoreBuilt("Island01", 0);
    PlayerProfile* profile = PlayerProfile::Instance();
    profile->UseStars(profile->stars());
    profile->AddStars(1);
    TownLayout layout;
    layout.taskUnlockLevels = {0, 0};
    OpenTown(layout);
    // The price is raised before the list is shown, so with 1 star the first task is affordable
    // and this one is not.
    Task(1).cost = 2;
    manager->ShowTasks();
    // Rows: the affordable task, the text row, then the dimmed 2-star task.
    TaskButton* dear = taskUI->spawnedButtons[2]->GetComponent<TaskButton>();
    ASSERT_NE(dear, nullptr);
    dear->Click();
    EXPECT_EQ(profile->stars(), 1);
    EXPECT_FALSE(manager->IsBuilding());

    taskUI->spawnedButtons[0]->GetComponent<TaskButton>()->Click();
    // The star is taken on the click, before any variant is chosen. This is why closing the popup
    // later leaves the player with 0 stars and the task still open.
    EXPECT_EQ(profile->stars(), 0);
    EXPECT_EQ(manager->selectedBuildGroup.Get(), &Task(0));
    EXPECT_TRUE(manager->IsBuilding());
    EXPECT_EQ(follow->target.Get(), &Task(0).sceneObject());
    OpenBuildPopupNow();
    EXPECT_FALSE(taskUI->IsPopupShown());
    buildUI->Select(0);
    buildUI->Hide();
    EXPECT_FALSE(Task(0).isBuilt) << "a task left unbuilt stays on the list";
    EXPECT_EQ(Shown(Task(0)), (std::vector<bool>{false, false}));
    EXPECT_EQ(profile->stars(), 0) << "the stars are not given back";
    EXPECT_TRUE(buttons->activeSelf());
    EXPECT_TRUE(pan->enabled());
    EXPECT_EQ(manager->GetNumTasks(), 2);
}

TEST_F(TownTest, GemVariantsShowThePriceAndTheVideoOnlyWhenReady) {
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        NewWorld();
        // The answer is set before the variant is selected, since the video button's state is
        // checked right after Select.
        channel->answers.loaded[BuildUI::VideoPlacement] = ready;
        engine::Prefs::SetInt("levelNumber", 1);
        StoreBuilt("Island01", 0);
        OpenTown();
        // Opens the build directly, without a row click. The index counts task sites, not
        // restaurants.
        manager->SelectBuildGroup(0);
        manager->ShowBuild();
        OpenBuildPopupNow();
        buildUI->Select(1);
        EXPECT_TRUE(Active(buildUI->buildButton));
        EXPECT_EQ(buildUI->costText->text, std::to_string(GemOptionCost));
        EXPECT_FALSE(Active(buildUI->buildButtonFree));
        EXPECT_EQ(Active(buildUI->buildButtonVideo), ready);
        buildUI->Select(0);
        EXPECT_TRUE(Active(buildUI->buildButtonFree));
        EXPECT_FALSE(Active(buildUI->buildButton));
        EXPECT_FALSE(Active(buildUI->buildButtonVideo));
    }
}

TEST_F(TownTest, BuildingWithGemsSpendsThemAndTooFewOpenTheShop) {
    engine::Prefs::SetInt("levelNumber", 1);
    StoreBuilt("Island01", 0);
    channel->answers.loaded[ShopManager::FreeGemsPlacement] = true;
    world->BeginBatch();
    engine::SceneObject* shopObj = world->CreateObject("Shop");
    auto* shop = shopObj->AddComponent<ShopManager>();
    shop->popup = Child(*shopObj, "Panel");
    engine::SceneObject* overlay = world->CreateObject("Overlay");
    auto* canvas = overlay->AddComponent<OvelCanvas>();
    canvas->txtTips = Child(*overlay, "Tip")->AddComponent<engine::Text>();
    world->EndBatch();
    OpenTown();
    PlayerProfile* profile = PlayerProfile::Instance();
    profile->UseGems(profile->gems());
    // One gem short: 29 against a price of 30. Adding a single gem later makes the same Build call
    // succeed, which pins the limit at exactly the price.
    profile->AddGems(GemOptionCost - 1);
    manager->SelectBuildGroup(0);
    manager->ShowBuild();
    OpenBuildPopupNow();
    buildUI->Select(1);
    buildUI->Build();
    EXPECT_FALSE(Task(0).isBuilt);
    EXPECT_EQ(profile->gems(), GemOptionCost - 1);
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_EQ(canvas->txtTips->text, "钻石不足！");
    EXPECT_TRUE(buildUI->IsPopupShown()) << "the popup waits for the player";

    profile->AddGems(1);
    buildUI->Build();
    EXPECT_TRUE(Task(0).isBuilt);
    EXPECT_EQ(Task(0).selectedIdx, 1);
    EXPECT_EQ(profile->gems(), 0);
    EXPECT_EQ(engine::Prefs::GetInt("Island0Task0isBuilt"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Island0Task0selectedIdx", -1), 1);
    EXPECT_FALSE(engine::Prefs::HasKey("Island00isBuilt"));
    // At level 1 two of the three default tasks are open, since the third waits for level 2.
    // Building one leaves one.
    EXPECT_EQ(taskUI->taskCountText->text, "1");
}

TEST_F(TownTest, AVideoBuildsWithoutGemsAndAFailedOneChangesNothing) {
    engine::Prefs::SetInt("levelNumber", 1);
    StoreBuilt("Island01", 0);
    OpenTown();
    PlayerProfile* profile = PlayerProfile::Instance();
    const int gems = profile->gems();
    manager->SelectBuildGroup(0);
    manager->ShowBuild();
    OpenBuildPopupNow();
    buildUI->Select(1);

    channel->answers.results[BuildUI::VideoPlacement].code = platform::AdResult::Failed;
    // The scripted answer arrives within the call, so the results can be checked without running a
    // frame. After the failure the same popup is used again for the second try.
    buildUI->RewardBuild();
    EXPECT_FALSE(Task(0).isBuilt);
    EXPECT_TRUE(buildUI->IsPopupShown());
    EXPECT_TRUE(manager->IsBuilding());

    channel->answers.results[BuildUI::VideoPlacement].code = platform::AdResult::Success;
    buildUI->RewardBuild();
    EXPECT_TRUE(Task(0).isBuilt);
    EXPECT_EQ(Task(0).selectedIdx, 1);
    EXPECT_EQ(profile->gems(), gems);
    EXPECT_TRUE(buttons->activeSelf());
    EXPECT_TRUE(pan->enabled());
}

TEST_F(TownTest, ALateVideoDoesNotRebuildASiteThePlayerAlreadyBuilt) {
    engine::Prefs::SetInt("levelNumber", 1);
    OpenTown();
    OpenBuildPopupNow();
    buildUI->Select(2);
    // Holds the video's result back until ReleaseHeld, so the popup can be closed in between. By
    // the time the reward for variant 2 arrives, variant 0 is built, and it must stay both in the
    // site and in the store.
    channel->answers.openTiming = platform::Timing::Held();
    buildUI->RewardBuild();
    buildUI->Hide();  // closing while the video plays builds variant 0
    channel->ReleaseHeld();
    EXPECT_EQ(Restaurant(1).selectedIdx, 0);
    EXPECT_EQ(engine::Prefs::GetInt("Island01selectedIdx", -1), 0);
}

TEST_F(TownTest, TasksOpenByLevelAndTheTownIsCompleteWhenEverySiteIsBuilt) {
    engine::Prefs::SetInt("levelNumber", 2);
    for (int k = 0; k < 3; ++k) StoreBuilt("Island0" + std::to_string(k), 0);
    // Two variants per restaurant, and tasks that open at levels 0, 2 and 3. At level 2 the limit
    // is inclusive: task 1 is open and task 2 is not.
    OpenTown({3, 2, {0, 2, 3}});
    EXPECT_TRUE(Task(1).isAvailable) << "unlock level 2 at level 2";
    EXPECT_FALSE(Task(2).isAvailable);
    EXPECT_EQ(manager->GetNumTasks(), 2);
    EXPECT_EQ(taskUI->taskCountText->text, "2");
    EXPECT_FALSE(town->IsComplete());
    // Task 2 is built too, though it isn't open yet: selecting by index doesn't depend on
    // availability. The town counts as complete only with that site included.
    for (int k = 0; k < 3; ++k) {
        manager->SelectBuildGroup(k);
        manager->BuildOption(0);
    }
    EXPECT_TRUE(town->IsComplete());
    EXPECT_EQ(manager->GetNumTasks(), 0);
}

// ---------------------------------------------------------------- into the next restaurant

TEST_F(TownTest, PlayWalksTheCookFromTheRestaurantsSpawnToItsDoors) {
    engine::Prefs::SetInt("levelNumber", 1);
    // Variant 2 is stored as built, so the walk must use the spawn of that variant and not the one
    // of variant 0.
    StoreBuilt("Island01", 2);
    MainPlayer* cook = AddCook();
    OpenTown();
    manager->PlayLevel();
    EXPECT_FALSE(buttons->activeSelf());
    EXPECT_FALSE(pan->enabled());
    EXPECT_TRUE(follow->enabled());
    EXPECT_EQ(focus->focusOrthoSize, BuildManager::PlayFocusOrthoSize);
    EXPECT_EQ(follow->target.Get(), &Restaurant(1).sceneObject());
    // An ASSERT, because the next line reads through the pointer.
    ASSERT_NE(log->Last("LevelStart"), nullptr);
    EXPECT_EQ(log->Last("LevelStart")->args.at(0), "L_1");
    EXPECT_EQ(log->Count("CustomEvent"), 1);
    EXPECT_EQ(cook->GetComponent<engine::NavMeshAgent>(), nullptr) << "the walk starts 0.3 s later";

    // 0.35 s is just past the 0.3 s delay, so the cook has been placed at the spawn but has hardly
    // had time to leave it. Only x and z are compared; the height is left open.
    Seconds(0.35f);
    auto* restaurant = Restaurant(1).options[2]->GetComponent<IslandRestaurant>();
    EXPECT_EQ(cook->transform().localScale(), Vector3(0.7f, 0.7f, 0.7f));
    EXPECT_NE(cook->GetComponent<engine::NavMeshAgent>(), nullptr);
    EXPECT_FALSE(cook->GetComponent<MobileInput>()->enabled()) << "the cook is walked, not steered";
    const Vector3 spawn = restaurant->playerSpawn->transform().position();
    EXPECT_NEAR(cook->transform().position().x, spawn.x, 1e-4f);
    EXPECT_NEAR(cook->transform().position().z, spawn.z, 1e-4f);
}

TEST_F(TownTest, PastTheLastRestaurantTheCameraShowsTheFinishedTownAndPlayOnlyReports) {
    // The three sites are numbered 0 to 2, so level 3 has no restaurant. There is nothing to build
    // or to walk into, and the camera goes to the town's completed point instead.
    engine::Prefs::SetInt("levelNumber", 3);
    MainPlayer* cook = AddCook();
    OpenTown();
    EXPECT_FALSE(manager->IsBuilding());
    EXPECT_EQ(follow->target.Get(), town->completedFocusPoint.Get());
    Seconds(1.05f);
    EXPECT_TRUE(pan->enabled());
    manager->PlayLevel();
    // Longer than the 0.3 s after which a walk would start, so the missing agent means that no
    // walk was begun.
    Seconds(0.5f);
    EXPECT_EQ(cook->GetComponent<engine::NavMeshAgent>(), nullptr);
    EXPECT_EQ(log->Last("LevelStart")->args.at(0), "L_3");
    EXPECT_FALSE(buttons->activeSelf());
}

TEST_F(TownTest, TheCookWalkingIntoTheEntryLoadsTheRestaurantOnce) {
    engine::Prefs::SetInt("levelNumber", 1);
    StoreBuilt("Island01", 0);
    AddCook();
    OpenTown();
    auto* restaurant = Restaurant(1).options[0]->GetComponent<IslandRestaurant>();
    world->BeginBatch();
    engine::SceneObject* entryObj = Child(restaurant->sceneObject(), "Entry");
    auto* entry = entryObj->AddComponent<LevelEntry>();
    // Entry and restaurant point at each other: the trigger reaches the restaurant through this
    // link, and the restaurant reaches its entry through levelEntry.
    entry->islandRestaurant = restaurant;
    entry->completed = Child(*entryObj, "Done");
    entry->completed->SetActive(false);
    restaurant->levelEntry = entry;
    engine::SceneObject* stranger = world->CreateObject("Guest");
    auto* strangerCollider = stranger->AddComponent<engine::SphereCollider>();
    world->EndBatch();
    Frames(1);

    entry->OnTriggerEnter(*strangerCollider);
    EXPECT_FALSE(restaurant->IsEntering());
    entry->OnTriggerEnter(*cookCollider);
    // The second touch comes while the restaurant is already being entered. It must not start
    // another load, which the final count of 1 confirms.
    entry->OnTriggerEnter(*cookCollider);
    EXPECT_TRUE(restaurant->IsEntering());
    // 1.9 s stops just short of the 2 s delay, and the further 0.3 s goes past it, so the two
    // checks enclose the moment of loading.
    Seconds(1.9f);
    EXPECT_EQ(sampleLoads, 0) << "the restaurant loads 2 s after the cook heads for its doors";
    Seconds(0.3f);
    EXPECT_EQ(sampleLoads, 1);
    EXPECT_EQ(world->activeSceneName(), "SampleScene");
}

TEST_F(TownTest, ACompletedEntryIsClosed) {
    world->BeginBatch();
    engine::SceneObject* building = world->CreateObject("Building");
    auto* restaurant = building->AddComponent<IslandRestaurant>();
    auto* entry = Child(*building, "Entry")->AddComponent<LevelEntry>();
    entry->islandRestaurant = restaurant;
    entry->levelText = Child(*building, "Label")->AddComponent<TextLabel>();
    entry->completed = Child(*building, "Done");
    entry->completed->SetActive(false);
    restaurant->levelEntry = entry;
    world->EndBatch();
    // No town is opened in this test; the cook is needed only for the collider, so that the entry
    // is refused for being completed and not for a wrong visitor.
    AddCook();
    Frames(1);
    // SetLevel counts from 0 while the label counts from 1, so 4 is shown as "5".
    restaurant->SetLevel(4);
    EXPECT_EQ(entry->levelText->text, "5");
    restaurant->SetCompleted();
    entry->OnTriggerEnter(*cookCollider);
    EXPECT_FALSE(restaurant->IsEntering());
}

}  // namespace
