// The level's coin wallet and its label; coins are carried between loads of the restaurant through "CoinCount".
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

class TextLabel;
class Pulse;

class CoinCount : public engine::Component {
public:
    static inline engine::Handle<CoinCount> Instance;

    engine::Handle<TextLabel> coinCountText;
    engine::Handle<Pulse> pulse;
    int addedCoins = 0;

    CoinCount();
    CoinCount(const CoinCount& o);

    int Count() const { return coinsCount; }
    int GetCoins() const { return coinsCount; }
    void AddCoins(int count);
    void AddCoins();
    // Each delayed call credits the amount it was given, however many are pending.
    void DelayedAddCoins(int count, float delay);
    // Refused (false, nothing changes) for 0 or more than the wallet holds.
    bool UseCoins(int amt);
    // The label keeps its old text until the next change.
    void Reset();
    // Empties the wallet, also when no restaurant scene (and so no CoinCount) is loaded.
    static void ResetWallet();

    void OnCreate() override;
    void OnStart() override;

private:
    void AddDelayedCoins();
    void Store();
    void ShowCount();

    struct PendingCoins {
        double due;
        uint64_t order;
        int amount;
    };
    std::vector<PendingCoins> pendingCoins_;
    uint64_t nextPendingOrder_ = 0;
    int coinsCount = 0;
};
