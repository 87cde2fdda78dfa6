// Double earnings on the cook, kept out of the pool while they run, with a countdown titled by the pad.
#include "boosters/CoinDoublerBooster.h"

#include "boosters/BoosterManager.h"
#include "boosters/RVUIManager.h"
#include "player/MainPlayer.h"

void CoinDoublerBooster::GiveBooster() {
    if (BoosterManager* m = BoosterManager::Instance.Get()) m->ReportUse(time, boosterName);
    if (RVUIManager* offer = RVUIManager::Instance.Get()) offer->ReportTimer(time, boosterCNName);
    if (MainPlayer* cook = MainPlayer::Instance.Get()) cook->EnableDoubleEarnings(time);
}
