// The tips popup's slide in and out, and the video request behind its button.
#include "economy/UpgradeTipsCanvas.h"

#include <string>

#include "channel/SDKManager.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Services.h"

// Slides a popup in with an offer, plays a rewarded video on request and runs the offer's callback
// if it was watched. ShowUI stores the callback, ShowRV hands a copy to the video request, and
// HideUI slides the popup out again. The showing flag follows the request to open or close, not
// the animation, while videoPending covers the time until the video reports back. Callbacks hold
// handles instead of a bare this, because they may run after the canvas is gone.
void UpgradeTipsCanvas::OnCreate() {
    Instance = this;
    if (popup) popup->SetActive(false);
    engine::Handle<UpgradeTipsCanvas> self(this);
    if (engine::Button* rv = rvButton.Get()) rv->onClick.AddListener([self] {
            if (self) self->ShowRV();
        });
    if (engine::Button* close = btnClose.Get()) close->onClick.AddListener([self] {
            if (self) self->Close();
        });
}

// Leaves Instance alone if another canvas has taken it over in the meantime.
void UpgradeTipsCanvas::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void UpgradeTipsCanvas::ShowUI(std::function<void()> callback, int level) {
    if (showing) return;
    showing = true;
    rewardCallbcak = std::move(callback);
    // Level 0 offers 20 percent, level 3 offers 80.
    if (engine::Text* desc = descriptionText.Get())
        desc->SetText("永久增加小费" + std::to_string(level * 20 + 20) + "%");
    engine::SceneObject* panel = popup.Get();
    if (!panel) return;
    panel->SetActive(true);
    if (auto* rect = panel->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, HiddenY});
    Slide(ShownY, true);
}

void UpgradeTipsCanvas::HideUI() {
    if (!showing) return;
    showing = false;
    engine::SceneObject* panel = popup.Get();
    if (panel && panel->activeSelf()) Slide(HiddenY, false);
}

void UpgradeTipsCanvas::ShowRV() {
    if (videoPending) return;
    videoPending = true;
    engine::Handle<UpgradeTipsCanvas> self(this);
    // The callback of the offer that was open when the video was asked for, even if the popup closes meanwhile.
    std::function<void()> reward = rewardCallbcak;
    platform::Services::Instance().kit->ShowRewardedVideo(
        [self, reward](bool watched) {
            // Cleared whether or not the video was watched, so that an aborted one can be asked
            // for again.
            if (UpgradeTipsCanvas* canvas = self.Get()) canvas->videoPending = false;
            if (!watched) return;
            if (reward) reward();
            // The handle is resolved again because the reward callback may have destroyed the
            // canvas.
            if (UpgradeTipsCanvas* canvas = self.Get()) canvas->HideUI();
        },
        SDKManager::Vi_UpgradeTips);
}

void UpgradeTipsCanvas::SetInteractable(bool on) {
    engine::SceneObject* panel = popup.Get();
    if (auto* group = panel ? panel->GetComponent<engine::CanvasGroup>() : nullptr) {
        group->interactable = on;
        return;
    }
    if (engine::Button* rv = rvButton.Get()) rv->interactable = on;
    if (engine::Button* close = btnClose.Get()) close->interactable = on;
}

void UpgradeTipsCanvas::Slide(float y, bool showAtEnd) {
    engine::SceneObject* panel = popup.Get();
    if (!panel) return;
    // Touches come back only when a slide in finishes; a popup that slid out stays blocked until
    // then.
    SetInteractable(false);
    engine::Handle<UpgradeTipsCanvas> self(this);
    engine::Handle<engine::SceneObject> target(panel);
    auto finish = [self, target, showAtEnd] {
        if (showAtEnd) {
            if (UpgradeTipsCanvas* canvas = self.Get()) canvas->SetInteractable(true);
        } else if (target) {
            target->SetActive(false);
        }
    };
    auto* rect = panel->GetComponent<engine::RectTransform>();
    if (!rect) {
        finish();
        return;
    }
    // A popup can be reopened while still sliding out. Left running, the old slide would fight
    // over the position and its finish could hide the reopened panel.
    engine::KillTweens(*rect);
    engine::DoVector2([rect] { return rect->anchoredPosition(); },
                      [rect](engine::Vector2 p) { rect->SetAnchoredPosition(p); }, {0, y}, 0.5f, rect)
        .OnComplete(finish);
}
