// The bag of coins: credits `coinAmt` one second after it is taken, while a purely visual shower of coins flies in.
#pragma once

#include "boosters/Booster.h"
#include "engine/content/TemplateRef.h"

class MoneyBagBooster : public Booster {
public:
    static constexpr int ShowerCoins = 30;

    int coinAmt = 50;
    engine::TemplateRef coinPrefab;

    void GiveBooster() override;
    void OnStart() override;
};
