// The settings drop-down: opening and closing it (with the channel's ads), the three switches and their pictures,
// the switches kept across a store reopen, and the legal links.
#include <memory>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TempDir.h"
#include "shop/ShopManager.h"
#include "ui/SettingsManager.h"

namespace {

using SpritePtr = SettingsManager::SpritePtr;

// Only the name is set, because the tests tell pictures apart by name.
SpritePtr MakeSprite(const char* name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
}

// Tests store the preferences they need, call BuildScene, then work the panel and check switches,
// pictures and the call log. The scene is not built during set-up because stored switches have to
// be there before the managers start.
class SettingsManagerTest : public UiTest {
protected:
    SettingsManagerTest() {
        // Googletest constructs a new fixture for each test, so haptics begin switched on in each,
        // and BuildScene finds the value stored.
        engine::Prefs::SetInt("haptic", 1);
        for (const char* name : {"hapticsOn", "hapticsOff", "joystickOn", "joystickOff", "soundOn", "soundOff"})
            sprites.push_back(MakeSprite(name));
    }

    // The three managers and the panel, as the first scene holds them.
    void BuildScene() {
        // The managers and the panel share one batch, since the panel's buttons, images and
        // sprites are assigned only after AddComponent.
        world->BeginBatch();
        world->CreateObject("Haptics")->AddComponent<HapticManager>();
        joystick = world->CreateObject("Joystick")->AddComponent<JoystickManager>();
        sound = MakeSoundManagerInBatch();
        auto* panel = engine::CreateUiObject(*world, "Settings");
        settings = panel->sceneObject().AddComponent<SettingsManager>();
        // Button and drop-down are siblings, so either can be hidden while the other shows; the
        // pictures hang under the drop-down and vanish with it.
        settings->settingsButton = &engine::CreateUiObject(*world, "Button", &panel->transform())->sceneObject();
        settings->settingsDropdown = &engine::CreateUiObject(*world, "Dropdown", &panel->transform())->sceneObject();
        auto image = [&](const char* name) {
            return engine::CreateUiObject(*world, name, &settings->settingsDropdown->transform())
                ->sceneObject()
                .AddComponent<engine::Image>();
        };
        settings->hapticsImage = image("Haptics");
        settings->joystickImage = image("Joystick");
        settings->soundImage = image("Sound");
        settings->privacyButton = image("Privacy")->sceneObject().AddComponent<engine::Button>();
        // The indexes follow the name list in the constructor: on before off, for haptics,
        // joystick and sound in turn. Reordering that list would swap pictures here.
        settings->hapticsOnSprite = sprites[0];
        settings->hapticsOffSprite = sprites[1];
        settings->joystickOnSprite = sprites[2];
        settings->joystickOffSprite = sprites[3];
        settings->soundOnSprite = sprites[4];
        settings->soundOffSprite = sprites[5];
        world->EndBatch();
        Frames(1);
    }
    // Call it with a batch open: the music source is attached after the manager is added.
    SoundManager* MakeSoundManagerInBatch() {
        auto* obj = world->CreateObject("Sound");
        auto* m = obj->AddComponent<SoundManager>();
        m->backgroundMusic = MakeSource(*obj, "music", 10.0f, true);
        return m;
    }

    // The names of the three pictures: haptics, joystick, sound.
    std::vector<std::string> Pictures() const {
        // An image without a sprite reads as "none", so a missing picture shows up as a failed
        // comparison and not as a null access. The image handles themselves must be set, so
        // BuildScene comes first.
        auto name = [](const engine::Handle<engine::Image>& i) { return i->sprite ? i->sprite->name : "none"; };
        return {name(settings->hapticsImage), name(settings->joystickImage), name(settings->soundImage)};
    }

    std::vector<SpritePtr> sprites;
    // Borrowed from the world and set anew by each BuildScene; they dangle once the world is
    // reset.
    SettingsManager* settings = nullptr;
    JoystickManager* joystick = nullptr;
    SoundManager* sound = nullptr;
};

// The two keys run in opposite senses: joystick 0 means off, while isMuted 1 means sound off.
TEST_F(SettingsManagerTest, StartsClosedShowingTheStoredSwitches) {
    engine::Prefs::SetInt("joystick", 0);
    engine::Prefs::SetInt("isMuted", 1);
    BuildScene();
    EXPECT_TRUE(settings->settingsButton->activeSelf());
    EXPECT_FALSE(settings->settingsDropdown->activeSelf());
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"hapticsOn", "joystickOff", "soundOff"}));
}

TEST_F(SettingsManagerTest, EachToggleFlipsItsSwitchAndPicture) {
    BuildScene();
    // Drops what start-up logged, so the counts below come from the toggles alone.
    log->Clear();
    settings->ToggleHaptics();
    EXPECT_FALSE(HapticManager::hapticEnabled);
    EXPECT_EQ(log->Count("Pulse"), 0) << "switching off is silent";
    settings->ToggleHaptics();
    EXPECT_TRUE(HapticManager::hapticEnabled);
    EXPECT_EQ(log->Lines("haptics"), (std::vector<std::string>{"Pulse(Light)"})) << "switching on buzzes once";

    settings->ToggleJoystick();
    EXPECT_FALSE(joystick->joystickEnabled);
    settings->ToggleSound();
    EXPECT_TRUE(sound->isMuted);
    EXPECT_FALSE(sound->backgroundMusic->isPlaying());
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"hapticsOn", "joystickOff", "soundOff"}));
    // The second round starts from mixed states, haptics on and the other two off, so each switch
    // must flip from its own state and not follow its neighbours.
    settings->ToggleHaptics();
    settings->ToggleJoystick();
    settings->ToggleSound();
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"hapticsOff", "joystickOn", "soundOn"}));
    EXPECT_TRUE(sound->backgroundMusic->isPlaying());
}

