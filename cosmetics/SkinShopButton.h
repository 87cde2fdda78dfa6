// The face of a skin for sale: a shop button (picture, name, price in red while unaffordable) that refreshes the
// skin browser after a purchase. On a browser card it also shows the skin's state: the lock and price while locked,
// the "in use" badge on the worn skin, and the slot where a live preview of the body will be drawn.
#pragma once

#include "engine/core/SceneObject.h"
#include "shop/ShopButton.h"

namespace engine {
class RawImage;
}

class SkinShopButton : public ShopButton {
public:
    // Left empty (hidden) until the interface pictures 3D previews; the flat icon stands in meanwhile.
    engine::Handle<engine::RawImage> previewImage;
    engine::Handle<engine::SceneObject> lockedBadge;
    engine::Handle<engine::SceneObject> priceGroup;
    engine::Handle<engine::SceneObject> wornBadge;

    // Bound to the price: buys through the entry, then lets the open browser take the new skin in.
    void Buy();
    void SetupShop3dRend();
    // Shows skin `skinIdx` on this card from now on, with or without an entry selling it.
    void ShowSkin(int skinIdx, const std::string& fallbackName);
    int shownSkin() const { return shownSkin_; }

    void OnStart() override;
    void OnUpdate() override;

private:
    void ShowState();
    int shownSkin_ = -1;
};
