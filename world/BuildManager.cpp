// Moving between the town's states: looking around (panning), building a site, browsing tasks, walking into a level.
#include "world/BuildManager.h"

#include <algorithm>
#include <string>

#include "channel/SDKManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/SmoothFollow.h"
#include "engine/prefs/Prefs.h"
#include "flow/SaveKeys.h"
#include "tutorial/CameraPan.h"
#include "tutorial/FocusOn.h"
#include "world/BuildGroup.h"
#include "world/BuildTown.h"
#include "world/BuildUI.h"
#include "world/TaskUI.h"

// Switches the town between states, each a mix of main buttons, smooth follow and hand panning.
// OnStart loads the town; ShowBuild then turns the camera to the selected site, and HideBuild or
// BuildOption lead back through ShowButtons to panning. A site has to be selected before
// ShowBuild, since the popup and the option methods work on that selection. Panning can also start
// late through the invoke registered here, so ShowBuild, ShowTasks and PlayLevel cancel it.
void BuildManager::OnCreate() {
    Instance = this;
    RegisterInvoke("EnablePan", &BuildManager::EnablePan);
}

void BuildManager::OnDestroy() {
    // A newer manager may already have put itself in Instance, so the handle is cleared only while
    // it still points here.
    if (Instance.Get() == this) Instance.Reset();
}

void BuildManager::OnStart() {
    if (!buildTown) buildTown = world().FindFirst<BuildTown>(true);
    if (BuildTown* town = buildTown.Get())
        town->Load(0);
    else
        engine::Log::Error("BuildManager: no BuildTown in this scene; nothing to build");
    // Counted after the town has loaded, because loading restores which sites are built and the
    // count skips those.
    if (TaskUI* tasks = taskUI.Get()) tasks->RefreshTaskCount();
    // The level's restaurant popup may already be on its way; the main buttons wait for it to close.
    if (!building_) SetButtonsShown(true);
    SetSmooth(true);
    SetPan(false);
}

void BuildManager::SetButtonsShown(bool shown) {
    if (engine::SceneObject* group = buttonGroup.Get()) group->SetActive(shown);
}

void BuildManager::SetSmooth(bool on) {
    if (engine::SmoothFollow* follow = smoothPosition.Get()) follow->SetEnabled(on);
}

void BuildManager::SetPan(bool on) {
    if (CameraPan* pan = cameraPan.Get()) pan->SetEnabled(on);
}

bool BuildManager::IsPanEnabled() const {
    const CameraPan* pan = cameraPan.Get();
    return pan && pan->enabled();
}

void BuildManager::FollowTarget(engine::Transform* target) {
    if (engine::SmoothFollow* follow = smoothPosition.Get())
        follow->target = target ? &target->sceneObject() : nullptr;
}

void BuildManager::ShowBuild() {
    building_ = true;
    // A pan promised by the town's loading must not start under the popup.
    CancelInvoke("EnablePan");
    if (BuildUI* ui = buildUI.Get()) ui->Show();
    SetButtonsShown(false);
    SetSmooth(true);
    SetPan(false);
    if (FocusOn* focus = focusOn.Get())
        if (BuildGroup* site = selectedBuildGroup.Get()) focus->FocusOnTarget(&site->transform());
}

void BuildManager::HideBuild() {
    if (FocusOn* focus = focusOn.Get()) focus->Unfocus();
    ShowButtons();
}

void BuildManager::ShowButtons() {
    building_ = false;
    SetButtonsShown(true);
    EnablePan();
}

void BuildManager::EnablePan() {
    SetSmooth(false);
    SetPan(true);
}

void BuildManager::DisablePan() { SetPan(false); }

void BuildManager::DelayedEnablePan(float delay) {
    // Registered here as well, so the Invoke below does not depend on OnCreate having run first.
    RegisterInvoke("EnablePan", &BuildManager::EnablePan);
    Invoke("EnablePan", delay);
}

void BuildManager::ShowTasks() {
    CancelInvoke("EnablePan");
    SetButtonsShown(false);
    if (TaskUI* tasks = taskUI.Get()) tasks->Show();
    SetPan(false);
}

