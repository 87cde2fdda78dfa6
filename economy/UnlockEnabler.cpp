// Opening the linked pad.
#include "economy/UnlockEnabler.h"

#include "economy/UnlockArea.h"

void UnlockEnabler::OnEnable() {
    if (UnlockArea* area = unlockArea.Get()) area->SetCanUnlock(true);
}
