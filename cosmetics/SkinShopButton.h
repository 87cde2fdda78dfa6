// The face of a skin for sale: a shop button (picture, name, price in red while unaffordable) that refreshes the
// skin browser after a purchase. On a browser card it also shows the skin's state: the lock and price while locked,
// the "in use" badge on the worn skin. The body itself is seen on the browser's ring, over the card.
#pragma once

#include "engine/core/SceneObject.h"
#include "shop/ShopButton.h"

class SkinShopButton : public ShopButton {
public:
    engine::Handle<engine::SceneObject> lockedBadge;
    engine::Handle<engine::SceneObject> priceGroup;
    engine::Handle<engine::SceneObject> wornBadge;

    // Bound to the price: buys through the entry, then lets the open browser take the new skin in.
    void Buy();
    // Shows skin `skinIdx` on this card from now on, with or without an entry selling it.
    void ShowSkin(int skinIdx, const std::string& fallbackName);
    int shownSkin() const { return shownSkin_; }

    void OnStart() override;
    void OnUpdate() override;

private:
    void ShowState();
    int shownSkin_ = -1;
};
