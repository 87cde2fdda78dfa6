// The magnet on the cook; the pad is reactivated by the booster manager when it wears off.
#include "boosters/MagnetBooster.h"

#include "boosters/BoosterManager.h"
#include "boosters/RVUIManager.h"
#include "player/MainPlayer.h"

void MagnetBooster::GiveBooster() {
    if (MainPlayer* cook = MainPlayer::Instance.Get()) cook->EnableMagnetForTime(time);
    if (BoosterManager* m = BoosterManager::Instance.Get()) m->ReportBooster(this, time);
    if (RVUIManager* offer = RVUIManager::Instance.Get()) offer->ReportTimer(time, "金币吸磁");
}
