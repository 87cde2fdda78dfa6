// The developer tools: wallet, gem and level changes with their floors, the debug rows, the cheat panel, small helpers.
#include <climits>

#include "OverlayFixture.h"
#include "boosters/BoosterManager.h"
#include "channel/CheatPanel.h"
#include "channel/CoinsCheatHandler.h"
#include "channel/FPSButton.h"
#include "channel/FPSCounter.h"
#include "channel/GemCheatHandler.h"
#include "channel/LevelCheatHandler.h"
#include "economy/UnlockArea.h"
#include "economy/Upgradable.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/CoinCount.h"
#include "flow/SaveKeys.h"

namespace {

// Drives the developer tools through their static calls, debug rows and panel, and checks both
// what they show and what they save. Starting values go into Prefs before the wallet or level
// manager is created, because those components take their state from there. Package mode and the
// development flag decide which tools may appear, so tests set them before the tool is shown or
// the kit reports ready. Saved numbers are read back with a default of -1, which tells a stored 0
// from a missing key. Cases that need a clean start call NewWorld first.
class CheatsTest : public OverlayTest {
protected:
    // The static instance outlives the test, and a wallet left in it could be found by a later
    // test that expects none.
    ~CheatsTest() override { CoinCount::Instance.Reset(); }
    CoinCount* MakeWallet(int coins) {
        // Saved before the wallet exists, because the wallet takes its starting count from here;
        // the frame below lets it start.
        engine::Prefs::SetInt(SaveKeys::Coins, coins);
        auto* wallet = world->CreateObject("CoinCount")->AddComponent<CoinCount>();
        Frame();
        return wallet;
    }
    LevelManager* MakeLevelManager(int level) {
        // The level is saved first for the same reason. No frame is needed here, as callers use
        // the manager at once.
        engine::Prefs::SetInt(SaveKeys::LevelNumber, level);
        return world->CreateObject("LevelManager")->AddComponent<LevelManager>();
    }
};

TEST_F(CheatsTest, CoinChangesStopAtZeroAndAtTheLargestCount) {
    struct Case {
        int have;
        int amount;
        int expected;
    };
    // 250 - 1000000 would be negative and stops at 0, while 250 - 100 passes unchanged as 150.
    // INT_MAX - 5 plus 1000000 does not fit in an int, so the sum has to be limited without
    // overflowing on the way.
    const Case cases[] = {
        {250, -1000000, 0}, {250, 1000000, 1000250}, {250, -100, 150},
        {0, -1000000, 0},   {INT_MAX - 5, 1000000, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.have) + " + " + std::to_string(c.amount));
        // A new world per case keeps the previous case's wallet from receiving the change.
        NewWorld();
        CoinCount* wallet = MakeWallet(c.have);
        CheatsManager::AddCoins(c.amount);
        EXPECT_EQ(wallet->GetCoins(), c.expected);
        // The clamped value must reach the save as well, or the next start would bring back
        // another count.
        EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::Coins, -1), c.expected);
    }
}

TEST_F(CheatsTest, CoinChangesWithoutAWalletOnlyLog) {
    engine::Log::Capture capture;
    // With no wallet to change, the call has to return after logging, and the current count reads
    // as 0.
    CheatsManager::AddCoins(1000000);
    EXPECT_EQ(CheatsManager::GetCurrentCoins(), 0);
    EXPECT_TRUE(capture.Contains("no coin wallet"));
}

TEST_F(CheatsTest, GemChangesStopAtZeroAndAtTheLargestCount) {
    PlayerProfile::Instance()->AddGems(250);
    // Brings the count to exactly 0, so adding INT_MAX next just fits and the million after that
    // is the step that would overflow.
    CheatsManager::AddGems(-1000000);
    EXPECT_EQ(CheatsManager::GetCurrentGems(), 0);
    CheatsManager::AddGems(INT_MAX);
    CheatsManager::AddGems(1000000);
    EXPECT_EQ(CheatsManager::GetCurrentGems(), INT_MAX);
}

TEST_F(CheatsTest, LevelNeverGoesBelowZero) {
    LevelManager* levels = MakeLevelManager(0);
    CheatsManager::AddLevel(-1);
    EXPECT_EQ(levels->LevelNumber(), 0);
    EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::LevelNumber, -1), 0);
    // 0 + 3 - 1 gives 2, which shows that the earlier refused step left no hidden -1 behind.
    CheatsManager::AddLevel(3);
    CheatsManager::AddLevel(-1);
    EXPECT_EQ(levels->LevelNumber(), 2);
    EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::LevelNumber, -1), 2);
}

