// Field and button-method registration of the UI kit and feedback components.
#include "ui/UiGameTypes.h"

#include "engine/content/FieldList.h"
#include "engine/ui/UiEvent.h"
#include "engine/view/AssetCodec.h"
#include "ui/ButtonUI.h"
#include "ui/FaceCamera.h"
#include "ui/FaceDirection.h"
#include "ui/HapticManager.h"
#include "ui/NavBar.h"
#include "ui/OldGenericRewardAnimator.h"
#include "ui/ParticleTrigger.h"
#include "ui/Popup.h"
#include "ui/PrefabSpawner.h"
#include "ui/Pulse.h"
#include "ui/ScaleIn.h"
#include "ui/SetKinematicOnEnable.h"
#include "ui/SettingsManager.h"
#include "ui/SoundManager.h"

namespace {

using engine::FieldList;
using SpriteCodec = engine::AssetPtrCodec<const engine::Sprite>;

// Registers the sound, haptic and settings components. Each call ties a type to the name content
// uses for it, and the lambda ties field names to members. The second half does the same for
// methods that buttons call by name.
void RegisterFeedback() {
    // The mute and music switches are left out because SoundManager::OnCreate reads them from the
    // preferences. The default pitches are left out too, since OnStart takes them from the
    // sources, and the counts and timers are only running state.
    engine::RegisterComponent<SoundManager>("SoundManager", [](FieldList<SoundManager>& f) {
        f.Add("pickupSound", &SoundManager::pickupSound);
        f.Add("dropSound", &SoundManager::dropSound);
        f.Add("collectCoinSound", &SoundManager::collectCoinSound);
        f.Add("spendCoinSound", &SoundManager::spendCoinSound);
        f.Add("backgroundMusic", &SoundManager::backgroundMusic);
        f.Add("unlockSound", &SoundManager::unlockSound);
        f.Add("tipSound", &SoundManager::tipSound);
        f.Add("levelCompleteSound", &SoundManager::levelCompleteSound);
        f.Add("buttonSound", &SoundManager::buttonSound);
        // The member starts as false, so pitch runs happen only where content or code turns this
        // on.
        f.Add("modifyPitch", &SoundManager::modifyPitch);
    });
    // Registered by name alone: with no field list here, this call gives content no fields to fill
    // in.
    engine::RegisterComponent<HapticManager>("HapticManager");
    engine::RegisterComponent<SettingsManager>("SettingsManager", [](FieldList<SettingsManager>& f) {
        f.Add("settingsButton", &SettingsManager::settingsButton);
        f.Add("settingsDropdown", &SettingsManager::settingsDropdown);
        // Sprite members are shared pointers to constant assets, so each of them is passed with
        // SpriteCodec. The handles around them need no codec argument. A new picture field needs
        // the codec as well.
        f.Add("hapticsOnSprite", &SettingsManager::hapticsOnSprite, SpriteCodec{});
        f.Add("hapticsOffSprite", &SettingsManager::hapticsOffSprite, SpriteCodec{});
        f.Add("hapticsImage", &SettingsManager::hapticsImage);
        f.Add("joystickOnSprite", &SettingsManager::joystickOnSprite, SpriteCodec{});
        f.Add("joystickOffSprite", &SettingsManager::joystickOffSprite, SpriteCodec{});
        f.Add("joystickImage", &SettingsManager::joystickImage);
        f.Add("soundOnSprite", &SettingsManager::soundOnSprite, SpriteCodec{});
        f.Add("soundOffSprite", &SettingsManager::soundOffSprite, SpriteCodec{});
        f.Add("soundImage", &SettingsManager::soundImage);
        f.Add("musicOnSprite", &SettingsManager::musicOnSprite, SpriteCodec{});
        f.Add("musicOffSprite", &SettingsManager::musicOffSprite, SpriteCodec{});
        f.Add("musicImage", &SettingsManager::musicImage);
        f.Add("privacyButton", &SettingsManager::privacyButton);
    });
    using engine::UiMethods::Register;
    // ToggleMute only flips the switch through SetMute, so a button press also stores the setting,
    // updates the music and stops effects that are still playing.
    Register<SoundManager>("SoundManager", "ToggleMute", &SoundManager::ToggleMute);
    // Goes through SetMusic, so the choice is stored. Pressed while muted, it changes the switch
    // but nothing is heard until the mute is lifted.
    Register<SoundManager>("SoundManager", "ToggleMusic", &SoundManager::ToggleMusic);
    // Every public method of SettingsManager except OnStart is registered here. A new one meant
    // for a button needs its own line, as declaring it in the class does not make it reachable by
    // name.
    Register<SettingsManager>("SettingsManager", "Show", &SettingsManager::Show);
    Register<SettingsManager>("SettingsManager", "Hide", &SettingsManager::Hide);
    Register<SettingsManager>("SettingsManager", "ToggleHaptics", &SettingsManager::ToggleHaptics);
    Register<SettingsManager>("SettingsManager", "ToggleJoystick", &SettingsManager::ToggleJoystick);
    Register<SettingsManager>("SettingsManager", "ToggleSound", &SettingsManager::ToggleSound);
    // SoundManager registers a method of the same name above; the component name in the first
    // argument tells the two apart.
    Register<SettingsManager>("SettingsManager", "ToggleMusic", &SettingsManager::ToggleMusic);
    Register<SettingsManager>("SettingsManager", "HidePrivacyButton", &SettingsManager::HidePrivacyButton);
    Register<SettingsManager>("SettingsManager", "ShowGDPR", &SettingsManager::ShowGDPR);
    Register<SettingsManager>("SettingsManager", "NoAds", &SettingsManager::NoAds);
    Register<SettingsManager>("SettingsManager", "Privacy", &SettingsManager::Privacy);
    Register<SettingsManager>("SettingsManager", "UserAgreement", &SettingsManager::UserAgreement);
}

// Registers a single component with a single field. It adds no button methods, so nothing on this
// component can be called by name through this function.
void RegisterRewards() {
    engine::RegisterComponent<OldGenericRewardAnimator>("OldGenericRewardAnimator",
                                                        [](FieldList<OldGenericRewardAnimator>& f) {
                                                            f.Add("references", &OldGenericRewardAnimator::references);
                                                        });
}

// Registers the widget kit in two passes, first the components with their fields, then the methods
// buttons may call. A widget that gains a button method therefore needs a change in both the class
// and the lower block.
void RegisterWidgets() {
    engine::RegisterComponent<ButtonUI>("ButtonUI", [](FieldList<ButtonUI>& f) {
        f.Add("glareEnabled", &ButtonUI::glareEnabled);
        f.Add("glare", &ButtonUI::glare);
        f.Add("buttonText", &ButtonUI::buttonText);
        f.Add("buttonImage", &ButtonUI::buttonImage);
        f.Add("buttonFront", &ButtonUI::buttonFront);
        f.Add("pressCurve", &ButtonUI::pressCurve);
        f.Add("releaseCurve", &ButtonUI::releaseCurve);
    });
    // Pulse already has a registration from RegisterFlowContentTypes. This list, which includes
    // the curve, is meant to come after that one, so the order of the two calls matters.
    engine::RegisterComponent<Pulse>("Pulse", [](FieldList<Pulse>& f) {
        f.Add("pulseCurve", &Pulse::pulseCurve);
        f.Add("frames", &Pulse::frames);
        f.Add("autoStartPulsing", &Pulse::autoStartPulsing);
    });
    engine::RegisterComponent<ScaleIn>("ScaleIn", [](FieldList<ScaleIn>& f) {
        f.Add("delay", &ScaleIn::delay);
        f.Add("duration", &ScaleIn::duration);
        f.Add("linearEase", &ScaleIn::linearEase);
        f.Add("scaleInOnEnable", &ScaleIn::scaleInOnEnable);
        // For the pieces of a building site, the value from content does not last:
        // BuildGroup::ScaleInPiece overwrites it on each ScaleIn before it starts the scaling.
        f.Add("scaleInInstant", &ScaleIn::scaleInInstant);
        f.Add("hideOnAwake", &ScaleIn::hideOnAwake);
    });
    engine::RegisterComponent<Popup>("Popup", [](FieldList<Popup>& f) {
        f.Add("popup", &Popup::popup);
        f.Add("bg", &Popup::bg);
    });
    engine::RegisterComponent<NavBar>("NavBar", [](FieldList<NavBar>& f) {
        f.Add("options", &NavBar::options);
        f.Add("focus", &NavBar::focus);
        f.Add("currentOption", &NavBar::currentOption);
        f.Add("selectedColor", &NavBar::selectedColor);
        f.Add("unselectedColor", &NavBar::unselectedColor);
    });
    // This component and the four after it have fields but no entry in the method block below, so
    // they are set up through content and not called by buttons registered here.
    engine::RegisterComponent<FaceCamera>("FaceCamera", [](FieldList<FaceCamera>& f) {
        f.Add("reverseDirection", &FaceCamera::reverseDirection);
        f.Add("samePosY", &FaceCamera::samePosY);
    });
    engine::RegisterComponent<FaceDirection>("FaceDirection",
                                             [](FieldList<FaceDirection>& f) { f.Add("direction", &FaceDirection::direction); });
    engine::RegisterComponent<ParticleTrigger>("ParticleTrigger", [](FieldList<ParticleTrigger>& f) {
        f.Add("includeLayers", &ParticleTrigger::includeLayers);
        f.Add("particles", &ParticleTrigger::particles);
    });
    engine::RegisterComponent<SetKinematicOnEnable>("SetKinematicOnEnable", [](FieldList<SetKinematicOnEnable>& f) {
        f.Add("delay", &SetKinematicOnEnable::delay);
        f.Add("setKinematic", &SetKinematicOnEnable::setKinematic);
        f.Add("rb", &SetKinematicOnEnable::rb);
    });
    engine::RegisterComponent<PrefabSpawner>("PrefabSpawner", [](FieldList<PrefabSpawner>& f) {
        // The leading underscore belongs to the member's name and is repeated in the string.
        // Content has to spell the field the same way, here and for the colours.
        f.Add("_prefabs", &PrefabSpawner::_prefabs);
        f.Add("_colors", &PrefabSpawner::_colors);
    });

    using engine::UiMethods::Register;
    // A misspelt member pointer fails to compile, but the two strings are plain text that the
    // compiler cannot check. When a method is renamed, its string can stay as it is to keep
    // existing content working.
    Register<ButtonUI>("ButtonUI", "ShowGlare", &ButtonUI::ShowGlare);
    Register<ButtonUI>("ButtonUI", "HideGlare", &ButtonUI::HideGlare);
    Register<ButtonUI>("ButtonUI", "EnableGlare", &ButtonUI::EnableGlare);
    Register<ButtonUI>("ButtonUI", "DisableGlare", &ButtonUI::DisableGlare);
    Register<ButtonUI>("ButtonUI", "Enable", &ButtonUI::Enable);
    Register<ButtonUI>("ButtonUI", "Disable", &ButtonUI::Disable);
    Register<ButtonUI>("ButtonUI", "SetButtonText", &ButtonUI::SetButtonText);
    Register<Pulse>("Pulse", "StartPulsing", &Pulse::StartPulsing);
    Register<Pulse>("Pulse", "StopPulsing", &Pulse::StopPulsing);
    Register<Pulse>("Pulse", "SinglePulse", &Pulse::SinglePulse);
    Register<Pulse>("Pulse", "SinglePulseAndFade", &Pulse::SinglePulseAndFade);
    // The same method that BuildGroup calls on the pieces it reveals, so a button can start the
    // effect without a building site.
    Register<ScaleIn>("ScaleIn", "StartScaling", &ScaleIn::StartScaling);
    Register<Popup>("Popup", "Show", &Popup::Show);
    Register<Popup>("Popup", "Hide", &Popup::Hide);
    Register<NavBar>("NavBar", "SelectOption", &NavBar::SelectOption);
}

}  // namespace

// The one entry point, as the three helpers are local to this source file. No type is registered
// by more than one of them, so none replaces another's field list.
void RegisterUiGameTypes() {
    RegisterFeedback();
    RegisterRewards();
    RegisterWidgets();
}
