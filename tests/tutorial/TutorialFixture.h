// A restaurant in miniature for the tutorial and camera tests: wallet, cook with a carry stack, pointer arrow,
// level with cookers and the first cooker's upgrade pad, a main camera, and a tutorial with authored steps.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "channel/SDKManager.h"
#include "economy/UnlockArea.h"
#include "economy/UpgradeLevel.h"
#include "economy/Upgradable.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Input.h"
#include "engine/view/Camera.h"
#include "engine/view/Screen.h"
#include "flags/ABTestManager.h"
#include "flags/BrindlekitHelper.h"
#include "flow/CoinCount.h"
#include "flow/CompleteHelper.h"
#include "flow/Global.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/SaveKeys.h"
#include "kitchen/Cooker.h"
#include "platform/CallLog.h"
#include "platform/ScriptedPublisherKit.h"
#include "platform/Services.h"
#include "player/MainPlayer.h"
#include "player/Player.h"
#include "player/PlayerHelperArrow.h"
#include "tests/support/GameFixture.h"
#include "tutorial/CameraArrow.h"
#include "tutorial/TutArrow.h"
#include "tutorial/Tutorial.h"
#include "ui/HapticManager.h"

// Builds a small running scene for the tutorial and camera tests, in layers: a reset of
// process-wide state, a base fixture with a call log and a scripted kit, and a derived fixture
// that assembles the scene on demand. SetUp installs the services before it makes the first world;
// a test then calls Build and drives the result frame by frame. NewWorld may be called again in
// mid-test to act as a restart: world and statics are replaced, while preferences, kit and log
// carry on. Pointers taken from the old world are dead after that, so Build must follow.
inline void ResetTutorialStatics() {
    Tutorial::Instance.Reset();
    CameraArrow::Instance.Reset();
    PlayerHelperArrow::Instance.Reset();
    CoinCount::Instance.Reset();
    MainPlayer::Instance.Reset();
    LevelManager::Instance.Reset();
    Level::CurrentLevel.Reset();
    HapticManager::Instance.Reset();
    CompleteHelper::showingCompleteHelper = false;
    BrindlekitHelper::IsInAd = false;
    Global::GameUpgradeOrUnlockTimes = 0;
    SDKManager::ResetForTests();
    ABTestManager::ResetSwitches();
    engine::Input::Reset();
    engine::Screen::Reset();
}

class TutorialWorldTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ResetTutorialStatics();
        log = std::make_shared<platform::CallLog>();
        kit = std::make_shared<platform::ScriptedPublisherKit>(log);
        kit->FinishInit();
        // Only the kit is filled in; the other services keep the defaults of a fresh Services
        // value.
        platform::Services s;
        s.kit = kit;
        platform::Services::Install(s);
        NewWorld();
    }
    // The services go last, so that code run by the base teardown or the static reset can still
    // reach the kit.
    void TearDown() override {
        GameFixture::TearDown();
        ResetTutorialStatics();
        platform::Services::Reset();
    }

    // A restart: the scene is gone, the store stays.
    void NewWorld() {
        // The old world is destroyed before its successor is made; assigning make_unique alone
        // would construct the new one while the old still stood. The statics are cleared in
        // between, so nothing left by the old scene is found by the new.
        world.reset();
        ResetTutorialStatics();
        world = std::make_unique<engine::World>();
        RegisterItem("Items/Raw", StackItem::ItemType::Raw, "");
        RegisterItem("Items/Dish", StackItem::ItemType::Cooked, "");
    }

    // The log belongs to the test and not to a world, so the count also includes events sent
    // before a NewWorld. Calls without arguments are skipped before args[0] is read.
    int FinishedEvents() const {
        int n = 0;
        for (const auto& c : log->Calls())
            if (c.name == "CustomEvent" && !c.args.empty() && c.args[0] == "FinishedTutorial") ++n;
        return n;
    }

    std::shared_ptr<platform::CallLog> log;
    std::shared_ptr<platform::ScriptedPublisherKit> kit;
};

