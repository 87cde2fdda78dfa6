// The switches and the loader carry no authored fields; the loading scene only has to hold them. The geometry swap
// names its two groups inside a level.
#include "flags/FlagsTypes.h"

#include "engine/content/FieldList.h"
#include "flags/ABTestManager.h"
#include "flags/GamePlayFluidityABManagerDoorsWalls.h"
#include "flags/RemoteConfigsLoader.h"

void RegisterFlagsTypes() {
    engine::RegisterComponent<ABTestManager>("ABTestManager");
    engine::RegisterComponent<RemoteConfigsLoader>("RemoteConfigsLoader");
    engine::RegisterComponent<GamePlayFluidityABManagerDoorsWalls>(
        "GamePlayFluidityABManagerDoorsWalls", [](engine::FieldList<GamePlayFluidityABManagerDoorsWalls>& f) {
            f.Add("OriginalGroup", &GamePlayFluidityABManagerDoorsWalls::OriginalGroup);
            f.Add("FluidGroup", &GamePlayFluidityABManagerDoorsWalls::FluidGroup);
        });
}
