// The completion prompt: shown while the wallet holds the pad's price, aiming the shared arrow at the doors.
#include "flow/CompleteHelper.h"

#include "economy/UnlockArea.h"
#include "flags/ABTestManager.h"
#include "flow/CoinCount.h"
#include "flow/Level.h"
#include "flow/LevelCompleteArea.h"

void CompleteHelper::OnStart() {
    Setup();
    if (ABTestManager::TestingNewOnboarding && helpTextGO) helpTextGO->SetActive(true);
}

bool CompleteHelper::CanPayForCompletion() {
    Level* level = Level::CurrentLevel.Get();
    LevelCompleteArea* area = level ? level->levelCompleteArea.Get() : nullptr;
    UnlockArea* pad = area ? area->unlockArea.Get() : nullptr;
    CoinCount* wallet = CoinCount::Instance.Get();
    return pad && wallet && wallet->Count() >= pad->cost;
}

void CompleteHelper::OnUpdate() {
    if (LevelCompleteArea::StarsShown()) {
        // The first star opens the doors, so there is nothing to pay for.
        if (visualRoot) visualRoot->SetActive(false);
        return;
    }
    if (CanPayForCompletion()) {
        showingCompleteHelper = true;
        if (visualRoot) visualRoot->SetActive(true);
        currActiveHelper = &sceneObject();
        engine::Transform* arrowPos = Level::CurrentLevel->levelCompleteArea->arrowPos.Get();
        engine::Transform* point = indicator.Get();
        if (point && arrowPos) point->SetPosition(arrowPos->position());
        if (point) UpdateCamArrow(point->position());
        else if (arrowPos) UpdateCamArrow(arrowPos->position());
        return;
    }
    showingCompleteHelper = false;
    if (visualRoot) visualRoot->SetActive(false);
    if (HoldsSlot()) {
        currActiveHelper.Reset();
        if (camArrow) camArrow->SetActive(false);
    }
}
