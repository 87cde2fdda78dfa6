// The shipped game's sound and settings: one manager's music across scenes, the pick-up climb at a truck, and every
// switch of the settings drop-down stored and holding at the next launch.
#include "tests/scenarios/Scenario.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/view/Sprite.h"
#include "engine/view/AudioSource.h"
#include "engine/view/AudioSystem.h"
#include "flow/Level.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "kitchen/Truck.h"
#include "player/JoystickManager.h"
#include "player/MainPlayer.h"
#include "ui/HapticManager.h"
#include "ui/SettingsManager.h"
#include "ui/SoundManager.h"

namespace {

using engine::Vector3;

class SoundScenario : public Scenario {
protected:
    // Voices of a clip playing after this frame.
    int Playing(const std::string& clip) {
        int n = 0;
        for (const engine::Voice& v : world().FindSystem<engine::AudioSystem>()->ActiveVoices())
            if (v.clip && v.clip->name == clip) ++n;
        return n;
    }
    int LiveManagers() {
        int n = 0;
        for (SoundManager* m : All<SoundManager>(true))
            if (m->enabled()) ++n;
        return n;
    }
    bool TapSetting(const std::string& row) {
        engine::SceneObject* o = Find("HUD/Settings/Dropdown/" + row);
        if (!o) return false;
        const bool tapped = TapObject(*o);
        Frames(2);
        return tapped;
    }
    std::string Picture(const std::string& row) {
        auto* image = Get<engine::Image>("HUD/Settings/Dropdown/" + row + "/Icon");
        return image && image->sprite ? image->sprite->name : "";
    }
};

TEST_F(SoundScenario, OneManagerPlaysTheMusicOnceThroughEveryScene) {
    Start();  // the loading scene's manager, then the restaurant, which brings a manager of its own
    Seconds(1);
    EXPECT_EQ(LiveManagers(), 1);
    EXPECT_EQ(Playing("Music"), 1);
    SoundManager* first = SoundManager::Instance();
    world().LoadScene("TownScene");
    Seconds(1);
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_EQ(LiveManagers(), 1);
    EXPECT_EQ(Playing("Music"), 1);
    world().LoadScene("SampleScene");
    Seconds(10);  // past the tune's 8 s: it loops
    EXPECT_EQ(Playing("Music"), 1);
    EXPECT_EQ(LiveManagers(), 1);
}

// Five raw items taken off a truck's drop-off one after the other climb 0.02 each; a pause starts over.
TEST_F(SoundScenario, PickingUpAtTheTruckClimbsInPitchAndAPauseStartsOver) {
    Start();
    Level* level = CurrentLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->GetTrucks().empty());
    Truck* truck = level->GetTrucks()[0].Get();
    ASSERT_TRUE(RunUntil([&] { return truck->unloadedRawStack->Count() >= 6; }, 60)) << "the truck never unloaded";
    SoundManager* sound = SoundManager::Instance();
    ASSERT_TRUE(sound->modifyPitch);
    const float base = sound->defaultPitchPickup;

