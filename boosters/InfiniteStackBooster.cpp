// Starting an infinite-stack period from the pad or from a daily reward.
#include "boosters/InfiniteStackBooster.h"

#include "boosters/BoosterManager.h"
#include "boosters/NewBoostersABManager.h"
#include "boosters/RVUIManager.h"
#include "engine/core/Log.h"

namespace {
// Both ways of granting start a period in the infinite-stack service and show a countdown under
// this title. They differ in what the booster manager is told.
constexpr const char* Title = "无限负重";

bool StartPeriod(float t) {
    NewBoostersABManager* service = NewBoostersABManager::Instance.Get();
    if (!service) {
        engine::Log::Error("InfiniteStackBooster: no NewBoostersABManager in the scene; no infinite stack");
        return false;
    }
    service->EnableInfiniteStack(t);
    return true;
}
}  // namespace

// Hands over the pad itself, because a permanent pad is switched off when taken and has to be
// activated again after the period.
void InfiniteStackBooster::GiveBooster() {
    StartPeriod(timer);
    if (BoosterManager* m = BoosterManager::Instance.Get()) m->ReportBooster(this, timer);
    if (RVUIManager* offer = RVUIManager::Instance.Get()) offer->ReportTimer(timer, Title);
}

// Reports the name instead, which keeps this booster out of the pool for `t` seconds.
void InfiniteStackBooster::GiveBooster(float t) {
    StartPeriod(t);
    if (BoosterManager* m = BoosterManager::Instance.Get()) m->ReportUse(t, boosterName);
    if (RVUIManager* offer = RVUIManager::Instance.Get()) offer->ReportTimer(t, Title);
}