TEST_F(CheatsTest, LevelInTheTownIsTheStoredNumber) {
    // The test makes no LevelManager, so the change has to go straight to the saved number: 4 + 1
    // = 5.
    engine::Prefs::SetInt(SaveKeys::LevelNumber, 4);
    CheatsManager::AddLevel(1);
    EXPECT_EQ(CheatsManager::GetCurrentLevel(), 5);
    EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::LevelNumber, -1), 5);
}

TEST_F(CheatsTest, RowsShowTheirValueAndRefreshAfterEachButton) {
    MakeWallet(250);
    MakeLevelManager(0);
    PlayerProfile::Instance()->AddGems(7);
    // Works for all three handlers, though their label fields have different names. The label is
    // stored before Refresh, which needs somewhere to write. The template keyword is required
    // because the handler's type depends on the auto parameter.
    auto makeRow = [&](auto* handler, engine::Handle<engine::Text>& label) {
        label = handler->sceneObject().template AddComponent<engine::Text>();
        handler->Refresh();
        return label.Get();
    };
    auto* coins = world->CreateObject("CoinsRow")->AddComponent<CoinsCheatHandler>();
    auto* gems = world->CreateObject("GemsRow")->AddComponent<GemCheatHandler>();
    auto* level = world->CreateObject("LevelRow")->AddComponent<LevelCheatHandler>();
    engine::Text* coinLabel = makeRow(coins, coins->CoinText);
    engine::Text* gemLabel = makeRow(gems, gems->CoinText);
    engine::Text* levelLabel = makeRow(level, level->LevelText);
    EXPECT_EQ(coinLabel->text, "Coins 250");
    EXPECT_EQ(gemLabel->text, "Gems  7");
    EXPECT_EQ(levelLabel->text, "Level 0");

    // A button moves coins or gems by a million, so 250 drops to the floor of 0 and 7 gems become
    // 1000007. Level 0 has nothing below it and stays.
    coins->Minus();
    gems->Plus();
    level->Previous();
    EXPECT_EQ(coinLabel->text, "Coins 0");
    EXPECT_EQ(gemLabel->text, "Gems  1000007");
    EXPECT_EQ(levelLabel->text, "Level 0");
    // Starts from 0 after the earlier Minus, hence exactly 1000000.
    coins->Plus();
    level->Next();
    EXPECT_EQ(coinLabel->text, "Coins 1000000");
    EXPECT_EQ(levelLabel->text, "Level 1");
}

TEST_F(CheatsTest, ResetClearsThePadsAndReloadsTheRestaurant) {
    MakeLevelManager(2);
    auto* area = world->CreateObject("CookerPad")->AddComponent<UnlockArea>();
    auto* station = world->CreateObject("CookerUpgrade")->AddComponent<Upgradable>();
    Frame();
    // A pad hidden after its first frame (a finished unlock) is cleared too.
    area->sceneObject().SetActive(false);
    engine::Prefs::SetInt(area->SavePrefix() + "unlocked", 1);
    engine::Prefs::SetInt(area->SavePrefix() + "amtLeft", 40);
    engine::Prefs::SetInt(station->SavePrefix() + "currIdx", 3);
    // The prefix ties a key to its pad; without one, the checks below would say nothing about this
    // pad.
    ASSERT_FALSE(area->SavePrefix().empty());

    CheatsManager::ResetCurrentLevel();
    // The keys are checked before the next frame, while area and station can still be asked for
    // their prefixes; the frame then brings the reloaded scene.
    EXPECT_FALSE(engine::Prefs::HasKey(area->SavePrefix() + "unlocked"));
    EXPECT_FALSE(engine::Prefs::HasKey(area->SavePrefix() + "amtLeft"));
    EXPECT_FALSE(engine::Prefs::HasKey(station->SavePrefix() + "currIdx"));
    Frame();
    EXPECT_EQ(world->activeSceneName(), "SampleScene");
}

