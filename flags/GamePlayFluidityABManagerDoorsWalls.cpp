// The geometry swap, done once before the level's first frame.
#include "flags/GamePlayFluidityABManagerDoorsWalls.h"

#include "flags/ABTestManager.h"

void GamePlayFluidityABManagerDoorsWalls::OnStart() {
    if (!ABTestManager::GameplayFluidity) return;
    if (OriginalGroup) OriginalGroup->SetActive(false);
    if (FluidGroup) FluidGroup->SetActive(true);
}
