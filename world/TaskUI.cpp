// Building the task rows from the town's open task sites and the player's stars.
#include "world/TaskUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/PlayerProfile.h"
#include "ui/Popup.h"
#include "ui/TextLabel.h"
#include "world/BuildGroup.h"
#include "world/BuildManager.h"
#include "world/BuildTown.h"
#include "world/TaskButton.h"

// Builds and shows the list of town tasks. Show clears the old rows, reads the player's stars and
// the town's open sites, and adds a row for each through AddRow. Each TaskButton gets an index
// that comes back through DoTask when its task is opened, and DoTask hands it to the BuildManager.
// spawnedButtons holds the rows between calls, so the next Show can remove them.
bool TaskUI::IsPopupShown() const {
    const Popup* popup = taskPopup.Get();
    const engine::SceneObject* panel = popup ? popup->popup.Get() : nullptr;
    return panel && panel->activeInHierarchy();
}

// Text rows and task rows both come through here, so both land in spawnedButtons. Returns null
// after logging if the template or root is missing.
engine::SceneObject* TaskUI::AddRow(const engine::TemplateRef& prefab) {
    engine::SceneObject* original = prefab.Load(world());
    engine::SceneObject* parent = root.Get();
    if (!original || !parent) {
        engine::Log::Error("TaskUI: a task row needs its template (\"" + prefab.path + "\") and a root to go under");
        return nullptr;
    }
    engine::SceneObject* row = world().Spawn(*original, &parent->transform());
    row->SetActive(true);
    spawnedButtons.emplace_back(row);
    return row;
}

void TaskUI::AddTextRow() {
    if (engine::SceneObject* row = AddRow(textPrefab))
        if (TextLabel* label = row->GetComponentInChildren<TextLabel>(true)) label->SetText(MoreTasksText);
}

void TaskUI::Show() {
    for (const auto& h : spawnedButtons)
        if (engine::SceneObject* row = h.Get()) world().Destroy(row);
    spawnedButtons.clear();

    PlayerProfile* profile = PlayerProfile::Instance();
    const int stars = profile ? profile->stars() : 0;
    // With no stars the notice leads the list. count is at least 1 when compared below, so it
    // isn't added twice.
    if (stars <= 0) AddTextRow();

    BuildManager* bm = BuildManager::Instance.Get();
    BuildTown* town = bm ? bm->buildTown.Get() : nullptr;
    int count = 0;
    if (town)
        for (size_t k = 0; k < town->buildGroups.size(); ++k) {
            BuildGroup* site = town->buildGroups[k].Get();
            if (!site || !site->isAvailable || site->isBuilt) continue;
            engine::SceneObject* row = AddRow(buttonPrefab);
            // The same template and root serve the remaining sites, so going on would only repeat
            // the error.
            if (!row) break;
            // k is the site's place in buildGroups, not the row number: if site 0 is built, the
            // first row may carry 1.
            if (TaskButton* button = row->GetComponentInChildren<TaskButton>(true))
                button->Setup(site->cnDescription, site->cost, this, static_cast<int>(k));
            ++count;
            // Rows are compared by position. With 2 stars and 4 open sites: two live rows, the
            // notice, then two dimmed rows that can't be pressed.
            if (count == stars) AddTextRow();
            if (count > stars) {
                auto* group = row->GetComponent<engine::CanvasGroup>();
                if (!group) group = row->AddComponent<engine::CanvasGroup>();
                group->SetAlpha(DimmedAlpha);
                group->interactable = false;
            }
        }
    if (Popup* popup = taskPopup.Get()) popup->Show();
}

void TaskUI::Hide() {
    if (BuildManager* bm = BuildManager::Instance.Get()) bm->ShowButtons();
    if (Popup* popup = taskPopup.Get()) popup->Hide();
}

// The site is selected first because ShowBuild takes no index. Unlike Hide, this doesn't bring the
// manager's buttons back.
void TaskUI::DoTask(int idx) {
    if (BuildManager* bm = BuildManager::Instance.Get()) {
        bm->SelectBuildGroup(idx);
        bm->ShowBuild();
    }
    if (Popup* popup = taskPopup.Get()) popup->Hide();
}

void TaskUI::RefreshTaskCount() {
    if (TextLabel* label = taskCountText.Get())
        label->SetText(std::to_string(BuildManager::Instance ? BuildManager::Instance->GetNumTasks() : 0));
}
