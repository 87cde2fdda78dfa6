// Registration of the cheese-trap pad with the booster manager.
#include "boosters/CheeseTrapBooster.h"

#include "boosters/BoosterManager.h"
#include "engine/core/Log.h"

void CheeseTrapBooster::OnStart() {
    if (BoosterManager* manager = BoosterManager::Instance.Get()) manager->RegisterCheeseBooster(this);
}

void CheeseTrapBooster::OnDestroy() {
    if (BoosterManager* manager = BoosterManager::Instance.Get()) manager->UnRegisterCheeseBooster(this);
}

void CheeseTrapBooster::GiveBooster() {
    engine::Log::Warning("CheeseTrapBooster: the cheese trap is not built yet; nothing is placed");
}
