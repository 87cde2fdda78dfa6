// Starts the current level over from the debug menu.
#include "channel/ResetLevelCheat.h"

#include "channel/CheatsManager.h"

void ResetLevelCheat::ResetLevel() { CheatsManager::ResetCurrentLevel(); }