// The scene the tutorial runs in. Steps 1, 5, 7 and 10 carry a floor arrow; step 1 also its two pad hints.
class TutorialTest : public TutorialWorldTest {
protected:
    // Indexes run from 0 to 10, so the eleventh Next() from step 0 finishes the tutorial.
    static constexpr int StepCount = 11;
    static constexpr const char* Key = "tutorialShown";
    // Build stores this as what the pad still asks. In the full walkthrough 17 coins leave step 8
    // standing and the 18th ends it.
    static constexpr int PadAmountLeft = 18;  // within the first upgrade's price (a larger stored value is clamped)

    // Borrowed pointers into the current world, which owns the objects. The index in steps is the
    // step number; pad stays null when Build is asked for no cookers.
    struct Scene {
        Tutorial* tutorial = nullptr;
        std::vector<engine::SceneObject*> steps;
        engine::SceneObject* pointer = nullptr;
        CoinCount* wallet = nullptr;
        MainPlayer* cook = nullptr;
        Stack* carried = nullptr;
        std::vector<Cooker*> cookers;
        Upgradable* pad = nullptr;
        engine::Camera* camera = nullptr;
    };

    // Steps are placed in a row along x, 4 apart, all in front of the camera; `farStep` is moved off screen.
    Scene Build(int levelNumber = 0, int cookerCount = 1) {
        // Written before any component exists, so that whatever reads them at start finds these
        // values. The wallet is emptied on every Build, but the tutorial's own keys are left
        // alone: a rebuilt scene resumes from them.
        engine::Prefs::SetInt(SaveKeys::LevelNumber, levelNumber);
        engine::Prefs::SetInt(SaveKeys::Coins, 0);
        engine::Prefs::SetInt(SaveKeys::LevelKey(levelNumber, "CookerPad", "amtLeft"), PadAmountLeft);
        Scene s;
        // Stacks, prefab paths and the step list are assigned after AddComponent, so the batch
        // closes only when the last of them is in place.
        world->BeginBatch();
        s.wallet = world->CreateObject("Coins")->AddComponent<CoinCount>();

        engine::SceneObject* cam = world->CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        // 20 up and 20 back, aimed at the origin: a view 45 degrees downwards, centred on the row
        // of steps.
        cam->transform().SetPosition({0, 20, -20});
        cam->transform().LookAt({0, 0, 0});
        s.camera = cam->AddComponent<engine::Camera>();

        engine::SceneObject* cookObj = world->CreateObject("MainPlayer");
        // Clear of the steps at z 0 and the cookers at z 10, so no floor arrow is touched until a
        // test moves the cook.
        cookObj->transform().SetPosition({0, 0, -8});
        cookObj->AddComponent<engine::Rigidbody>()->isKinematic = true;
        cookObj->AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, engine::Vector3{0, 1, 0});
        auto* player = cookObj->AddComponent<Player>();
        s.carried = AddStack(*cookObj, "Stack", 10, {0, 1, 0});
        player->stack = s.carried;
        s.cook = cookObj->AddComponent<MainPlayer>();

        engine::SceneObject* arrowObj = world->CreateObject("PlayerHelperArrow");
        arrowObj->transform().SetPosition({0, 1, -8});
        arrowObj->AddComponent<PlayerHelperArrow>();
        s.pointer = arrowObj;

        // The level: a pad over the first cooker, and further cookers in their own parents.
        engine::SceneObject* levelObj = world->CreateObject("Level");
        auto* level = levelObj->AddComponent<Level>();
        for (int i = 0; i < cookerCount; ++i) {
            // The first parent's name must match the one in the LevelKey above, or the stored
            // amount would belong to no pad. Parents stand at x -10, -16, -22 and so on.
            engine::SceneObject* parent =
                world->CreateObject(i == 0 ? "CookerPad" : "CookerParent" + std::to_string(i), &levelObj->transform());
            parent->transform().SetPosition({-10.0f - 6.0f * static_cast<float>(i), 0, 10});
            engine::SceneObject* root0 = world->CreateObject("Level0", &parent->transform());
            engine::SceneObject* root1 = world->CreateObject("Level1", &parent->transform());
            engine::SceneObject* cookerObj = world->CreateObject("Cooker", &root0->transform());
            auto* cooker = cookerObj->AddComponent<Cooker>();
            cooker->rawStack = AddStack(*cookerObj, "Raw", 10);
            cooker->cookedStack = AddStack(*cookerObj, "Cooked", 10, {2, 0, 0});
            cooker->rawItemPrefab.path = "Items/Raw";
            cooker->cookedItemPrefab.path = "Items/Dish";
            s.cookers.push_back(cooker);
            if (i == 0) {
                s.pad = parent->AddComponent<Upgradable>();
                // Level0's root goes in first, so the list order is the order of the levels.
                for (engine::SceneObject* root : {root0, root1}) {
                    auto* lvl = world->CreateObject("UpgradeLevel", &parent->transform())->AddComponent<UpgradeLevel>();
                    lvl->root = root;
                    s.pad->upgradeLevels.emplace_back(lvl);
                }
            }
            level->cookerParents.emplace_back(parent);
        }

