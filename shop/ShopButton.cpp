// Showing a shop entry on its button and reacting to the result of buying it.
#include "shop/ShopButton.h"

#include <cstdlib>

#include "channel/OvelCanvas.h"
#include "channel/SDKManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/PlayerProfile.h"
#include "shop/ShopItem.h"
#include "shop/ShopManager.h"
#include "ui/TextLabel.h"

// Draws a shop entry on its button and carries a tap through to the entry's purchase. Setup fills
// in the picture, name, price and owned state; OnUpdate keeps the price colour in step with the
// player's gems. Buy goes straight to BuyNow for other currencies, but for a video-priced entry it
// waits for the video's success callback first. The entry answers through PurchaseResult, which
// marks a unique entry as owned or sends the player to the gem shop.
std::string ShopButton::Grouped(int value) {
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

std::string ShopButton::Dollars(int hundredths) {
    // Widened before taking the absolute value, since the lowest int has no positive counterpart
    // in int. The sign is written separately below, so -5 gives "-$0.05".
    const long long v = std::llabs(static_cast<long long>(hundredths));
    const long long cents = v % 100;
    return std::string(hundredths < 0 ? "-" : "") + "$" + std::to_string(v / 100) + "." + (cents < 10 ? "0" : "") +
           std::to_string(cents);
}

void ShopButton::SetPressable(bool on) {
    if (auto* button = GetComponent<engine::Button>()) button->interactable = on;
}

void ShopButton::ShowCost() {
    const ShopItem* item = shopItem.Get();
    TextLabel* label = costText.Get();
    if (!item || !label) return;
    using Currency = ShopItem::CurrencyType;
    // A video price shows progress: cost 3 with 2 videos left reads "1/3".
    if (item->currencyType == Currency::RV)
        label->SetText(std::to_string(item->cost - item->GetCostLeft()) + "/" + std::to_string(item->cost));
    else if (item->currencyType == Currency::Money)
        label->SetText(Dollars(item->cost));
    else
        label->SetText(Grouped(item->cost));
}

// Can be called again for a new entry or a changed state, but it never makes a disabled button
// pressable again.
void ShopButton::Setup() {
    ShopItem* item = shopItem.Get();
    if (!item) return;
    // The flat icon; the button's Shop3dRend, set up after this, swaps in a live 3D preview where there is one.
    if (engine::Image* img = iconImage.Get()) {
        img->sprite = item->icon;
        img->sceneObject().SetActive(true);
    }
    if (TextLabel* name = itemNameText.Get()) name->SetText(item->itemName);
    using Currency = ShopItem::CurrencyType;
    if (engine::Image* currency = currencyImage.Get()) {
        // Money falls through to the video sprite here, which does not show because the icon is
        // switched off for Money just below.
        currency->sprite = item->currencyType == Currency::Gem    ? gemSprite
                           : item->currencyType == Currency::Coin ? coinSprite
                                                                  : rvSprite;
        currency->sceneObject().SetActive(item->currencyType != Currency::Money);
    }
    ShowCost();
    // A repeatable entry is not marked as owned, whatever its bought state.
    const bool owned = item->unique && item->HasBought();
    if (engine::SceneObject* overlay = purchasedOverlay.Get()) overlay->SetActive(owned);
    if (owned) SetPressable(false);
}

void ShopButton::Buy() {
    ShopItem* item = shopItem.Get();
    if (!item || waitingForVideo_) return;
    if (item->unique && item->HasBought()) return;
    if (item->currencyType != ShopItem::CurrencyType::RV) {
        BuyNow();
        return;
    }
    // Set before the video is requested: if a callback ran at once, setting it afterwards would
    // leave the button waiting for good.
    waitingForVideo_ = true;
    // The callbacks hold a handle, not `this`, because the button can be destroyed while the video
    // plays, for example when the rotating shelf replaces its copies.
    engine::Handle<ShopButton> self(this);
    SDKManager::ShowVideo(
        VideoPlacement, [self] {
            if (ShopButton* b = self.Get()) {
                // Released before the purchase, so the next tap can start the next video of a
                // count-down.
                b->waitingForVideo_ = false;
                b->BuyNow();
            }
        },
        [self] {
            if (ShopButton* b = self.Get()) b->waitingForVideo_ = false;
        },
        nullptr);
}

// For a video-priced entry this runs once per watched video, and each call counts one; the other
// currencies pay here directly and pass an empty progress callback.
void ShopButton::BuyNow() {
    ShopItem* item = shopItem.Get();
    if (!item) return;
    engine::Handle<ShopButton> self(this);
    auto onPurchase = [self](const std::string& result) {
        if (ShopButton* b = self.Get()) b->PurchaseResult(result);
    };
    std::function<void(bool)> onProgress;
    if (item->currencyType == ShopItem::CurrencyType::RV) onProgress = [self](bool watched) {
            if (ShopButton* b = self.Get()) b->RVResult(watched);
        };
    item->Buy(onPurchase, onProgress);
    // A video count-down moves on every watched video, bought or not.
    if (item->currencyType == ShopItem::CurrencyType::RV) ShowCost();
}

// Success of a repeatable entry takes the last branch together with the other results, so its
// overlay is hidden and the button stays pressable. Insufficient funds leaves the overlay as it
// is.
void ShopButton::PurchaseResult(const std::string& result) {
    engine::Log::Info("ShopButton '" + sceneObject().name() + "': " + result);
    const ShopItem* item = shopItem.Get();
    engine::SceneObject* overlay = purchasedOverlay.Get();
    if (result == ShopItem::Success && item && item->unique) {
        if (overlay) overlay->SetActive(true);
        SetPressable(false);
        if (item->currencyType == ShopItem::CurrencyType::RV) ShowCost();
    } else if (result == ShopItem::InsufficientFunds) {
        ShopManager::NotEnoughGems();
    } else if (overlay) {
        overlay->SetActive(false);
    }
}

// Drives the price colour and does not gate Buy; a shortage is handled when the entry reports
// insufficient funds. Without a player profile a gem price counts as too high.
bool ShopButton::HasEnoughToBuy() const {
    const ShopItem* item = shopItem.Get();
    if (!item || item->currencyType != ShopItem::CurrencyType::Gem) return true;
    const PlayerProfile* profile = PlayerProfile::Instance();
    return profile && profile->gems() >= item->cost;
}

void ShopButton::OnUpdate() {
    TextLabel* label = costText.Get();
    if (!label) return;
    if (auto* text = label->GetComponent<engine::Text>())
        text->color = HasEnoughToBuy() ? engine::Color::white() : engine::Color::red();
}
