// The testers' tools on the shipped game: the debug rows reached through the consent screen, each doing its job, the
// frame-rate counter from the cheat panel, and none of it in a player's build.
#include <climits>
#include <string>
#include <vector>

#include "Scenario.h"
#include "app/render/DrawList.h"
#include "app/window/ServiceOverlay.h"
#include "channel/AndroidManager.h"
#include "channel/CheatsManager.h"
#include "channel/DevelopmentModeOnly.h"
#include "channel/FPSButton.h"
#include "channel/FPSCounter.h"
#include "economy/UnlockArea.h"
#include "economy/Upgradable.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "flow/CoinCount.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/PlayerProfile.h"
#include "flow/SaveKeys.h"
#include "kitchen/IdleBooth.h"

namespace {

// Boots the game with launch flags, taps through its interface as a tester would, and compares
// on-screen text, live counters and stored preferences after each press. The fixture switches off
// a static development flag for the length of a test, so the flags in Boot alone decide which
// tools appear. OpenDebugMenu comes before any row is pressed; RowText and Press then address rows
// by their path under the menu. The last case repeats the route without the cheat mode and expects
// no rows and no debug-menu button.
const std::string kCheatSettings = std::string("--android.customSettings=PackageMode_cheat") +
                                   AndroidManager::PWD_PACKAGEMODE;
constexpr const char* kMenu = "OvelCanvas/ConsentDebugMenu";

class CheatScenario : public Scenario {
protected:
    // The initialiser list runs before the body, so the old value is saved before the flag is
    // overwritten.
    CheatScenario() : wasDevelopment_(DevelopmentModeOnly::IsDevelopmentBuild) {
        // The Debug type's flag would open the tools without the package mode: these cases pick the build themselves.
        DevelopmentModeOnly::IsDevelopmentBuild = false;
    }
    // The flag is static and outlives the fixture. Restoring it in the destructor also covers
    // tests that end early on a failed ASSERT.
    ~CheatScenario() override { DevelopmentModeOnly::IsDevelopmentBuild = wasDevelopment_; }

    // Appends to the flags instead of replacing them, so a caller's own flags survive. Callers may
    // assign ints afterwards without losing the cheat mode.
    static Boot CheatBuild(Boot boot = {}) {
        boot.flags.push_back(kCheatSettings);
        return boot;
    }
    // The -1 keeps a missing counter apart from an empty wallet, so a check for 0 coins can't pass
    // without a CoinCount.
    int Coins() const { return CoinCount::Instance ? CoinCount::Instance->GetCoins() : -1; }
    int Gems() const { return PlayerProfile::Instance()->gems(); }

