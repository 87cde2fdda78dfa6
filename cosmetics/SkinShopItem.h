// A skin for sale: a shop entry (gems, videos or money, as authored) whose success unlocks skin skinIdx.
#pragma once

#include "shop/ShopItem.h"

namespace engine {
class SceneObject;
}

class SkinShopItem : public ShopItem {
public:
    int skinIdx = 0;

    // The body the preview shows: the template of skin skinIdx.
    engine::SceneObject* GetGOToRend();
    // An owned skin (bought, or a daily prize) or a missing one is not sold: nothing is spent and nothing reported.
    void Buy(std::function<void(const std::string&)> onPurchase, std::function<void(bool)> onProgress) override;
    void BuySuccessful() override;
    // Owned is the skin's unlock flag, whoever unlocked it.
    bool HasBought() const override;
};