        engine::SceneObject* root = world->CreateObject("Tutorial");
        s.tutorial = root->AddComponent<Tutorial>();
        s.tutorial->playerPref = Key;
        for (int i = 0; i < StepCount; ++i) {
            engine::SceneObject* step = world->CreateObject("Step" + std::to_string(i), &root->transform());
            // x runs -4, -2, 0, 2, 4 and then starts over: steps 0, 5 and 10 share x -4.
            step->transform().SetPosition({2.0f * static_cast<float>(i % 5) - 4, 0, 0});
            if (i == 1) {
                // Child order matters: the restart test reads the hints as children 0 and 1, so
                // the floor arrow is added after them.
                world->CreateObject("BurgerHint", &step->transform());
                world->CreateObject("OtherHint", &step->transform());
            }
            if (i == 1 || i == 5 || i == 7 || i == 10) AddFloorArrow(*step);
            s.tutorial->tutorialGOs.emplace_back(step);
            s.steps.push_back(step);
        }
        world->EndBatch();
        // One frame lets the components start, so the caller gets a tutorial that has already
        // chosen its step.
        Frames(1);
        return s;
    }

    // The trigger sits on the arrow object and the picture on its first child, so bobbing the
    // picture does not move the trigger.
    engine::SceneObject* AddFloorArrow(engine::SceneObject& step) {
        engine::SceneObject* a = world->CreateObject("FloorArrow", &step.transform());
        a->AddComponent<engine::BoxCollider>(engine::Vector3{1, 1, 1})->isTrigger = true;
        a->AddComponent<TutArrow>();
        world->CreateObject("Visible", &a->transform())->transform().SetLocalPosition({0, 1, 0});
        return a;
    }

    // The step objects that are active, by index.
    static std::vector<int> ActiveSteps(const Scene& s) {
        // activeInHierarchy also takes in the tutorial's root: once that is switched off the list
        // is empty, whatever the steps' own flags say.
        std::vector<int> out;
        for (size_t i = 0; i < s.steps.size(); ++i)
            if (s.steps[i]->activeInHierarchy()) out.push_back(static_cast<int>(i));
        return out;
    }

    // Puts the cook on the current step's floor arrow for a few frames, then back out of the way.
    void WalkIntoArrow(const Scene& s, int step) {
        // A step without an arrow fails here; the assertion leaves only this function, and the
        // calling test goes on.
        engine::SceneObject* arrow = s.steps[static_cast<size_t>(step)]->FindChild("FloorArrow");
        ASSERT_NE(arrow, nullptr);
        s.cook->transform().SetPosition(arrow->transform().position());
        Frames(3);
        // Stepping out again makes the next visit a new entry.
        s.cook->transform().SetPosition({0, 0, -8});
        Frames(3);
    }

    void AddItems(Stack& stack, const std::string& path, int n) {
        // Stops at the first item the stack refuses.
        for (int i = 0; i < n; ++i) ASSERT_TRUE(stack.AddItem(SpawnItem(path)));
    }

    // An unlock area whose content is named `contentName`, reporting to the tutorial when `Unlock` runs.
    UnlockArea* MakeArea(const std::string& contentName) {
        world->BeginBatch();
        engine::SceneObject* o = world->CreateObject("Area" + contentName);
        // Far from the cook and the steps, so that only an explicit Unlock opens it.
        o->transform().SetPosition({30, 0, 30});
        auto* area = o->AddComponent<UnlockArea>();
        engine::SceneObject* content = world->CreateObject(contentName);
        content->SetActive(false);
        area->unlockedGO = content;
        area->reportToTutorial = true;
        area->cost = 10;
        world->EndBatch();
        Frames(1);
        return area;
    }
};
