// Hides the object unless this is a testers' build.
#include "channel/DevelopmentModeOnly.h"

#include "channel/AndroidManager.h"
#include "engine/core/SceneObject.h"

bool DevelopmentModeOnly::IsTesterBuild() {
    if (IsDevelopmentBuild) return true;
    AndroidManager* android = AndroidManager::Instance();
    return android && android->PcgMode() == PackageMode::cheat;
}

// A cheat build is a release build handed to testers: its tools show there too.
void DevelopmentModeOnly::OnCreate() {
    if (!IsTesterBuild()) sceneObject().SetActive(false);
}
