// Buying a shop entry with gems, videos or money, and remembering it under the entry's name.
#include "shop/ShopItem.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "flow/PlayerProfile.h"
#include "platform/Services.h"

// Sells one shop entry and keeps its state in Prefs under the scene object's name, so renaming the
// object loses its purchase and two objects sharing a name share one state. Buy stores both
// callbacks first and then branches on the currency. Gem and money purchases end in BuySuccessful
// or BuyFailed, which answer through Report, while an unfinished video count answers through
// rvCallback instead.
int ShopItem::GetCostLeft() const { return engine::Prefs::GetInt(CostLeftKey(sceneObject().name()), cost); }

bool ShopItem::HasBought() const { return engine::Prefs::GetInt(BoughtKey(sceneObject().name()), 0) == 1; }

void ShopItem::Report(const std::string& result) {
    if (purchaseCallback) purchaseCallback(result);
}

void ShopItem::Buy(std::function<void(const std::string&)> onPurchase, std::function<void(bool)> onProgress) {
    purchaseCallback = std::move(onPurchase);
    rvCallback = std::move(onProgress);
    if (unique && HasBought()) {
        engine::Log::Info("ShopItem '" + sceneObject().name() + "' is already owned; not sold twice");
        return;
    }
    switch (currencyType) {
        case CurrencyType::Gem: BuyWithGems(); break;
        case CurrencyType::RV: BuyWithRV(); break;
        case CurrencyType::Money: BuySuccessful(); break;
        case CurrencyType::Coin: break;
    }
}

void ShopItem::BuyWithGems() {
    if (cost < 0) {
        // Spending a negative price would hand gems out.
        engine::Log::Error("ShopItem '" + sceneObject().name() + "' costs " + std::to_string(cost) + " gems; not sold");
        BuyFailed();
        return;
    }
    PlayerProfile* profile = PlayerProfile::Instance();
    // The short-circuit order matters: UseGems runs last, so a missing profile or a low balance
    // fails before anything is spent.
    if (!profile || profile->gems() < cost || !profile->UseGems(cost)) {
        BuyFailed();
        return;
    }
    BuySuccessful();
    platform::ResourceEventData sink;
    sink.flow = platform::ResourceFlow::Sink;
    sink.currency = "Gems";
    sink.amount = cost;
    sink.itemType = "Skin";
    sink.itemId = itemName;
    platform::Services::Instance().kit->ResourceEvent(sink);
}

void ShopItem::BuyWithRV() {
    const int left = GetCostLeft();
    // With cost 3 and nothing stored, the first call reads 3 and stores 2, the second reads 2 and
    // stores 1, and the third reads 1 and completes the purchase.
    engine::Prefs::SetInt(CostLeftKey(sceneObject().name()), left - 1);
    if (left <= 1) {
        BuySuccessful();
        return;
    }
    if (rvCallback) rvCallback(true);
}

void ShopItem::BuySuccessful() {
    const std::string name = sceneObject().name();
    // Both values are written before Report, so a callback that asks HasBought or GetCostLeft sees
    // the finished purchase. Putting the full price back restarts the video count for an entry
    // that can be bought again.
    engine::Prefs::SetInt(BoughtKey(name), 1);
    engine::Prefs::SetInt(CostLeftKey(name), cost);
    Report(Success);
    platform::Services::Instance().kit->CustomEvent({"BuySkin:" + itemName, {}, false});
}

void ShopItem::BuyFailed() { Report(InsufficientFunds); }
