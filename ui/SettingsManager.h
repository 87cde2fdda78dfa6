// The settings drop-down of the game screen: haptics, joystick, sound and music switches with their pictures, and the
// links to the privacy policy, the user agreement, the ad-free offer and the publisher kit's privacy settings.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/view/Sprite.h"

class SettingsManager : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    engine::Handle<engine::SceneObject> settingsButton;
    engine::Handle<engine::SceneObject> settingsDropdown;
    SpritePtr hapticsOnSprite;
    SpritePtr hapticsOffSprite;
    engine::Handle<engine::Image> hapticsImage;
    SpritePtr joystickOnSprite;
    SpritePtr joystickOffSprite;
    engine::Handle<engine::Image> joystickImage;
    SpritePtr soundOnSprite;
    SpritePtr soundOffSprite;
    engine::Handle<engine::Image> soundImage;
    SpritePtr musicOnSprite;
    SpritePtr musicOffSprite;
    engine::Handle<engine::Image> musicImage;
    engine::Handle<engine::Button> privacyButton;

    void Show();
    void Hide();
    void ToggleHaptics();
    void ToggleJoystick();
    void ToggleSound();
    void ToggleMusic();
    void HidePrivacyButton();
    void ShowGDPR();
    void NoAds();
    void Privacy();
    void UserAgreement();

    void OnStart() override;

private:
    void RefreshPictures();
};
