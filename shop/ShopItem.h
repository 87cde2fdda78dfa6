// A generic entry of a shop: its price in one currency, and its bought state and video count-down kept under its
// object's name.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
struct Sprite;
}

class ShopItem : public engine::Component {
public:
    enum class CurrencyType { Coin = 0, Gem = 1, RV = 2, Money = 3 };
    static constexpr const char* Success = "success";
    static constexpr const char* InsufficientFunds = "insufficient-funds";

    // Coins, gems, videos to watch, or money in hundredths.
    int cost = 0;
    CurrencyType currencyType = CurrencyType::Gem;
    std::shared_ptr<const engine::Sprite> icon;
    std::string itemName;
    std::string itemDescription;
    bool unique = false;
    std::function<void(const std::string&)> purchaseCallback;
    std::function<void(bool)> rvCallback;

    static std::string BoughtKey(const std::string& name) { return "bought-shop-item-" + name; }
    static std::string CostLeftKey(const std::string& name) { return "cost-left-" + name; }

    int GetCostLeft() const;
    // Entries whose ownership lives elsewhere (a skin's unlock flag) answer from there.
    virtual bool HasBought() const;
    // A video-priced item is bought after its video was watched: each call counts one video. A unique item already
    // bought is not sold again.
    virtual void Buy(std::function<void(const std::string&)> onPurchase, std::function<void(bool)> onProgress);
    void BuyWithGems();
    void BuyWithRV();
    virtual void BuySuccessful();
    void BuyFailed();

protected:
    void Report(const std::string& result);
};