// Adds a cheat panel with its buttons to the wallet and level helpers. The panel and adLabel
// fields point to the panel made last, so an earlier one is out of reach after a second MakePanel.
class CheatPanelTest : public CheatsTest {
protected:
    CheatPanel* MakePanel(bool authoredOpen) {
        world->BeginBatch();
        engine::SceneObject* obj = world->CreateObject("CheatPanel");
        // The active state is set before the component is added, so the panel meets the state a
        // scene author would have left. The batch holds back its start until the buttons are
        // assigned.
        obj->SetActive(authoredOpen);
        panel = obj->AddComponent<CheatPanel>();
        panel->btnClose = AddButton(*obj, "Close");
        panel->btnAddCoins = AddButton(*obj, "AddCoins");
        panel->btnAddGems = AddButton(*obj, "AddGems");
        panel->btnAd = AddButton(*obj, "Ad");
        adLabel = world->CreateObject("Label", &panel->btnAd->transform())->AddComponent<engine::Text>();
        panel->btnCreateBooster = AddButton(*obj, "Booster");
        world->EndBatch();
        return panel;
    }
    CheatPanel* panel = nullptr;
    engine::Text* adLabel = nullptr;
};

TEST_F(CheatPanelTest, StaysClosedOutsideCheatBuilds) {
    for (const char* mode : {"none", "common", "sucai", "money"}) {
        SCOPED_TRACE(mode);
        // Both ways of appearing are tried in each mode, an explicit Show and an object that
        // starts active, and neither may leave the panel open.
        NewWorld();
        SetPackageMode(mode);
        MakePanel(false)->Show();
        EXPECT_FALSE(panel->sceneObject().activeSelf());
        // Authored open by mistake, it closes itself at once.
        MakePanel(true);
        EXPECT_FALSE(panel->sceneObject().activeSelf());
    }
    // The marker is what makes a cheat build: the bare word is not enough.
    NewWorld();
    // Writes the setting directly instead of through SetPackageMode, to try text that names the
    // mode without the marker.
    android->customSettings = "PackageMode_cheat";
    MakePanel(false)->Show();
    EXPECT_FALSE(panel->sceneObject().activeSelf());
}

TEST_F(CheatPanelTest, ButtonsAddCoinsGemsAndABoosterInCheatBuilds) {
    SetPackageMode("cheat");
    CoinCount* wallet = MakeWallet(5);
    auto* boosters = world->CreateObject("BoosterManager")->AddComponent<BoosterManager>();
    // Lets the booster manager start before the panel's button acts on it.
    Frame();
    MakePanel(false)->Show();
    ASSERT_TRUE(panel->sceneObject().activeSelf());

    panel->btnAddCoins->Click();
    panel->btnAddGems->Click();
    EXPECT_EQ(wallet->GetCoins(), 1005);
    EXPECT_EQ(PlayerProfile::Instance()->gems(), 1000);
    // A timer well above 0 makes the check meaningful: the button creates no pad itself but sets
    // the wait to 0, so the next pad is due.
    boosters->spawnTimer = 60;
    panel->btnCreateBooster->Click();
    EXPECT_FLOAT_EQ(boosters->spawnTimer, 0);
    panel->btnClose->Click();
    EXPECT_FALSE(panel->sceneObject().activeSelf());
}

TEST_F(CheatPanelTest, BoosterAndCoinsWithoutTheirManagersDoNothing) {
    SetPackageMode("cheat");
    MakePanel(false)->Show();
    // Neither manager exists in this world, so both clicks must return without touching one.
    panel->btnCreateBooster->Click();
    panel->btnAddCoins->Click();
    EXPECT_EQ(CheatsManager::GetCurrentCoins(), 0);
}

TEST_F(CheatPanelTest, AdStateTwiceRestoresModeAndLabel) {
    SetPackageMode("cheat");
    MakePanel(false)->Show();
    EXPECT_EQ(adLabel->text, CheatPanel::AdsOnLabel);
    for (bool startOn : {false, true}) {
        SCOPED_TRACE(startOn ? "from test mode on" : "from test mode off");
        // The switch is set from outside, so the panel is closed and shown again to make its label
        // catch up.
        SDKManager::TestMode = startOn;
        panel->Close();
        panel->Show();
        const std::string before = adLabel->text;
        // Drops earlier calls so that the CloseAd counts cover this one click.
        log->Clear();
        panel->btnAd->Click();
        EXPECT_NE(SDKManager::TestMode, startOn);
        // The label names what the next click will do: with test mode on, ads are off and the text
        // offers to turn them on.
        EXPECT_EQ(adLabel->text, SDKManager::TestMode ? "打开广告" : "关闭广告");
        // Switching ads off closes what is docked at once; switching them back on closes nothing.
        for (const char* placement : {"banner", "mini_video", "load_msg"})
            EXPECT_EQ(CountCalls("CloseAd", placement), startOn ? 0 : 1) << placement;
        // The second click must undo the first completely, both the switch and the text.
        panel->btnAd->Click();
        EXPECT_EQ(SDKManager::TestMode, startOn);
        EXPECT_EQ(adLabel->text, before);
    }
}

