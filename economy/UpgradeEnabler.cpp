// Opening the linked upgrade pad.
#include "economy/UpgradeEnabler.h"

#include "economy/Upgradable.h"

void UpgradeEnabler::OnEnable() {
    if (Upgradable* u = upgradable.Get()) u->SetCanUpgrade(true);
}
