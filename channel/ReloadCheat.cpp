// Reloads the restaurant scene from the debug menu.
#include "channel/ReloadCheat.h"

#include "channel/CheatsManager.h"

void ReloadCheat::Reload() { CheatsManager::Reload(); }
