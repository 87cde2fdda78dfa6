// The build popup: the variants of the selected site, and building the chosen one with gems, a video or for free.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class BuildButton;
class BuildGroup;
class BuildOption;
class Popup;
class TextLabel;

class BuildUI : public engine::Component {
public:
    static constexpr float ShowDelay = 0.2f;
    static constexpr const char* VideoPlacement = "fast_mfzs";

    std::vector<engine::Handle<BuildButton>> buildButtons;
    engine::Handle<engine::SceneObject> selectedIcon;
    // Pay with gems.
    engine::Handle<engine::SceneObject> buildButton;
    engine::Handle<engine::SceneObject> buildButtonFree;
    engine::Handle<engine::SceneObject> buildButtonVideo;
    // Slides the panel up from below.
    engine::Handle<Popup> buildPopup;
    engine::Handle<TextLabel> costText;
    engine::Handle<engine::SceneObject> openShopButton;
    // The chosen variant; -1 until one is chosen.
    int selectedIdx = -1;

    void Show();
    // Close button: a restaurant site is never left empty, so closing it builds its first variant for free.
    void Hide();
    void Select(int idx);
    // Build button (gems, or free for a cost of 0 or less).
    void Build();
    // Video button.
    void RewardBuild();
    bool IsPopupShown() const;

private:
    void ShowPopup();
    void HidePopup();
    void ClearRenderers();
    ::BuildOption* ChosenOption() const;
    static void SetShown(const engine::Handle<engine::SceneObject>& obj, bool shown);
};