    // The way a tester gets there: settings, the privacy settings row, the consent screen's debug-menu button as the
    // window draws it.
    void OpenDebugMenu(const char* canvas = "HUD") {
        // Gives void because the ASSERT macros return without a value. The canvas name is the root
        // of the settings path, so another canvas with the same children can be used.
        const std::string settings = std::string(canvas) + "/Settings";
        ASSERT_TRUE(TapObject(*Find(settings + "/Button")));
        // Leaves the dropdown some frames to open before its consent row is tapped.
        Frames(10);
        ASSERT_TRUE(TapObject(*Find(settings + "/Dropdown/Consent")));
        Frames(1);
        ASSERT_TRUE(game->services().kit->ConsentScreenOpen());
        render::DrawList list;
        // The button's place is known only from drawing: the overlay returns its rectangle, and an
        // empty optional means the button was not offered. RowsAdded is passed in just as in the
        // player's build case, where it is false.
        const app::OverlayHits hits =
            app::AddServiceOverlay(game->services(), 540, 960, list, CheatsManager::RowsAdded());
        ASSERT_TRUE(hits.consentDebugMenu) << "the consent screen offers no debug menu";
        const engine::Rect r = *hits.consentDebugMenu;
        // Touches the middle of the rectangle: with x 100 and width 40 the touch lands at x 120.
        ASSERT_TRUE(app::TouchOverlay(game->services(), hits, {r.x + r.width / 2, r.y + r.height / 2}));
        Frames(1);
        ASSERT_FALSE(game->services().kit->ConsentScreenOpen());
        ASSERT_TRUE(Find(kMenu)->activeInHierarchy());
    }
    // A missing row gives a readable placeholder instead of a null access, so the failed
    // comparison names the row.
    std::string RowText(const std::string& row) {
        auto* text = Get<engine::Text>(std::string(kMenu) + "/" + row + "/Value");
        return text ? text->text : "(no row " + row + ")";
    }
    // False means the button was not found or the tap failed. The extra frame lets the press take
    // effect before the caller reads labels or counters.
    bool Press(const std::string& rowButton) {
        engine::SceneObject* o = Find(std::string(kMenu) + "/" + rowButton);
        if (!o || !TapObject(*o)) return false;
        Frames(1);
        return true;
    }

private:
    const bool wasDevelopment_;
};

TEST_F(CheatScenario, DebugRowsSetCoinsGemsAndTheLevel) {
    Start(CheatBuild());
    ASSERT_TRUE(CheatsManager::RowsAdded());
    EXPECT_FALSE(Find(kMenu)->activeInHierarchy()) << "the menu waits for the consent screen";
    OpenDebugMenu();
    EXPECT_EQ(RowText("CoinsRow(Clone)"), "Coins " + std::to_string(Coins()));
    // RowText reads the component whether or not it shows; this looks the text up separately. The
    // gems label has two spaces before the number, the coins label one.
    EXPECT_TRUE(FindText("Gems  " + std::to_string(Gems()))) << "the menu is drawn";

    ASSERT_TRUE(Press("CoinsRow(Clone)/Plus"));
    const int afterPlus = Coins();
    // A lower bound is enough here, since the wallet may already hold coins before the press.
    EXPECT_GE(afterPlus, 1000000);
    EXPECT_EQ(RowText("CoinsRow(Clone)"), "Coins " + std::to_string(afterPlus));
    ASSERT_TRUE(Press("CoinsRow(Clone)/Minus"));
    ASSERT_TRUE(Press("CoinsRow(Clone)/Minus"));
    EXPECT_EQ(Coins(), 0) << "never a negative count";
    EXPECT_EQ(RowText("CoinsRow(Clone)"), "Coins 0");

    const int gems = Gems();
    ASSERT_TRUE(Press("GemsRow(Clone)/Plus"));
    EXPECT_EQ(Gems(), gems + 1000000);
    // The default of -1 makes a key that was never written fail the comparison.
    EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::Gems, -1), gems + 1000000) << "gems are stored at once";
    ASSERT_TRUE(Press("GemsRow(Clone)/Minus"));
    ASSERT_TRUE(Press("GemsRow(Clone)/Minus"));
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(RowText("GemsRow(Clone)"), "Gems  0");

    ASSERT_TRUE(Press("LevelRow(Clone)/Minus"));
    EXPECT_EQ(RowText("LevelRow(Clone)"), "Level 0") << "no level below the first";
    ASSERT_TRUE(Press("LevelRow(Clone)/Plus"));
    ASSERT_TRUE(Press("LevelRow(Clone)/Plus"));
    EXPECT_EQ(RowText("LevelRow(Clone)"), "Level 2");
    // The number is already in the preferences before the reload, which is where the restarted
    // restaurant can pick it up.
    EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::LevelNumber, -1), 2);

    // The jump takes effect with the reload row: the restaurant comes back on the chosen level.
    ASSERT_TRUE(Press("ReloadRow(Clone)"));
    Frames(5);
    ASSERT_NE(LevelManager::Instance.Get(), nullptr);
    EXPECT_EQ(LevelManager::Instance->LevelNumber(), 2);
    ASSERT_NE(CurrentLevel(), nullptr);
    // Seven is the title and close button plus five rows: coins, gems, level, reset and reload.
    // Adding the rows again on reload would make it twelve.
    EXPECT_EQ(Find(kMenu)->transform().childCount(), 7) << "the rows stay with the lasting overlay, once";

    ASSERT_TRUE(Press("Close"));
    Frames(1);
    EXPECT_FALSE(Find(kMenu)->activeInHierarchy());
    // The kit keeps its own open state, so hiding the menu object is not enough; both must agree.
    EXPECT_FALSE(game->services().kit->DebugMenuOpen());
}

TEST_F(CheatScenario, ReloadStartsTheRestaurantAgainWithWhatWasStored) {
    Start(CheatBuild());
    OpenDebugMenu();
    CoinCount::Instance->AddCoins(123);
    const int coins = Coins();
    // A handle empties when its object is destroyed, which proves the old level went away. A raw
    // pointer could not show that.
    engine::Handle<Level> before(CurrentLevel());
    // Without this check an empty handle would make the later EXPECT_FALSE pass with nothing
    // reloaded.
    ASSERT_TRUE(before);
    ASSERT_TRUE(Press("ReloadRow(Clone)"));
    Frames(5);
    EXPECT_FALSE(before) << "the restaurant was loaded again";
    EXPECT_NE(CurrentLevel(), nullptr);
    EXPECT_EQ(Coins(), coins);
}