TEST_F(CheatsTest, DebugRowsGoUnderTheMenuOnceTheKitIsReady) {
    world->RegisterTemplate("Cheats/CoinsRow", [](engine::World& w, engine::SceneObject& root) {
        w.CreateObject("Row", &root.transform())->AddComponent<CoinsCheatHandler>();
        return engine::LoadResult{};
    });
    SetPackageMode("cheat");
    engine::SceneObject* menu = world->CreateObject(CheatsManager::DebugMenuName);
    auto* manager = world->CreateObject("CheatsManager")->AddComponent<CheatsManager>();
    // The second path has no template. It must be logged and skipped without stopping the first
    // row, which is why one child is expected.
    manager->CheatsPrefabs = {{"Cheats/CoinsRow"}, {"Cheats/Missing"}};
    EXPECT_EQ(menu->transform().childCount(), 0);

    engine::Log::Capture capture;
    // The rows are added inside this call, with no frame in between.
    kit->FinishInit();
    EXPECT_TRUE(CheatsManager::RowsAdded());
    EXPECT_EQ(menu->transform().childCount(), 1);
    EXPECT_TRUE(capture.Contains("Cheats/Missing"));

    // A second manager steps aside and adds nothing.
    engine::Handle<CheatsManager> second(world->CreateObject("CheatsManager")->AddComponent<CheatsManager>());
    // The second manager is gone after this frame, and the instance must still be the first one.
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(CheatsManager::Instance(), manager);
    EXPECT_EQ(menu->transform().childCount(), 1);
}

TEST_F(CheatsTest, WithoutAMenuTheRowsWaitForASceneThatHasOne) {
    world->RegisterScene("WithMenu", [](engine::World& w, engine::Scene&) {
        w.CreateObject(CheatsManager::DebugMenuName);
        return engine::LoadResult{};
    });
    world->RegisterTemplate("Cheats/Row", [](engine::World& w, engine::SceneObject& root) {
        w.CreateObject("Row", &root.transform());
        return engine::LoadResult{};
    });
    SetPackageMode("cheat");
    kit->FinishInit();
    engine::Log::Capture capture;
    // The kit is already ready, so the manager wants its rows as soon as it starts; the batch
    // makes sure the list is filled by then.
    world->BeginBatch();
    auto* manager = world->CreateObject("CheatsManager")->AddComponent<CheatsManager>();
    manager->CheatsPrefabs = {{"Cheats/Row"}};
    world->EndBatch();  // the kit is ready already: the rows are wanted at once
    EXPECT_FALSE(CheatsManager::RowsAdded());
    world->LoadSceneNow("SampleScene");
    // Two scenes without a menu have passed by now, yet the message was logged once.
    EXPECT_EQ(capture.Count("for the debug menu"), 1);
    // The manager lives on through scene loads, finds a menu here and adds its row.
    world->LoadSceneNow("WithMenu");
    EXPECT_TRUE(CheatsManager::RowsAdded());
    EXPECT_EQ(world->FindObject(CheatsManager::DebugMenuName)->transform().childCount(), 1);
    // The reloaded scene has a fresh, empty menu, and it stays empty because rows are added once
    // and not per scene.
    world->LoadSceneNow("WithMenu");
    EXPECT_EQ(world->FindObject(CheatsManager::DebugMenuName)->transform().childCount(), 0);
}

