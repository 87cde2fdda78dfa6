// Granting a bought shop entry through the same effects as the daily prizes.
#include "shop/RewardShopItem.h"

#include "boosters/InfiniteStackBooster.h"
#include "cosmetics/SkinManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "flow/CoinCount.h"
#include "player/MainPlayer.h"
#include "shop/IntegrationDailyRewards.h"

// Refuses a purchase whose reward has nowhere to go, and otherwise leaves the sale to the shared
// shop code. Buy asks CanGrant first and, on a refusal, reports Unavailable without entering
// ShopItem::Buy. BuySuccessful hands out the reward and then runs the base class's own success
// step. A reward type outside the listed cases counts as not grantable.
bool RewardShopItem::CanGrant() const {
    using platform::PrizeType;
    switch (rewardType) {
        case PrizeType::Coins: return static_cast<bool>(CoinCount::Instance);
        case PrizeType::Gems: return true;
        case PrizeType::BoosterX2:
        case PrizeType::RollerBlades:
        case PrizeType::Magnet: return static_cast<bool>(MainPlayer::Instance);
        case PrizeType::Skin: return static_cast<bool>(SkinManager::Instance);
        case PrizeType::Infinite: return world().FindFirst<InfiniteStackBooster>(true) != nullptr;
    }
    return false;
}

void RewardShopItem::Buy(std::function<void(const std::string&)> onPurchase, std::function<void(bool)> onProgress) {
    if (!CanGrant()) {
        // Report takes just the result text, so both callbacks must be in their fields before it
        // runs; ShopItem::Buy, which is otherwise given them, is skipped here.
        purchaseCallback = std::move(onPurchase);
        rvCallback = std::move(onProgress);
        engine::Log::Info("RewardShopItem '" + sceneObject().name() + "': " + platform::ToString(rewardType) +
                          " cannot be granted here; not sold");
        Report(Unavailable);
        return;
    }
    ShopItem::Buy(std::move(onPurchase), std::move(onProgress));
}

void RewardShopItem::BuySuccessful() {
    IntegrationDailyRewards::Grant(rewardType, reward, world().FindFirst<InfiniteStackBooster>(true));
    ShopItem::BuySuccessful();
}
