// Collecting a pile: every coin flies once, and the level's starting pile is remembered as collected.
#include "economy/CoinGroup.h"

#include <algorithm>

#include "economy/Coin.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "flags/BrindlekitHelper.h"
#include "flow/LevelManager.h"
#include "flow/SaveKeys.h"
#include "ui/HapticManager.h"
#include "ui/SoundManager.h"

// Only extends this pile's own list. The coin's coinGroup handle is not set here, and without it a
// touch collects that coin alone.
void CoinGroup::AddCoin(Coin* c) { coins.emplace_back(c); }

// Safe to repeat: a pile already in the shared list is not entered a second time.
void CoinGroup::AddCoinGroupList() {
    // Piles destroyed before they were ever created leave empty handles behind; drop them here.
    std::erase_if(AllCoinGroups, [](const engine::Handle<CoinGroup>& h) { return !h; });
    for (const auto& h : AllCoinGroups)
        if (h.Get() == this) return;
    AllCoinGroups.emplace_back(this);
}

// Each coin's value is raised before Collect starts its flight, since the amount is read on
// landing. The flag at the top keeps a second call from multiplying the values again.
void CoinGroup::CollectAll(int multiplier) {
    if (collected) return;
    collected = true;
    HapticManager::HapticMedium();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCollectCoinSound();
    for (const auto& h : coins) {
        Coin* c = h.Get();
        if (!c) continue;
        c->value *= multiplier;
        c->Collect(true);
    }
    // The flag is stored per level number, so each level remembers its own starting pile.
    if (isInitialCoions && LevelManager::Instance)
        engine::Prefs::SetInt(SaveKeys::InitialCoins(LevelManager::Instance->LevelNumber()), 1);
    // Has to follow the loop: Collect moves the coins under the player, and by then they no longer
    // hang on this object.
    if (destroyAfterCollect) world().Destroy(&sceneObject());
}

void CoinGroup::CollectAllInSeconds(float t) { StartRoutine(CollectAfter(t)); }

// If the pile is touched during the delay, the late CollectAll finds it collected and does
// nothing.
engine::Routine CoinGroup::CollectAfter(float t) {
    co_await engine::WaitForSeconds(t);
    CollectAll(1);
}

void CoinGroup::ShowAd() { BrindlekitHelper::ShowUnPausedInterstitial([] {}, false, "collectCoinGroup"); }

// Also clears out handles that have already gone empty.
void CoinGroup::OnDestroy() {
    std::erase_if(AllCoinGroups, [this](const engine::Handle<CoinGroup>& h) { return !h || h.Get() == this; });
}