// Every pad of the level bought and upgraded as far as it goes, in this level and the next: the reset takes this
// level back to its start and leaves the next level's keys alone.
TEST_F(CheatScenario, ResetLevelClearsThisLevelsPadsOnly) {
    // The first run only collects names. The second starts from a save built out of them.
    Start(CheatBuild());
    std::vector<std::string> unlocks, upgrades;
    // All but the completion pad, which would end the level.
    for (UnlockArea* a : All<UnlockArea>(true))
        if (a->sceneObject().name() != "CompletePad") unlocks.push_back(a->sceneObject().name());
    // The idle booth's pad keeps one lasting prefix for every level.
    for (Upgradable* u : All<Upgradable>(true))
        if (!u->sceneObject().GetComponentInParent<IdleBooth>()) upgrades.push_back(u->sceneObject().name());
    // Empty lists would let every loop below pass without checking a thing.
    ASSERT_FALSE(unlocks.empty());
    ASSERT_FALSE(upgrades.empty());
    Boot boot = CheatBuild();
    // The same names are stored under both level numbers, so the two sets of keys differ only in
    // their level part.
    for (int level : {0, 1}) {
        for (const std::string& name : unlocks) boot.ints[SaveKeys::LevelKey(level, name, "unlocked")] = 1;
        for (const std::string& name : upgrades) boot.ints[SaveKeys::LevelKey(level, name, "currIdx")] = 1;
    }
    Stop();
    Start(boot);
    Frames(10);
    // Confirms that the stored keys were really read; otherwise the reset would have nothing to
    // undo.
    for (UnlockArea* a : All<UnlockArea>(true)) {
        if (a->sceneObject().name() == "CompletePad") continue;
        EXPECT_TRUE(a->IsUnlocked()) << a->sceneObject().name();
    }

    OpenDebugMenu();
    ASSERT_TRUE(Press("ResetLevelRow(Clone)"));
    Frames(5);
    for (const std::string& name : unlocks) {
        // The key itself must be gone, not merely set to 0. For level 1 the default of 0 makes a
        // lost key fail against the expected 1.
        EXPECT_FALSE(engine::Prefs::HasKey(SaveKeys::LevelKey(0, name, "unlocked"))) << name;
        EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::LevelKey(1, name, "unlocked"), 0), 1) << name;
    }
    for (const std::string& name : upgrades) {
        EXPECT_FALSE(engine::Prefs::HasKey(SaveKeys::LevelKey(0, name, "currIdx"))) << name;
        EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::LevelKey(1, name, "currIdx"), 0), 1) << name;
    }
    ASSERT_NE(CurrentLevel(), nullptr);
    int bought = 0;
    // Counts the completion pad too, unlike the loops above.
    for (UnlockArea* a : All<UnlockArea>(true)) bought += a->IsUnlocked() ? 1 : 0;
    EXPECT_EQ(bought, 0) << "the restaurant starts over";
}

// A pad the level has not revealed yet (a save from before the order changed) still has its keys cleared; the idle
// booth's pad keeps one level for every restaurant, so resetting this restaurant must not take it away.
TEST_F(CheatScenario, ResetLevelClearsUnrevealedPadsAndKeepsTheBoothsSharedLevel) {
    Boot boot = CheatBuild();
    // Assigning ints replaces the whole map but leaves the cheat flag in place.
    boot.ints = {{"levelNumber", 3}, {"hasPlayed", 1}, {"IdleBoothcurrIdx", 1}};
    Start(boot);
    Frames(10);
    std::string pad;
    // Takes the last hidden pad found; which one does not matter.
    for (UnlockArea* a : All<UnlockArea>(true))
        if (!a->sceneObject().activeInHierarchy()) pad = a->sceneObject().name();
    ASSERT_FALSE(pad.empty()) << "the generated level reveals its pads one by one";
    // Written straight to the preferences, because a hidden pad can't be paid by walking onto it.
    engine::Prefs::SetInt(SaveKeys::LevelKey(3, pad, "amtLeft"), 7);
    std::string station;
    // The custom-prefix test leaves out upgrades whose key is not built from the level number,
    // such as the booth's.
    for (Upgradable* u : All<Upgradable>(true))
        if (!u->sceneObject().activeInHierarchy() && !u->HasCustomSavePrefix()) station = u->sceneObject().name();
    ASSERT_FALSE(station.empty()) << "a station behind a locked pad";
    engine::Prefs::SetInt(SaveKeys::LevelKey(3, station, "currIdx"), 1);
    IdleBooth* booth = All<IdleBooth>(true).empty() ? nullptr : All<IdleBooth>(true).front();
    ASSERT_NE(booth, nullptr);
    // The booth has to be standing, so that its pad is in the restaurant when the reset runs.
    ASSERT_TRUE(booth->sceneObject().activeInHierarchy());
    OpenDebugMenu();
    ASSERT_TRUE(Press("ResetLevelRow(Clone)"));
    Frames(5);
    EXPECT_FALSE(engine::Prefs::HasKey(SaveKeys::LevelKey(3, pad, "amtLeft"))) << pad;
    EXPECT_FALSE(engine::Prefs::HasKey(SaveKeys::LevelKey(3, station, "currIdx"))) << station;
    EXPECT_EQ(engine::Prefs::GetInt("IdleBoothcurrIdx", 0), 1) << "the booth's shared level was reset with the level";
}

