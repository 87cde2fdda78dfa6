// The no-ads offer as a shop entry: once bought no interstitial or banner shows again; rewarded videos stay.
#pragma once

#include "shop/ShopItem.h"

class NoAdsShopItem : public ShopItem {
public:
    void BuySuccessful() override;
};
