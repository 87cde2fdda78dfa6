// Hire prompts: when they show, who holds the slot, and the stored flag that ends them.
#include "kitchen/HireHelper.h"

#include "engine/prefs/Prefs.h"
#include "flags/ABTestManager.h"
#include "flow/CoinCount.h"
#include "flow/Level.h"

// Checks the wallet and the tables on each late update and shows the prompt while both suffice and
// no other prompt holds the slot. shouldHelp, read from the stored flag at start, gates this until
// ReportUnlock() clears it and stores 1.
void HireHelper::OnStart() {
    Setup();
    playerPrefKey = hiredKey;
    if (!ABTestManager::TestingNewOnboarding) {
        SetEnabled(false);
        return;
    }
    shouldHelp = engine::Prefs::GetInt(playerPrefKey, 0) == 0;
    if (!shouldHelp) SetEnabled(false);
}

// Needs at least CoinsToShow coins and two active tables: 20 coins with one table is not enough.
// Without a wallet or a level the answer is no.
bool HireHelper::CheckShouldShow() const {
    const CoinCount* wallet = CoinCount::Instance.Get();
    const Level* level = Level::CurrentLevel.Get();
    return wallet && wallet->GetCoins() >= CoinsToShow && shouldHelp && level && level->GetNumActiveTables() > 1;
}

void HireHelper::ConditionalShow() {
    if (currActiveHelper && !HoldsSlot()) {
        // Only the marker is hidden; the shared arrow now serves the prompt that holds the slot.
        if (visualRoot) visualRoot->SetActive(false);
        return;
    }
    if (CheckShouldShow()) {
        if (camArrow) camArrow->SetActive(true);
        if (visualRoot) visualRoot->SetActive(true);
        currActiveHelper = &sceneObject();
        return;
    }
    if (visualRoot) visualRoot->SetActive(false);
    if (HoldsSlot()) {
        currActiveHelper.Reset();
        if (camArrow) camArrow->SetActive(false);
    }
}

void HireHelper::OnLateUpdate() {
    if (shouldHelp) ConditionalShow();
    if (visualRoot && visualRoot->activeInHierarchy() && indicator) UpdateCamArrow(indicator->position());
}

void HireHelper::ReportUnlock() {
    if (camArrow) camArrow->SetActive(false);
    if (visualRoot) visualRoot->SetActive(false);
    SetEnabled(false);
    shouldHelp = false;
    engine::Prefs::SetInt(hiredKey, 1);
    // Frees the slot for other prompts, but leaves it alone if another one has it.
    if (HoldsSlot()) currActiveHelper.Reset();
}
