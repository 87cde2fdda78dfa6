// The tips popup: what the next tips level gives, and the rewarded video that buys it.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

class UpgradeTipsCanvas : public engine::Component {
public:
    static inline engine::Handle<UpgradeTipsCanvas> Instance;

    // Carries a RectTransform to slide, and a CanvasGroup to block touches while it moves (else the buttons are).
    engine::Handle<engine::SceneObject> popup;
    engine::Handle<engine::Text> descriptionText;
    // Wired in code to ShowRV and Close; content binds nothing to them.
    engine::Handle<engine::Button> rvButton;
    engine::Handle<engine::Button> btnClose;

    // Ignored while showing. `callback` runs once a video has been watched to the reward.
    void ShowUI(std::function<void()> callback, int level);
    void HideUI();
    void Close() { HideUI(); }
    // Asks the publisher kit for the tips video; a second ask while one is playing is ignored.
    void ShowRV();
    void CloseAfterVideo() { HideUI(); }
    bool IsShowing() const { return showing; }
    bool IsVideoPending() const { return videoPending; }

    static constexpr float HiddenY = -750.0f;
    static constexpr float ShownY = 200.0f;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Slide(float y, bool showAtEnd);
    void SetInteractable(bool on);

    bool showing = false;
    bool videoPending = false;
    std::function<void()> rewardCallbcak;
};