void BuildManager::SelectBuildGroup(int idx) {
    BuildTown* town = buildTown.Get();
    if (!town || idx < 0 || idx >= static_cast<int>(town->buildGroups.size())) {
        engine::Log::Error("BuildManager: no task site " + std::to_string(idx));
        return;
    }
    SelectBuildGroup(town->buildGroups[static_cast<size_t>(idx)].Get());
}

void BuildManager::SelectRestaurantBuildGroup(int idx) {
    BuildTown* town = buildTown.Get();
    if (!town || idx < 0 || idx >= town->RestaurantCount()) {
        engine::Log::Error("BuildManager: no restaurant site " + std::to_string(idx));
        return;
    }
    SelectBuildGroup(town->restaurantBuildGroups[static_cast<size_t>(idx)].Get());
}

void BuildManager::SelectBuildGroup(BuildGroup* site) { selectedBuildGroup = site; }

void BuildManager::SelectOption(int idx) {
    BuildGroup* site = selectedBuildGroup.Get();
    if (!site) return;
    site->selectedIdx = idx;
    site->Refresh(false);
}

// Builds first and recounts after, so a task site built just now is no longer counted. ShowButtons
// comes last and clears building_, which returns the town to panning even when no site was
// selected.
void BuildManager::BuildOption(int idx) {
    if (FocusOn* focus = focusOn.Get()) focus->Unfocus();
    if (BuildGroup* site = selectedBuildGroup.Get()) site->Build(idx, true);
    if (TaskUI* tasks = taskUI.Get()) tasks->RefreshTaskCount();
    ShowButtons();
}

int BuildManager::GetNumTasks() const {
    const BuildTown* town = buildTown.Get();
    if (!town) return 0;
    return static_cast<int>(std::count_if(town->buildGroups.begin(), town->buildGroups.end(),
                                          [](const auto& h) { return h && h->isAvailable && !h->isBuilt; }));
}

bool BuildManager::CanPlayLevel() const {
    // The level is raised to at least 1, so restaurant site 0 is never checked here. With 5 sites,
    // a stored 0 checks site 1, a stored 4 checks site 4, and a stored 5 returns true below
    // without looking at a site.
    const int level = std::max(1, engine::Prefs::GetInt(SaveKeys::LevelNumber, 0));
    const BuildTown* town = buildTown.Get();
    // Past the last restaurant site the town has nothing to walk into and plays on with the level events.
    if (!town || level >= town->RestaurantCount()) return true;
    const BuildGroup* site = town->restaurantBuildGroups[static_cast<size_t>(level)].Get();
    return site && site->isBuilt && BuildGroup::IsRestaurant(site->GetSelected());
}

void BuildManager::PlayLevel() {
    const int level = std::max(1, engine::Prefs::GetInt(SaveKeys::LevelNumber, 0));
    if (!CanPlayLevel()) {
        BuildTown* town = buildTown.Get();
        // The list entry can itself be empty, which also makes CanPlayLevel false; the warning is
        // then all that happens.
        BuildGroup* site = town && level < town->RestaurantCount()
                               ? town->restaurantBuildGroups[static_cast<size_t>(level)].Get()
                               : nullptr;
        engine::Log::Warning("BuildManager: level " + std::to_string(level) +
                             " has no restaurant built yet; offering its site instead of playing");
        // An open popup keeps the site it was opened for; selecting another one under it would
        // make its buttons act on the wrong site.
        if (site && !building_) {
            SelectBuildGroup(site);
            ShowBuild();
        }
        return;
    }
    // From here the camera belongs to the walk: a pan still waiting on its delay would switch the
    // follow off midway.
    CancelInvoke("EnablePan");
    SetPan(false);
    BuildTown* town = buildTown.Get();
    // Levels past the last site skip the walk and the focus but still hide the buttons and report
    // the level's start.
    if (town && level < town->RestaurantCount()) {
        SetSmooth(true);
        town->DelayedMainPlayerEnterLevel(EnterLevelDelay);
        if (FocusOn* focus = focusOn.Get()) {
            focus->focusOrthoSize = PlayFocusOrthoSize;
            if (BuildGroup* site = town->restaurantBuildGroups[static_cast<size_t>(level)].Get())
                focus->FocusOnTarget(&site->transform());
        }
    }
    SetButtonsShown(false);
    SDKManager::StartLevelEvents(std::to_string(level));
    SDKManager::CustomStartLevel(level);
}

void BuildManager::Reload() { world().LoadScene(MapScene); }
