// The cheese-trap pad's registration and its effect: the trap, the pads' removal until it ends, and the countdown.
#include "boosters/CheeseTrapBooster.h"

#include <string>

#include "boosters/BoosterManager.h"
#include "boosters/RVUIManager.h"
#include "engine/core/Log.h"
#include "pests/CheeseTrapManager.h"

// A pad signs on with the booster manager when it starts and signs off when it is destroyed, so
// the manager's list follows the pads that exist. Taking one hands the same duration to the trap,
// to the manager and to the countdown row, which keeps the three in step.
void CheeseTrapBooster::OnStart() {
    if (BoosterManager* manager = BoosterManager::Instance.Get()) manager->RegisterCheeseBooster(this);
}

void CheeseTrapBooster::OnDestroy() {
    if (BoosterManager* manager = BoosterManager::Instance.Get()) manager->UnRegisterCheeseBooster(this);
}

void CheeseTrapBooster::GiveBooster() {
    // The warning does not stop the grant; the steps below still run with the value as authored.
    if (timer <= 0)
        engine::Log::Warning("CheeseTrapBooster: timer " + std::to_string(timer) +
                             " is not above 0; the trap is out for a single frame");
    if (CheeseTrapManager* traps = CheeseTrapManager::Instance.Get())
        traps->EnableTrap(timer);
    else
        engine::Log::Error("CheeseTrapBooster: no CheeseTrapManager in the scene; no trap is placed");
    if (BoosterManager* manager = BoosterManager::Instance.Get()) manager->SetCheeseBoosterDeactive(timer);
    if (RVUIManager* offer = RVUIManager::Instance.Get()) offer->ReportTimer(timer, TimerTitle);
}