TEST_F(CheatScenario, FpsToggleShowsTheFrameRate) {
    Start(CheatBuild());
    ASSERT_TRUE(TapObject(*Find("OvelCanvas/CheatButton")));
    Frames(2);
    engine::SceneObject* toggle = Find("OvelCanvas/CheatPanel/FPS");
    ASSERT_TRUE(toggle->activeInHierarchy()) << "a cheat build keeps its development-only tools";
    // The label reads "frame rate: off", and "on" after the tap.
    EXPECT_TRUE(FindText("帧率：关"));
    ASSERT_TRUE(TapObject(*toggle));
    // At 1/30 s a frame this is 45 frames, enough for the counter to settle on 30.
    Seconds(1.5f);
    // Read after the tap, since the button creates the counter when it is switched on.
    auto* counter = Get<FPSButton>("OvelCanvas/CheatPanel/FPS")->_instanciatedPrefab.Get();
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(counter->activeInHierarchy());
    // The scenario's frames are 1/30 s of real time each.
    EXPECT_TRUE(FindText("FPS 30")) << "the counter shows the frame rate";
    EXPECT_TRUE(FindText("帧率：开"));
    ASSERT_TRUE(TapObject(*toggle));
    Frames(1);
    // Switching off hides the counter but keeps the object, so the pointer taken earlier can still
    // be used.
    EXPECT_FALSE(counter->activeInHierarchy());
    EXPECT_FALSE(FindText("FPS "));
}

TEST_F(CheatScenario, APlayersBuildHasNoneOfIt) {
    for (const char* mode : {"", "common", "money"}) {
        SCOPED_TRACE(mode);
        Boot boot;
        // The named modes carry the same suffix as the cheat setting, so the mode name is the only
        // difference.
        if (*mode) boot.flags = {std::string("--android.customSettings=PackageMode_") + mode +
                                 AndroidManager::PWD_PACKAGEMODE};
        Start(boot);
        EXPECT_FALSE(CheatsManager::RowsAdded());
        EXPECT_EQ(Find(kMenu)->transform().childCount(), 2) << "title and close only";
        EXPECT_FALSE(Find("OvelCanvas/CheatButton")->activeInHierarchy());
        EXPECT_FALSE(Find("OvelCanvas/CheatPanel/FPS")->activeInHierarchy());
        // The consent screen opens for players too, but offers no debug menu.
        ASSERT_TRUE(TapObject(*Find("HUD/Settings/Button")));
        Frames(10);
        ASSERT_TRUE(TapObject(*Find("HUD/Settings/Dropdown/Consent")));
        Frames(1);
        ASSERT_TRUE(game->services().kit->ConsentScreenOpen());
        render::DrawList list;
        const app::OverlayHits hits =
            app::AddServiceOverlay(game->services(), 540, 960, list, CheatsManager::RowsAdded());
        EXPECT_FALSE(hits.consentDebugMenu);
        EXPECT_FALSE(Find(kMenu)->activeInHierarchy());
        // Inactive objects are searched as well, so a counter that was created but hidden would be
        // caught.
        EXPECT_TRUE(All<FPSCounter>(true).empty());
        // Ends the run so that the next mode starts from its own launch flags.
        Stop();
    }
}

}  // namespace
