// The face of one shop entry: its picture, name and price, red while the player cannot afford it, and the
// overlay once a unique entry is owned.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine
class ShopItem;
class TextLabel;

class ShopButton : public engine::Component {
public:
    engine::Handle<engine::Image> iconImage;
    engine::Handle<TextLabel> itemNameText;
    engine::Handle<engine::Image> currencyImage;
    engine::Handle<TextLabel> costText;
    engine::Handle<engine::SceneObject> purchasedOverlay;
    std::shared_ptr<const engine::Sprite> gemSprite;
    std::shared_ptr<const engine::Sprite> coinSprite;
    std::shared_ptr<const engine::Sprite> rvSprite;
    engine::Handle<ShopItem> shopItem;

    static constexpr const char* VideoPlacement = "shop_mfzs";

    void Setup();
    // A video-priced entry plays its video first and counts it only once watched; a tap while one plays, or on an
    // owned unique entry, does nothing.
    void Buy();
    bool IsWaitingForVideo() const { return waitingForVideo_; }
    void PurchaseResult(const std::string& result);
    void RVResult(bool) {}
    // False only for a gem-priced entry dearer than the player's gems.
    bool HasEnoughToBuy() const;
    // "1,500": whole numbers with thousands separators.
    static std::string Grouped(int value);
    // "$1.99" from hundredths.
    static std::string Dollars(int hundredths);

    // An authored button shows its entry from the first frame.
    void OnStart() override { Setup(); }
    void OnUpdate() override;

private:
    void BuyNow();
    void ShowCost();
    bool waitingForVideo_ = false;
    void SetPressable(bool on);
};
