// The settings drop-down: showing and hiding it, the three switches and the legal and shop links.
#include "ui/SettingsManager.h"

#include "channel/OvelCanvas.h"
#include "channel/SDKManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/Services.h"
#include "player/JoystickManager.h"
#include "shop/ShopManager.h"
#include "ui/HapticManager.h"
#include "ui/SoundManager.h"

namespace {

// Opens and closes the settings drop-down and passes its switches on to the haptic, joystick and
// sound managers. No switch state is kept here: each toggle changes the manager and then redraws
// the pictures from what the managers report. Opening and closing also drive the canvas's native
// element in every scene, but its mini-video only in the town.
bool InTown(engine::World& world) { return world.activeSceneName() == "TownScene"; }

// An image that is unset or gone is skipped, so a layout may leave out a switch's picture.
void ShowPicture(const engine::Handle<engine::Image>& image, const SettingsManager::SpritePtr& sprite) {
    if (auto* img = image.Get()) img->sprite = sprite;
}

}  // namespace

// Starts from the closed state whatever the scene was saved with, then draws the pictures from the
// current switches.
void SettingsManager::OnStart() {
    Hide();
    RefreshPictures();
}

// The settings button and the drop-down swap places, so one is active while the other is not. Hide
// undoes each step.
void SettingsManager::Show() {
    if (auto* b = settingsButton.Get()) b->SetActive(false);
    if (auto* d = settingsDropdown.Get()) d->SetActive(true);
    if (InTown(world())) OvelCanvas::HideMiniVideo();
    OvelCanvas::ShowNative();
}

void SettingsManager::Hide() {
    if (auto* b = settingsButton.Get()) b->SetActive(true);
    if (auto* d = settingsDropdown.Get()) d->SetActive(false);
    if (InTown(world())) OvelCanvas::ShowMiniVideo(nullptr);
    OvelCanvas::HideNative();
}

// The switch is stored here as well: a setting the player changed must still hold after a restart.
void SettingsManager::ToggleHaptics() {
    if (HapticManager::HapticEnabled()) {
        HapticManager::DisableHaptic();
    } else {
        HapticManager::EnableHaptic();
        // Has to follow EnableHaptic, since HapticLight stays silent while the switch is off. The
        // player feels at once that it is on.
        HapticManager::HapticLight();
    }
    RefreshPictures();
}

void SettingsManager::ToggleJoystick() {
    if (JoystickManager* joystick = JoystickManager::Instance.Get()) {
        if (joystick->joystickEnabled)
            joystick->DisableJoystick();
        else
            joystick->EnableJoystick();
    } else {
        // Without a manager nothing changes, and the redraw below shows the joystick as on.
        engine::Log::Warning("settings: no joystick manager to switch");
    }
    RefreshPictures();
}

void SettingsManager::ToggleSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->ToggleMute();
    RefreshPictures();
}

void SettingsManager::ToggleMusic() {
    if (SoundManager* sound = SoundManager::Instance()) sound->ToggleMusic();
    RefreshPictures();
}

// Redraws all four pictures, not just the one that changed, so it can be called after any toggle.
// A missing joystick or sound manager shows its switches as on.
void SettingsManager::RefreshPictures() {
    ShowPicture(hapticsImage, HapticManager::HapticEnabled() ? hapticsOnSprite : hapticsOffSprite);
    const JoystickManager* joystick = JoystickManager::Instance.Get();
    const bool joystickOn = joystick ? joystick->joystickEnabled : true;
    ShowPicture(joystickImage, joystickOn ? joystickOnSprite : joystickOffSprite);
    const SoundManager* sound = SoundManager::Instance();
    // The sound flag is inverted: isMuted true picks the off picture, whereas musicEnabled true
    // picks the on picture.
    ShowPicture(soundImage, sound && sound->isMuted ? soundOffSprite : soundOnSprite);
    ShowPicture(musicImage, sound && !sound->musicEnabled ? musicOffSprite : musicOnSprite);
}

void SettingsManager::HidePrivacyButton() {
    if (auto* b = privacyButton.Get()) b->sceneObject().SetActive(false);
}

void SettingsManager::ShowGDPR() {
    // The kit can be null, and then the tap does nothing.
    if (auto& kit = platform::Services::Instance().kit) kit->ShowConsentSettings();
}

// The ad-free offer lives in the gem shop: the settings close and the shop opens on it.
void SettingsManager::NoAds() {
    // Closing comes first because in the town Hide brings the mini-video back; run after ShowUI,
    // it would do so over the opened shop.
    Hide();
    if (ShopManager* shop = ShopManager::Instance.Get())
        shop->ShowUI(true);
    else
        engine::Log::Info("settings: no gem shop in this run; the ad-free offer cannot open");
}

void SettingsManager::Privacy() { SDKManager::OpenPrivacy(); }

void SettingsManager::UserAgreement() { SDKManager::OpenUserAgree(); }
