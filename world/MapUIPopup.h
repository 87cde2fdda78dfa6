// A map panel that slides up from below the screen and back down.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class MapUIPopup : public engine::Component {
public:
    static constexpr engine::Vector2 HiddenPosition{0, -750};
    static constexpr engine::Vector2 ShownPosition{0, 125};

    // The panel root, with a RectTransform and a CanvasGroup.
    engine::Handle<engine::SceneObject> popup;

    void ShowUI();
    void HideUI();
    bool IsShown() const;

    void OnCreate() override;
};
