// The build popup's variants, choice and payment.
#include "world/BuildUI.h"

#include <algorithm>
#include <string>

#include "channel/SDKManager.h"
#include "cosmetics/ShopUI3DRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "flow/PlayerProfile.h"
#include "shop/ShopManager.h"
#include "ui/Popup.h"
#include "ui/TextLabel.h"
#include "util/TimerManager.h"
#include "world/BuildButton.h"
#include "world/BuildGroup.h"
#include "world/BuildManager.h"
#include "world/BuildOption.h"

// Drives the popup that offers a site's variants, from preview to payment. Show fills one button
// per variant and opens the panel after a short delay, Select previews a variant on the site and
// brings up the matching pay buttons, and Build, RewardBuild or Hide end the visit. Variants and
// buttons are matched by index, and selectedIdx carries the choice between the calls. The site is
// read from BuildManager in each step, so a new selection there changes what the buttons act on.
void BuildUI::SetShown(const engine::Handle<engine::SceneObject>& obj, bool shown) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(shown);
}

bool BuildUI::IsPopupShown() const {
    const Popup* popup = buildPopup.Get();
    const engine::SceneObject* panel = popup ? popup->popup.Get() : nullptr;
    return panel && panel->activeInHierarchy();
}

void BuildUI::ShowPopup() {
    if (Popup* popup = buildPopup.Get()) popup->Show();
}

void BuildUI::HidePopup() {
    if (Popup* popup = buildPopup.Get()) popup->Hide();
}

void BuildUI::ClearRenderers() {
    ShopUI3DRenderer::Clear();
    for (const auto& h : buildButtons)
        if (BuildButton* button = h.Get()) {
            button->rendGO.Reset();
            button->renderKey.clear();
        }
}

void BuildUI::Show() {
    selectedIdx = -1;
    BuildManager* bm = BuildManager::Instance.Get();
    BuildGroup* site = bm ? bm->selectedBuildGroup.Get() : nullptr;
    // A button past the site's variants keeps nothing of the last site it showed and is not offered.
    for (const auto& h : buildButtons)
        if (BuildButton* button = h.Get()) {
            button->rendGO.Reset();
            button->renderKey.clear();
            button->sceneObject().SetActive(false);
        }
    if (site) {
        // Stops at the shorter list: with 3 buttons and 2 variants button 2 stays hidden, with 3
        // buttons and 4 variants variant 3 gets no button.
        const size_t n = std::min(buildButtons.size(), site->options.size());
        for (size_t i = 0; i < n; ++i) {
            ::BuildOption* option = site->options[i].Get();
            BuildButton* button = buildButtons[i].Get();
            // A gap is skipped without shifting the rest, so button i still stands for option i
            // when Select gets its index.
            if (!option || !button) continue;
            button->sceneObject().SetActive(true);
            engine::SceneObject& o = option->sceneObject();
            // The preview is filmed from a copy of the option as it stands, so it is shown just for that moment.
            o.SetActive(true);
            button->rendGO = &o;
            button->renderKey = site->sceneObject().name() + o.name();
            if (ShopUI3DRenderer* preview = button->ui3DRenderer.Get()) preview->Setup(&o, button->renderKey);
            o.SetActive(false);
        }
    } else {
        engine::Log::Error("BuildUI: no site selected to build");
    }
    SetShown(selectedIcon, false);
    SetShown(buildButton, false);
    SetShown(buildButtonFree, false);
    SetShown(buildButtonVideo, false);
    // The call runs after the delay, when this popup may be gone; the handle then yields null and
    // nothing is shown.
    engine::Handle<BuildUI> self(this);
    auto show = [self] {
        if (BuildUI* ui = self.Get()) ui->ShowPopup();
    };
    if (TimerManager* timers = TimerManager::Instance())
        timers->AddDelayInvoke(ShowDelay, show);
    else
        show();
}

::BuildOption* BuildUI::ChosenOption() const {
    BuildManager* bm = BuildManager::Instance.Get();
    BuildGroup* site = bm ? bm->selectedBuildGroup.Get() : nullptr;
    // The -1 set by Show and an index beyond the current site's variants both count as no choice,
    // so callers need only a null check.
    if (!site || selectedIdx < 0 || selectedIdx >= static_cast<int>(site->options.size())) return nullptr;
    return site->options[static_cast<size_t>(selectedIdx)].Get();
}

