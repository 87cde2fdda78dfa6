// A pile of coins paid out together: touching any coin collects the whole pile into the wallet.
#pragma once

#include <vector>

#include "engine/core/Component.h"

class Coin;

class CoinGroup : public engine::Component {
public:
    // The piles the coin magnet sweeps; a pile leaves it when its object is destroyed.
    static inline std::vector<engine::Handle<CoinGroup>> AllCoinGroups;

    std::vector<engine::Handle<Coin>> coins;
    // Touching the pile opens the rewarded coin-multiplier offer instead of collecting it.
    bool rewardedMultiplier = false;
    // The level's starting coins: collecting them stores "InitialCoions_" + level so they show only once.
    bool isInitialCoions = false;
    // Destroy the pile's object right after collecting (its coins fly on under the player).
    bool destroyAfterCollect = false;

    void AddCoin(Coin* c);
    void AddCoinGroupList();
    // Each coin's value is multiplied by `multiplier` before it flies; a pile is collected once.
    void CollectAll(int multiplier);
    void CollectAllInSeconds(float t);
    void ShowAd();

    bool IsCollected() const { return collected; }

    void OnDestroy() override;

private:
    engine::Routine CollectAfter(float t);

    bool collected = false;
};
