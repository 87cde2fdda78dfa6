// The idle-coins offer: the coins taken off the idle booth, collected as they are or tripled for a video.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
}
class CoinGroup;
class TextLabel;

class RVOfflineCoinsCanvas : public engine::Component {
public:
    static inline engine::Handle<RVOfflineCoinsCanvas> Instance;
    static constexpr const char* Placement = "box_mfzs";
    static constexpr float HiddenY = -750.0f;
    static constexpr float ShownY = 200.0f;

    // Carries a RectTransform to slide and, to block touches while it moves, a CanvasGroup.
    engine::Handle<engine::SceneObject> popup;
    engine::Handle<TextLabel> titleText;
    engine::Handle<TextLabel> descriptionText;
    // Shown only while a video is available; clicking it is ShowRV.
    engine::Handle<engine::Button> rvButton;
    engine::Handle<TextLabel> coinCountText;
    engine::Handle<TextLabel> multipliedCoinCountText;
    engine::Handle<CoinGroup> coinGroup;
    bool showing = false;

    // Ignored while showing.
    void ShowUI(CoinGroup* group);
    // Every coin of the pile is worth `multiplier`; a pile already emptied is left alone.
    void CollectCoins(int multiplier);
    void Close();
    void ShowRV();
    // Closes and leaves the pile where it is.
    void CloseRV() { HideUI(); }
    void HideUI();

    void OnCreate() override;
    void OnDestroy() override;

private:
    bool PileHasCoins() const;

    bool videoPending = false;
};