TEST_F(SettingsManagerTest, SwitchesChangedInThePanelHoldAfterAStoreReopen) {
    // Declared before the stores, so it is destroyed after them and the directory is removed only
    // once the file is closed.
    testsupport::TempDir dir("ui-settings");
    const auto file = dir.path() / "prefs.db";
    {
        // The inner scope closes the first store before the file is opened again, so the values
        // checked later must have come from disk.
        engine::PreferenceStore disk(file);
        engine::PreferenceStore* previous = engine::Prefs::SetStore(&disk);
        BuildScene();
        settings->ToggleHaptics();
        settings->ToggleJoystick();
        settings->ToggleSound();
        // The order matters: the world goes while its store is still installed, the statics are
        // cleared so that no switch survives in memory, and the previous store returns before disk
        // is destroyed, which would leave Prefs with a dangling pointer.
        world.reset();
        ResetUiStatics();
        engine::Prefs::SetStore(previous);
    }
    engine::PreferenceStore reopened(file);
    engine::PreferenceStore* previous = engine::Prefs::SetStore(&reopened);
    world = std::make_unique<engine::World>();
    BuildScene();
    EXPECT_FALSE(HapticManager::hapticEnabled);
    EXPECT_FALSE(joystick->joystickEnabled);
    EXPECT_TRUE(sound->isMuted);
    EXPECT_FALSE(sound->backgroundMusic->isPlaying());
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"hapticsOff", "joystickOff", "soundOff"}));
    // The same order as above: world first, then the store, before reopened leaves scope.
    world.reset();
    engine::Prefs::SetStore(previous);
}

TEST_F(SettingsManagerTest, OpeningInTownTradesTheMiniVideoForTheNativeAd) {
    // The loader adds nothing; the test needs only a current scene of this name. It is loaded
    // before BuildScene, so the panel starts in town.
    world->RegisterScene("TownScene", [](engine::World&, engine::Scene&) { return engine::LoadResult{}; });
    world->LoadSceneNow("TownScene");
    BuildScene();
    log->Clear();
    settings->Show();
    EXPECT_FALSE(settings->settingsButton->activeSelf());
    EXPECT_TRUE(settings->settingsDropdown->activeSelf());
    EXPECT_EQ(LinesWith("CloseAd(mini_video)"), 1);
    // The text stops before the closing bracket because the rectangle's values follow the
    // placement name.
    EXPECT_EQ(LinesWith("OpenAdInRect(load_msg"), 1);
    settings->Hide();
    EXPECT_TRUE(settings->settingsButton->activeSelf());
    EXPECT_FALSE(settings->settingsDropdown->activeSelf());
    EXPECT_EQ(LinesWith("CloseAd(load_msg)"), 1);
}

TEST_F(SettingsManagerTest, OpeningInTheRestaurantLeavesTheMiniVideoAlone) {
    BuildScene();
    log->Clear();
    settings->Show();
    settings->Hide();
    // Matching the bare placement name rules out opening as well as closing it.
    EXPECT_EQ(LinesWith("mini_video"), 0);
    EXPECT_EQ(LinesWith("OpenAdInRect(load_msg"), 1);
}

TEST_F(SettingsManagerTest, LinksReachTheChannelAndTheKit) {
    BuildScene();
    log->Clear();
    settings->Privacy();
    settings->UserAgreement();
    settings->ShowGDPR();
    EXPECT_EQ(log->Count("OpenPrivacyPolicy"), 1);
    EXPECT_EQ(log->Count("OpenUserAgreement"), 1);
    EXPECT_EQ(log->Count("ShowConsentSettings"), 1);
    settings->HidePrivacyButton();
    EXPECT_FALSE(settings->privacyButton->sceneObject().activeSelf());
    // No shop exists yet, so NoAds can only close the panel; the second half repeats the press
    // with one present.
    settings->Show();
    settings->NoAds();
    EXPECT_FALSE(settings->settingsDropdown->activeSelf()) << "the ad-free offer closes the panel";

    // With the shop in the run the button opens it, where the offer is.
    world->BeginBatch();
    engine::SceneObject* shopObject = world->CreateObject("Shop");
    auto* shop = shopObject->AddComponent<ShopManager>();
    shop->popup = world->CreateObject("ShopPanel", &shopObject->transform());
    world->EndBatch();
    Frames(1);
    settings->Show();
    settings->NoAds();
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_FALSE(settings->settingsDropdown->activeSelf());
    // The static handle would otherwise outlast this test's shop.
    ShopManager::Instance.Reset();
}

TEST_F(SettingsManagerTest, MissingManagersAndImagesAreSkipped) {
    // None of the panel's fields is set and no manager exists, so each call below meets empty
    // handles.
    world->BeginBatch();
    auto* bare = world->CreateObject("Settings")->AddComponent<SettingsManager>();
    world->EndBatch();
    // Capturing begins before the first frame, so messages logged at start are caught too.
    engine::Log::Capture capture;
    Frames(1);
    bare->ToggleJoystick();
    bare->ToggleHaptics();
    bare->ToggleSound();
    bare->Show();
    bare->Hide();
    EXPECT_TRUE(capture.Contains("no joystick manager"));
}

}  // namespace
