// Coin wallet operations.
#include "flow/CoinCount.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "flow/SaveKeys.h"
#include "ui/Pulse.h"
#include "ui/TextLabel.h"

// Keeps the coin balance in memory, loads it from the prefs at start and writes it back on every
// change. Immediate and delayed payouts both end in AddCoins, which stores, redraws and pulses.
CoinCount::CoinCount() { RegisterInvoke("AddCoins", &CoinCount::AddDelayedCoins); }
// The copy registers a callback of its own and starts without pending payouts, as pendingCoins_ is
// not copied.
CoinCount::CoinCount(const CoinCount& o)
    : Component(o), coinCountText(o.coinCountText), pulse(o.pulse), addedCoins(o.addedCoins), coinsCount(o.coinsCount) {
    RegisterInvoke("AddCoins", &CoinCount::AddDelayedCoins);
}

void CoinCount::OnCreate() { Instance = this; }

void CoinCount::OnStart() {
    pulse = coinCountText ? coinCountText->GetComponent<Pulse>() : GetComponent<Pulse>();
    coinsCount = SaveKeys::ReadClampedInt(SaveKeys::Coins, 0, 0, SaveKeys::MaxCoins);
    ShowCount();
}

void CoinCount::AddCoins(int count) {
    addedCoins = count;
    AddCoins();
}

void CoinCount::AddCoins() {
    coinsCount += addedCoins;
    Store();
    ShowCount();
    if (pulse) pulse->SinglePulse();
}

void CoinCount::DelayedAddCoins(int count, float delay) {
    addedCoins = count;
    // Each request queues its own amount because addedCoins is overwritten by the next one: 10
    // coins in 2 seconds, then 5 in 1 second, pays 5 first and 10 after.
    pendingCoins_.push_back({world().time().time + delay, nextPendingOrder_++, count});
    Invoke("AddCoins", delay);
}

void CoinCount::AddDelayedCoins() {
    if (pendingCoins_.empty()) return;
    // Calls of one name fire in due order (ties in request order), so the earliest entry is this call's.
    auto it = std::min_element(pendingCoins_.begin(), pendingCoins_.end(), [](const auto& a, const auto& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    const int amount = it->amount;
    pendingCoins_.erase(it);
    AddCoins(amount);
}

bool CoinCount::UseCoins(int amt) {
    // A negative amount would credit the wallet through a spend; refuse it like 0.
    if (amt <= 0 || amt > coinsCount) return false;
    coinsCount -= amt;
    Store();
    ShowCount();
    return true;
}

void CoinCount::Reset() {
    coinsCount = 0;
    Store();
}

void CoinCount::ResetWallet() {
    // A live wallet must be zeroed itself, or its next Store would write the old balance back.
    if (CoinCount* c = Instance.Get())
        c->Reset();
    else
        engine::Prefs::SetInt(SaveKeys::Coins, 0);
}

void CoinCount::Store() { engine::Prefs::SetInt(SaveKeys::Coins, coinsCount); }

void CoinCount::ShowCount() {
    if (coinCountText) coinCountText->SetText(std::to_string(coinsCount));
}