TEST_F(CheatsTest, DebugMenuFollowsTheKitAndPlayersBuildsGetNoRows) {
    struct Case {
        const char* mode;
        bool development;
        bool rows;
    };
    // Either a cheat package or a development build is enough for rows. The mode "none" appears
    // twice to show that the flag alone makes the difference.
    for (const Case& c : {Case{"cheat", false, true}, Case{"none", true, true}, Case{"none", false, false},
                          Case{"common", false, false}, Case{"money", false, false}}) {
        SCOPED_TRACE(std::string(c.mode) + (c.development ? " development" : " release"));
        NewWorld();
        world->RegisterTemplate("Cheats/Row", [](engine::World& w, engine::SceneObject& root) {
            w.CreateObject("Row", &root.transform());
            return engine::LoadResult{};
        });
        SetPackageMode(c.mode);
        // This flag is static and keeps its value from one pass to the next, so it is set in each
        // of them.
        DevelopmentModeOnly::IsDevelopmentBuild = c.development;
        kit->SetDebugMenuOpen(false);
        engine::SceneObject* menu = world->CreateObject(CheatsManager::DebugMenuName);
        // Starts hidden, so a menu that is active later must have been opened by following the
        // kit.
        menu->SetActive(false);
        world->BeginBatch();
        auto* manager = world->CreateObject("CheatsManager")->AddComponent<CheatsManager>();
        manager->CheatsPrefabs = {{"Cheats/Row"}};
        world->EndBatch();
        kit->FinishInit();
        EXPECT_EQ(CheatsManager::RowsAdded(), c.rows);
        EXPECT_EQ(menu->transform().childCount(), c.rows ? 1 : 0);
        // The menu object does not change with the kit's flag at once; the manager copies the
        // state during the next frame, on opening and on closing.
        kit->SetDebugMenuOpen(true);
        Frame();
        EXPECT_EQ(menu->activeSelf(), c.rows) << "the menu opens only where it has rows";
        manager->CloseDebugMenu();
        EXPECT_FALSE(kit->DebugMenuOpen());
        Frame();
        EXPECT_FALSE(menu->activeSelf());
    }
}

TEST_F(CheatsTest, FpsCounterIsSpawnedOnceAndIconsFollowTheToggle) {
    // Counts template builds, so a counter created again on the second switch-on would show up as
    // 2.
    int built = 0;
    world->RegisterTemplate("UI/FPS", [&built](engine::World&, engine::SceneObject& root) {
        ++built;
        root.AddComponent<engine::Text>();
        root.AddComponent<FPSCounter>();
        return engine::LoadResult{};
    });
    world->BeginBatch();
    engine::SceneObject* obj = world->CreateObject("FPSButton");
    auto* button = obj->AddComponent<FPSButton>();
    button->FPSPrefab = {"UI/FPS"};
    button->OnIcon = world->CreateObject("On", &obj->transform());
    button->OffIcon = world->CreateObject("Off", &obj->transform());
    world->EndBatch();
    EXPECT_FALSE(button->OnIcon->activeSelf());
    EXPECT_TRUE(button->OffIcon->activeSelf());

    button->ToggleValueChanged();
    engine::SceneObject* counter = button->_instanciatedPrefab.Get();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->activeSelf());
    // The counter needs some running time before it has a rate to show.
    world->Advance(1);
    EXPECT_EQ(counter->GetComponent<engine::Text>()->text, "FPS 30");
    EXPECT_TRUE(button->OnIcon->activeSelf());
    EXPECT_FALSE(button->OffIcon->activeSelf());
    // Switching off hides the counter and keeps it, so the third toggle can show the same object
    // again.
    button->ToggleValueChanged();
    EXPECT_FALSE(counter->activeSelf());
    EXPECT_FALSE(button->OnIcon->activeSelf());
    button->ToggleValueChanged();
    EXPECT_EQ(button->_instanciatedPrefab.Get(), counter);
    EXPECT_EQ(built, 1);
}

TEST_F(CheatsTest, DevelopmentOnlyObjectsHideInPlayersBuilds) {
    for (bool development : {true, false}) {
        DevelopmentModeOnly::IsDevelopmentBuild = development;
        engine::SceneObject* obj = world->CreateObject("DevTools");
        // The component decides as soon as it is added, with no frame between, so the build flag
        // has to be set before this.
        obj->AddComponent<DevelopmentModeOnly>();
        EXPECT_EQ(obj->activeSelf(), development);
    }
    // A cheat build is a release build for testers: its tools stay.
    for (const char* mode : {"cheat", "common", "sucai", "money", "none"}) {
        NewWorld();
        // With the development flag off, the package mode alone decides, and "cheat" is the one
        // mode here that keeps the object visible.
        DevelopmentModeOnly::IsDevelopmentBuild = false;
        SetPackageMode(mode);
        engine::SceneObject* obj = world->CreateObject("DevTools");
        obj->AddComponent<DevelopmentModeOnly>();
        EXPECT_EQ(obj->activeSelf(), std::string(mode) == "cheat") << mode;
    }
}

}  // namespace
