// Advancing and setting up an upgrade group.
#include "economy/UpgradeGroup.h"

#include "engine/prefs/Prefs.h"
#include "flow/SaveKeys.h"

void UpgradeGroup::BuildPrefix() { savePrefix = SaveKeys::CurrentLevelPrefix(sceneObject().name()); }

void UpgradeGroup::OnStart() {
    BuildPrefix();
    for (const auto& go : upgradeGOs)
        if (go) go->SetActive(false);
    if (currIdx >= 0 && currIdx < static_cast<int>(upgradeGOs.size()) && upgradeGOs[currIdx])
        upgradeGOs[currIdx]->SetActive(true);
}

void UpgradeGroup::Next() {
    // An area can advance a group that has not had its first frame yet (an inactive group); its key still
    // needs the level prefix.
    if (savePrefix.empty()) BuildPrefix();
    ++currIdx;
    if (currIdx < static_cast<int>(upgradeGOs.size()) && upgradeGOs[currIdx]) upgradeGOs[currIdx]->SetActive(true);
    engine::Prefs::SetInt(savePrefix + "currIdx", currIdx);
}