    // Each start of the pick-up source is a new voice; the pitch it started at holds while it plays.
    std::vector<float> pitches;
    engine::AudioSource* source = sound->pickupSound.Get();
    ASSERT_NE(source, nullptr);
    uint64_t lastVoice = 0;
    auto record = [&] {
        if (source->voiceId() != 0 && source->voiceId() != lastVoice) pitches.push_back(source->pitch());
        lastVoice = source->voiceId();
    };
    const Vector3 stack = truck->unloadedRawStack->transform().position();
    PlaceCook(stack);
    RunUntil([&] {
        record();
        return pitches.size() >= 5;
    }, 5);
    ASSERT_GE(pitches.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(pitches[i], base + 0.02f * i, 1e-4f) << "pick-up " << i;

    // Away from the stack for half a second, then back: the run starts again at the default.
    PlaceCook(stack + Vector3{6, 0, 0});
    Seconds(0.5f);
    Stack* carried = Cook()->GetComponentInChildren<Stack>();
    while (StackItem* item = carried->RemoveTopItem()) world().Destroy(&item->sceneObject());
    pitches.clear();
    PlaceCook(stack);
    RunUntil([&] {
        record();
        return !pitches.empty();
    }, 5);
    ASSERT_FALSE(pitches.empty());
    EXPECT_NEAR(pitches[0], base, 1e-4f);
}

// The player flips every switch of the drop-down; the next launch starts the way they were left.
TEST_F(SoundScenario, EverySettingsSwitchIsStoredAndHoldsAfterARestart) {
    Boot boot;
    boot.ints = {{"hasPlayed", 1}};  // a returning player: haptics on, as stored
    Start(boot);
    Seconds(1);
    ASSERT_TRUE(TapObject(*Find("HUD/Settings/Button")));
    Seconds(0.5f);  // the drop-down grows in
    ASSERT_TRUE(Find("HUD/Settings/Dropdown")->activeInHierarchy());
    EXPECT_EQ(Picture("Music"), "MusicOn");
    EXPECT_EQ(Picture("Haptics"), "HapticsOn");

    for (const char* row : {"Music", "Sound", "Haptics", "Joystick"}) ASSERT_TRUE(TapSetting(row)) << row;
    EXPECT_EQ(Picture("Music"), "MusicOff");
    EXPECT_EQ(Picture("Sound"), "SoundOff");
    EXPECT_EQ(Picture("Haptics"), "HapticsOff");
    EXPECT_EQ(Picture("Joystick"), "JoystickOff");
    EXPECT_EQ(Playing("Music"), 0) << "muting stops the music at once";
    EXPECT_EQ(engine::Prefs::GetInt("music", 1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("isMuted", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("haptic", 1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("joystick", 1), 0);
    ASSERT_TRUE(TapObject(*Find("HUD/Settings/Dropdown/Close")));
    Frames(2);
    EXPECT_FALSE(Find("HUD/Settings/Dropdown")->activeInHierarchy());
    EXPECT_TRUE(Find("HUD/Settings/Button")->activeInHierarchy());

    Restart();
    Seconds(2);
    SoundManager* sound = SoundManager::Instance();
    EXPECT_TRUE(sound->isMuted);
    EXPECT_FALSE(sound->musicEnabled);
    EXPECT_EQ(Playing("Music"), 0);
    EXPECT_TRUE(world().FindSystem<engine::AudioSystem>()->ActiveVoices().empty()) << "a muted game plays nothing";
    HapticManager::HapticMedium();
    EXPECT_FALSE(game->services().haptics->IsShaking()) << "haptics off means no pulse on the next launch";
    ASSERT_NE(JoystickManager::Instance.Get(), nullptr);
    EXPECT_FALSE(JoystickManager::Instance->joystickEnabled);
    EXPECT_EQ(Picture("Sound"), "SoundOff");
    EXPECT_EQ(Picture("Joystick"), "JoystickOff");

    // Sound back on, music still off: the music stays silent until its own switch is on again.
    ASSERT_TRUE(TapObject(*Find("HUD/Settings/Button")));
    Seconds(0.5f);  // the drop-down grows in
    ASSERT_TRUE(TapSetting("Sound"));
    EXPECT_EQ(Playing("Music"), 0);
    ASSERT_TRUE(TapSetting("Music"));
    EXPECT_EQ(Playing("Music"), 1);
    ASSERT_TRUE(TapSetting("Haptics"));
    EXPECT_TRUE(game->services().haptics->IsShaking()) << "switching haptics on gives a light pulse";
}

// The town has the same drop-down; the ad-free row opens the gem shop where there is one, and closes the panel.
TEST_F(SoundScenario, TheTownCarriesTheSettingsDropDownToo) {
    Boot boot;
    boot.ints = {{"levelNumber", 1}, {"hasPlayed", 1}};
    boot.toRestaurant = false;
    Start(boot);
    Seconds(1);
    ASSERT_EQ(world().activeSceneName(), "TownScene");
    SettingsManager* settings = Get<SettingsManager>("TownCanvas/Settings");
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(TapObject(*Find("TownCanvas/Settings/Button")));
    Seconds(0.5f);
    ASSERT_TRUE(Find("TownCanvas/Settings/Dropdown")->activeInHierarchy());
    ASSERT_TRUE(TapObject(*Find("TownCanvas/Settings/Dropdown/Sound")));
    Frames(2);
    EXPECT_EQ(engine::Prefs::GetInt("isMuted", 0), 1);
    ASSERT_TRUE(TapObject(*Find("TownCanvas/Settings/Dropdown/NoAds")));
    Frames(2);
    EXPECT_FALSE(Find("TownCanvas/Settings/Dropdown")->activeInHierarchy());
}

}  // namespace
