// "Day n" for three seconds, then a half-second fade.
#include "flow/DayStartUI.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

// Announces a day on a panel that removes itself. Show makes the panel fully opaque, sets the text
// and schedules Hide by name, which is why both constructors register that name; Hide fades the
// panel and then deactivates it.
DayStartUI::DayStartUI() { RegisterInvoke("Hide", &DayStartUI::Hide); }
DayStartUI::DayStartUI(const DayStartUI& o) : Component(o), popup(o.popup), dayText(o.dayText) {
    RegisterInvoke("Hide", &DayStartUI::Hide);
}

void DayStartUI::OnCreate() {
    if (popup) popup->SetActive(false);
}

void DayStartUI::Show(int dayNum) {
    if (!popup) return;
    popup->SetActive(true);
    if (auto* group = popup->GetComponent<engine::CanvasGroup>()) {
        // A fade still running would go on lowering the alpha set on the next line.
        engine::KillTweens(*group);
        group->SetAlpha(1);
    }
    if (dayText) dayText->SetText("Day " + std::to_string(dayNum));
    // Drops a Hide left from an earlier Show, which would cut this one short.
    CancelInvoke("Hide");
    Invoke("Hide", 3.0f);
}

void DayStartUI::Hide() {
    engine::SceneObject* panel = popup.Get();
    if (!panel) return;
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    // Without a canvas group there is no alpha to fade, so the panel goes at once.
    if (!group) {
        panel->SetActive(false);
        return;
    }
    engine::Handle<engine::SceneObject> target(panel);
    engine::DoFloat([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 0, 0.5f, group)
        .OnComplete([target] {
            if (target) target->SetActive(false);
        });
}
