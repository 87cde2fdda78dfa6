// Star spawning, the meter's refresh from the switch and the store, and counting arrived stars.
#include "economy/StarManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "flags/ABTestManager.h"
#include "flow/DayManager.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/SaveKeys.h"
#include "ui/HapticManager.h"

namespace {
int CurrentLevelNumber() {
    // Without a live LevelManager the number comes from the save, so an arriving star can still be
    // stored under a level's key.
    return LevelManager::Instance ? LevelManager::Instance->LevelNumber()
                                  : SaveKeys::StoredLevelNumber();
}

void WarnIfNoTarget(int levelStars) {
    if (levelStars <= 0)
        engine::Log::Warning("StarManager: the level's star target is " + std::to_string(levelStars) +
                             "; the meter shows it as reached");
}
}  // namespace

void StarManager::OnCreate() {
    if (!Instance) Instance = this;
}

void StarManager::OnDestroy() {
    // Only the registered manager clears the slot, so destroying a second one leaves the first
    // registered.
    if (Instance.Get() == this) Instance.Reset();
}

void StarManager::OnStart() {
    // Must be copied before Refresh, which hides the meter and stops when this is false.
    showStars = ABTestManager::TestingStars;
    Refresh();
}

float StarManager::Percent() const {
    // Keeps a zero target out of the division below. With a target of 4 and 3 stars the result is
    // 0.75; with a target of 0 it is 1.
    if (levelStars <= 0) return 1.0f;
    return static_cast<float>(currentLevelStars) / static_cast<float>(levelStars);
}

void StarManager::ShowMeter(bool on) {
    if (ProgressBar* meter = progressBar.Get()) meter->sceneObject().SetActive(on);
}

void StarManager::UpdateMeter() {
    if (ProgressBar* meter = progressBar.Get()) meter->SetPercent(Percent());
}

void StarManager::Refresh() {
    if (!showStars) {
        ShowMeter(false);
        return;
    }
    LevelManager* manager = LevelManager::Instance.Get();
    Level* level = manager ? manager->currLevel.Get() : nullptr;
    // While a day cycle runs, the counts come in through Set, so the stored count must not replace
    // them here.
    if (!level || DayManager::Instance) return;
    currentLevelStars = engine::Prefs::GetInt(SaveKeys::LevelStars(manager->LevelNumber()), 0);
    levelStars = level->levelStars;
    WarnIfNoTarget(levelStars);
    ShowMeter(true);
    UpdateMeter();
}

void StarManager::Set(int currStars, int target) {
    currentLevelStars = currStars;
    levelStars = target;
    WarnIfNoTarget(levelStars);
    UpdateMeter();
}

engine::SceneObject* StarManager::SpawnStar(engine::Vector3 position) {
    if (!showStars) return nullptr;
    engine::SceneObject* original = starPrefab.Load(world());
    if (!original) {
        if (!warnedNoTemplate)
            engine::Log::Error("StarManager '" + name() + "': no star template \"" + starPrefab.path +
                               "\"; guests drop no stars");
        // The error is logged once per manager, while each later call still returns null.
        warnedNoTemplate = true;
        return nullptr;
    }
    return world().Spawn(*original, position, engine::Quaternion::identity());
}

void StarManager::AddStarToProgress() {
    ++currentLevelStars;
    UpdateMeter();
    // Stores the new total rather than an increment, and does so before the day cycle hears of the
    // guest, so whatever that report sets off finds the star already saved.
    engine::Prefs::SetInt(SaveKeys::LevelStars(CurrentLevelNumber()), currentLevelStars);
    HapticManager::HapticLight();
    if (DayManager* days = DayManager::Instance.Get()) days->ReportCustomerServed();
}
