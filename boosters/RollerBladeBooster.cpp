// Roller skates on the cook, kept out of the pool while they run.
#include "boosters/RollerBladeBooster.h"

#include "boosters/BoosterManager.h"
#include "boosters/RVUIManager.h"
#include "player/MainPlayer.h"

void RollerBladeBooster::GiveBooster() {
    if (MainPlayer* cook = MainPlayer::Instance.Get()) cook->EnableRollerSkatesForTime(timer);
    if (BoosterManager* m = BoosterManager::Instance.Get()) m->ReportUse(timer, boosterName);
    if (RVUIManager* offer = RVUIManager::Instance.Get()) offer->ReportTimer(timer, "加速轮滑");
}
