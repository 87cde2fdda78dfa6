// The ui folder's components load from content with the fields a scene writes, and panel buttons reach them.
#include <memory>

#include "UiFixture.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTypes.h"
#include "engine/view/ViewTypes.h"
#include "ui/ButtonUI.h"
#include "ui/OldGenericRewardAnimator.h"
#include "ui/Pulse.h"
#include "ui/SettingsManager.h"
#include "ui/UiGameTypes.h"

namespace {

// Loads one JSON scene with the sound, haptic, reward, settings, button and pulse components, then
// checks that the written fields arrived and that button events act on them. The types, sprites
// and clip are registered first, because the scene text refers to them by name. After the load and
// one frame the test reads components back, then fires a press, a pulse and two clicks and follows
// them into scale, visibility, mute state and sprite. The steps share one scene, so later
// expectations build on the state that earlier steps left.
TEST_F(UiTest, FeedbackAndWidgetsLoadFromAScene) {
    engine::RegisterViewTypes();
    engine::RegisterUiTypes();
    RegisterUiGameTypes();
    RegisterUiGameTypes();  // a second call changes nothing
    for (const char* name : {"SoundOn", "SoundOff"}) {
        auto s = std::make_shared<engine::Sprite>();
        s->name = name;
        engine::Assets::Register<engine::Sprite>(name, s);
    }
    engine::Assets::Register<engine::AudioClip>("Blip", engine::AudioClip::Synth("Blip", engine::Waveform::Sine, 440, 0.1f));
    // References are object paths, and some targets are listed later than the component naming
    // them: Settings points at Canvas/Open and Canvas/Dropdown/Sound before either appears.
    // Loading can resolve paths only once the objects exist.
    const std::string scene = R"({"objects": [
        {"name": "Sound", "components": [{"type": "SoundManager", "fields": {
            "pickupSound": "Sound/Pickup", "backgroundMusic": "Sound/Music", "modifyPitch": true}}],
         "children": [{"name": "Pickup", "components": [{"type": "AudioSource", "fields": {"clip": "Blip", "pitch": 1.2}}]},
                      {"name": "Music", "components": [{"type": "AudioSource", "fields": {"clip": "Blip", "loop": true}}]}]},
        {"name": "Haptics", "components": [{"type": "HapticManager"}]},
        {"name": "Rewards", "components": [{"type": "OldGenericRewardAnimator", "fields": {"references": {
            "BaseItem": "Rewards/Coin", "CircleSize": 150, "DefaultLayer": "Rewards", "DefaultOrigin": "Rewards/Origin"}}}],
         "children": [{"name": "Coin", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                      {"name": "Origin", "components": [{"type": "RectTransform"}]}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Settings", "components": [{"type": "SettingsManager", "fields": {
                "settingsButton": "Canvas/Open", "settingsDropdown": "Canvas/Dropdown",
                "soundOnSprite": "SoundOn", "soundOffSprite": "SoundOff", "soundImage": "Canvas/Dropdown/Sound"}}]},
            {"name": "Open", "components": [{"type": "Image"},
                {"type": "Button", "fields": {"onClick": [{"target": "Canvas/Settings", "component": "SettingsManager", "method": "Show"}]}},
                {"type": "ButtonUI", "fields": {"pressCurve": {"keys": [{"time": 0, "value": 0.9}, {"time": 1, "value": 0.9}]}}},
                {"type": "Pulse", "fields": {"frames": 6, "pulseCurve": {"keys": [{"time": 0, "value": 1.5}]}}}]},
            {"name": "Dropdown", "children": [
                {"name": "Sound", "components": [{"type": "Image"},
                    {"type": "Button", "fields": {"onClick": [{"target": "Canvas/Settings", "component": "SettingsManager", "method": "ToggleSound"}]}}]}]}]}]})";
    engine::LoadResult r = engine::Content::LoadSceneFromJson(*world, "SampleScene", scene);
    ASSERT_TRUE(r.ok) << r.error;
    Frames(1);
    SoundManager* sound = SoundManager::Instance();
    ASSERT_EQ(sound, world->FindObject("Sound")->GetComponent<SoundManager>());
    EXPECT_TRUE(sound->modifyPitch);
    // The value comes from the AudioSource on the Pickup child, whose pitch is 1.2; the
    // SoundManager entry sets no such field.
    EXPECT_FLOAT_EQ(sound->defaultPitchPickup, 1.2f);
    EXPECT_TRUE(sound->backgroundMusic->isPlaying());
    EXPECT_FLOAT_EQ(OldGenericRewardAnimator::Instance()->references.CircleSize, 150.0f);

    auto* settings = world->FindFirst<SettingsManager>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->settingsDropdown->activeSelf());
    EXPECT_EQ(settings->soundImage->sprite->name, "SoundOn");
    engine::SceneObject* open = settings->settingsButton.Get();
    auto* buttonUi = open->GetComponent<ButtonUI>();
    ASSERT_EQ(buttonUi->pressCurve.keys.size(), 2u);
    EXPECT_FLOAT_EQ(buttonUi->pressCurve.keys[0].value, 0.9f);
    EXPECT_EQ(buttonUi->startingScale, engine::Vector3(1, 1, 1));
    // No frame runs between the press and the check, so the squash has to be written inside the
    // event call: 1 * 0.9 = 0.9.
    open->GetComponent<engine::Button>()->onPress.Invoke();
    EXPECT_FLOAT_EQ(buttonUi->transform().localScale().x, 0.9f);
    // The pulse works from the resting scale of 1, not from the squashed 0.9: the result is 1.5,
    // where multiplying the two would give 1.35.
    open->GetComponent<Pulse>()->SinglePulse();
    EXPECT_FLOAT_EQ(buttonUi->transform().localScale().x, 1.5f);
    EXPECT_EQ(open->GetComponent<Pulse>()->frames, 6);
    // Click runs the onClick entry from the scene, which calls Show on Settings: the dropdown
    // appears and the button that opened it hides.
    open->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(settings->settingsDropdown->activeSelf());
    EXPECT_FALSE(open->activeSelf());
    settings->soundImage->sceneObject().GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(sound->isMuted);
    EXPECT_EQ(settings->soundImage->sprite->name, "SoundOff");

    // The instance is static and outlives the test body, so it is cleared to leave no animator of
    // this world behind.
    OldGenericRewardAnimator::SetInstance(nullptr);
}

}  // namespace
