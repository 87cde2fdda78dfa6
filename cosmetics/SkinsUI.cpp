// The browser's choose button states and tab bars.
#include "cosmetics/SkinsUI.h"

#include "ui/ButtonUI.h"
#include "ui/NavBar.h"

namespace {
void SetBar(engine::Handle<NavBar>& bar, bool on) {
    if (NavBar* b = bar.Get()) b->sceneObject().SetActive(on);
}
}  // namespace

void SkinsUI::OnStart() {
    // The browser may have shown the top bar before this first frame (the same frame it started).
    if (!topShownEarly_) SetBar(topNavBar, false);
    SetBar(emotesNavBar, false);
}

void SkinsUI::SetButtonSelected() {
    if (ButtonUI* b = selectButtonUI.Get()) {
        b->SetButtonText(SelectedText);
        b->SetButtonColor(selectedColor);
        b->Disable(false);
    }
}

void SkinsUI::SetButtonSelect() {
    if (ButtonUI* b = selectButtonUI.Get()) {
        b->SetButtonText(SelectText);
        b->SetButtonColor(selectColor);
        b->Enable();
    }
}

void SkinsUI::SetButtonLocked() {
    if (ButtonUI* b = selectButtonUI.Get()) {
        b->SetButtonText(LockedText);
        b->SetButtonColor(lockedColor);
        b->Disable(true);
    }
}

void SkinsUI::ShowTopNavBar() {
    topShownEarly_ = true;
    SetBar(topNavBar, true);
}
void SkinsUI::HideTopNavBar() { SetBar(topNavBar, false); }
void SkinsUI::ShowEmotesNavBar() { SetBar(emotesNavBar, true); }
void SkinsUI::HideEmotesNavBar() { SetBar(emotesNavBar, false); }
