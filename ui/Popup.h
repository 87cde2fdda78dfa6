// A panel that slides up from below the screen in half a second and accepts touches only once it has arrived.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class Popup : public engine::Component {
public:
    engine::Handle<engine::SceneObject> popup;
    engine::Handle<engine::SceneObject> bg;

    static constexpr float SlideTime = 0.5f;
    static constexpr float HiddenY = -2000.0f;

    void Show();
    void Hide();

    // Registers the panel with the gem shop's bottom panels, so closing the shop in the town keeps the mini-video
    // hidden while this panel is open; unregisters when destroyed.
    void OnCreate() override;
    void OnDestroy() override;
};
