// The money bag's amount draw and its delayed credit with the coin shower.
#include "boosters/MoneyBagBooster.h"

#include "boosters/BoosterManager.h"
#include "economy/Coin.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "flags/ABTestManager.h"
#include "flow/CoinCount.h"

// The amount is settled when the pad starts, and taking the pad credits it through the wallet's
// delayed add. The coins spawned around the pad are for show.
void MoneyBagBooster::OnStart() {
    if (ABTestManager::TestingBoosterSet2) {
        coinAmt = engine::Random::Range(50, 100);
        // The offer panel shows this text, so it is rebuilt from the drawn amount to match the
        // credit.
        description = "Gives you " + std::to_string(coinAmt) + " free coins";
    }
}

void MoneyBagBooster::GiveBooster() {
    if (BoosterManager* manager = BoosterManager::Instance.Get()) manager->ReportUse(0);
    if (CoinCount* wallet = CoinCount::Instance.Get()) wallet->DelayedAddCoins(coinAmt, 1);

    engine::SceneObject* original = coinPrefab.Load(world());
    // The credit is already booked here, so a missing coin template costs just the shower.
    if (!original) return;
    const engine::Vector3 origin = transform().position();
    for (int i = 0; i < ShowerCoins; ++i) {
        const engine::Vector3 offset{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                     engine::Random::Range(-1.0f, 1.0f)};
        const engine::Vector3 euler{engine::Random::Range(-180.0f, 180.0f), engine::Random::Range(-180.0f, 180.0f),
                                    engine::Random::Range(-180.0f, 180.0f)};
        engine::SceneObject* copy = world().Spawn(*original, origin + offset, engine::Quaternion::Euler(euler));
        Coin* coin = copy ? copy->GetComponent<Coin>() : nullptr;
        if (!coin) continue;
        // Must come before Collect: otherwise the 30 coins could add their own value on top of
        // `coinAmt`.
        coin->addValue = false;
        coin->Collect(true);
    }
}
