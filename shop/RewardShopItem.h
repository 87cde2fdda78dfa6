// A shop entry that grants something when bought: coins, gems, a timed boost, a skin or the infinite stack.
#pragma once

#include "platform/DailyRewards.h"
#include "shop/ShopItem.h"

class RewardShopItem : public ShopItem {
public:
    static constexpr const char* Unavailable = "unavailable";

    // The same kinds and units as a daily prize: durations are `reward` minutes, a skin is its number.
    platform::PrizeType rewardType = platform::PrizeType::Coins;
    int reward = 0;

    // Nothing is charged for what this scene cannot grant (coins with no coin wallet, a boost with no cook):
    // "unavailable" is reported instead.
    void Buy(std::function<void(const std::string&)> onPurchase, std::function<void(bool)> onProgress) override;
    void BuySuccessful() override;
    bool CanGrant() const;
};
