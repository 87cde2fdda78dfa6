// The day-complete panel: title, progress across the restaurant's days, and its slide in and out.
#include "flow/DayCompleteUI.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// Fills the day-complete panel and moves it on and off the screen. Show sets the title, slider and
// day images before sliding the panel up from below, and Hide sends it back down. Both go through
// Slide, which blocks the buttons while the panel moves and, at the end, either unblocks them or
// deactivates the panel.
void DayCompleteUI::OnCreate() {
    if (popup) popup->SetActive(false);
}

float DayCompleteUI::SliderValue(int currDay, int maxDays) {
    // A single-day restaurant is complete with its one day.
    if (maxDays <= 1) return 1.0f;
    // Spreads the days evenly from 0 to 1: of five days, day 1 gives 0, day 3 gives 0.5 and day 5
    // gives 1. The check above also keeps the divisor from being zero.
    return static_cast<float>(currDay - 1) / static_cast<float>(maxDays - 1);
}

void DayCompleteUI::Show(int currDay, int maxDays) {
    if (titleText)
        titleText->SetText(currDay < maxDays ? "Day " + std::to_string(currDay) + " Complete" : "Restaurant Complete");
    if (slider) {
        slider->SetValue(SliderValue(currDay, maxDays));
        // The bar's width follows the number of days: five days give 5 * 112 - 47 = 513.
        if (auto* rect = slider->sceneObject().GetComponent<engine::RectTransform>())
            rect->sizeDelta.x = static_cast<float>(maxDays * 112 - 47);
    }
    for (size_t i = 0; i < dayImgs.size(); ++i) {
        engine::Image* img = dayImgs[i].Get();
        if (!img) continue;
        const int day = static_cast<int>(i);
        // The index starts at 0 and currDay at 1, so after day 2 images 0 and 1 are complete and
        // image 2 is not.
        img->sprite = day < currDay ? completeDaySprite.asset : incompleteDaySprite.asset;
        // Images beyond the restaurant's last day are hidden, so one panel serves restaurants of
        // different lengths.
        img->sceneObject().SetActive(day < maxDays);
    }
    if (!popup) return;
    popup->SetActive(true);
    // Starts from below whatever position an earlier slide left behind.
    if (auto* rect = popup->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, -900});
    Slide(600, true);
}

void DayCompleteUI::Hide() { Slide(-900, false); }

void DayCompleteUI::Slide(float y, bool showAtEnd) {
    engine::SceneObject* panel = popup.Get();
    if (!panel) return;
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    if (group) group->interactable = false;
    auto* rect = panel->GetComponent<engine::RectTransform>();
    engine::Handle<engine::SceneObject> target(panel);
    engine::Handle<engine::CanvasGroup> groupHandle(group);
    // This can run half a second later, so it holds handles and checks them in case the panel is
    // gone.
    auto finish = [target, groupHandle, showAtEnd] {
        if (showAtEnd) {
            if (groupHandle) groupHandle->interactable = true;
        } else if (target) {
            target->SetActive(false);
        }
    };
    // With nothing to move, the end state is applied at once.
    if (!rect) {
        finish();
        return;
    }
    // Stops a slide still under way, so a Hide during a Show does not leave two tweens setting the
    // same position.
    engine::KillTweens(*rect);
    engine::DoVector2([rect] { return rect->anchoredPosition(); }, [rect](engine::Vector2 p) { rect->SetAnchoredPosition(p); },
                      {0, y}, 0.5f, rect)
        .OnComplete(finish);
}