void BuildUI::Select(int idx) {
    BuildManager* bm = BuildManager::Instance.Get();
    BuildGroup* site = bm ? bm->selectedBuildGroup.Get() : nullptr;
    if (!site || idx < 0 || idx >= static_cast<int>(site->options.size()) || !site->options[static_cast<size_t>(idx)]) {
        engine::Log::Error("BuildUI: no variant " + std::to_string(idx) + " to choose");
        return;
    }
    // A variant that has a button needs that button visible. One with an index past the buttons
    // skips this check and can still be chosen, without moving the icon.
    if (idx < static_cast<int>(buildButtons.size()))
        if (BuildButton* button = buildButtons[static_cast<size_t>(idx)].Get();
            button && !button->sceneObject().activeInHierarchy()) {
            engine::Log::Error("BuildUI: variant " + std::to_string(idx) + " is not offered for this site");
            return;
        }
    selectedIdx = idx;
    if (engine::SceneObject* icon = selectedIcon.Get()) {
        icon->SetActive(true);
        if (idx < static_cast<int>(buildButtons.size()))
            if (BuildButton* button = buildButtons[static_cast<size_t>(idx)].Get())
                icon->transform().SetPosition(button->transform().position());
    }
    bm->SelectOption(idx);
    const int cost = site->options[static_cast<size_t>(idx)]->cost;
    // Free variants return before the video check, so no video is offered for something that costs
    // nothing.
    if (cost <= 0) {
        SetShown(buildButton, false);
        SetShown(buildButtonVideo, false);
        SetShown(buildButtonFree, true);
        return;
    }
    SetShown(buildButton, true);
    if (TextLabel* label = costText.Get()) label->SetText(std::to_string(cost));
    SetShown(buildButtonFree, false);
    SetShown(buildButtonVideo, SDKManager::IsAdReady(VideoPlacement, true));
}

void BuildUI::Build() {
    ::BuildOption* option = ChosenOption();
    if (!option) {
        engine::Log::Error("BuildUI: build pressed with no variant chosen");
        return;
    }
    PlayerProfile* profile = PlayerProfile::Instance();
    // Gems are checked before they are taken, and taken before the site is built. At a cost of 30,
    // a player with 20 gems gets NotEnoughGems, and the popup and the choice stay as they are.
    // Free variants skip this block and build even without a profile.
    if (option->cost > 0) {
        if (!profile || profile->gems() < option->cost) {
            ShopManager::NotEnoughGems();
            return;
        }
        profile->UseGems(option->cost);
    }
    if (BuildManager* bm = BuildManager::Instance.Get()) bm->BuildOption(selectedIdx);
    HidePopup();
    ClearRenderers();
}

void BuildUI::RewardBuild() {
    if (!ChosenOption()) {
        engine::Log::Error("BuildUI: video build pressed with no variant chosen");
        return;
    }
    BuildManager* bm = BuildManager::Instance.Get();
    // A video that ends late still builds what was chosen when it was asked for, and only on the same site.
    engine::Handle<BuildGroup> site(bm ? bm->selectedBuildGroup.Get() : nullptr);
    const int idx = selectedIdx;
    engine::Handle<BuildUI> self(this);
    SDKManager::ShowVideo(
        VideoPlacement,
        [self, site, idx] {
            BuildUI* ui = self.Get();
            BuildManager* manager = BuildManager::Instance.Get();
            BuildGroup* s = site.Get();
            // While the video ran, the site may have been built with gems or by closing the popup,
            // or another one selected; the reward then builds nothing.
            if (!ui || !manager || !s || s->isBuilt || manager->selectedBuildGroup.Get() != s) return;
            manager->BuildOption(idx);
            ui->HidePopup();
            ui->ClearRenderers();
            manager->ShowButtons();
        },
        nullptr, nullptr);
}

void BuildUI::Hide() {
    HidePopup();
    BuildManager* bm = BuildManager::Instance.Get();
    if (bm) {
        // Drops the previewed variant first, so a site that is not a restaurant goes back to
        // having none selected.
        bm->SelectOption(-1);
        BuildGroup* site = bm->selectedBuildGroup.Get();
        // The first variant alone decides whether this is a restaurant site. Both branches end in
        // ShowButtons, so the main buttons and panning return either way.
        if (site && !site->options.empty() && BuildGroup::IsRestaurant(site->options.front().Get()))
            bm->BuildOption(0);
        else
            bm->HideBuild();
    }
    ClearRenderers();
}
