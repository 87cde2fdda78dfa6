// Field and button-method registration of the offers, the reward tip, the gem shop and the no-ads pieces.
#include "shop/ShopTypes.h"

#include "economy/CoinGroup.h"
#include "engine/content/FieldList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "engine/view/AssetCodec.h"
#include "shop/CoinInheritCanvas.h"
#include "shop/CustomAdManager.h"
#include "shop/NoAdsSideButton.h"
#include "shop/RVCoinsUIManager.h"
#include "shop/RVOfflineCoinsCanvas.h"
#include "shop/RemoveAdsDisabler.h"
#include "shop/RewardTips.h"
#include "shop/OpenShopButton.h"
#include "shop/ShopButton.h"
#include "shop/ShopItem.h"
#include "shop/ShopManager.h"
#include "shop/ShopUI.h"
#include "boosters/InfiniteStackBooster.h"
#include "engine/ui/Button.h"
#include "shop/DailyRVNotif.h"
#include "shop/DailyRVShopButton.h"
#include "shop/DailyRewardsABManager.h"
#include "shop/IntegrationDailyRewards.h"
#include "shop/NoAdsShopItem.h"
#include "shop/RVShopButton.h"
#include "shop/RVShopScriptable.h"
#include "shop/RewardShopItem.h"
#include "shop/RotatingShop.h"
#include "ui/TextLabel.h"

namespace {

using engine::FieldList;
using SpriteCodec = engine::AssetPtrCodec<const engine::Sprite>;

// Makes the shop's components, their authored fields and their button methods known to the engine
// under string names. RegisterShopTypes is the one way in and runs a helper for each group of
// screens. Each helper hands RegisterComponent a function that lists the fields, and registers
// methods through UiMethods in separate calls. Run-time state such as counters, callbacks and
// spawned copies is not listed and starts from the defaults in the headers. The strings are
// independent of the C++ names, so renaming a member does not rename its field.
void RegisterOfflineCoins() {
    engine::RegisterComponent<RVOfflineCoinsCanvas>("RVOfflineCoinsCanvas", [](FieldList<RVOfflineCoinsCanvas>& f) {
        f.Add("popup", &RVOfflineCoinsCanvas::popup);
        f.Add("titleText", &RVOfflineCoinsCanvas::titleText);
        f.Add("descriptionText", &RVOfflineCoinsCanvas::descriptionText);
        f.Add("rvButton", &RVOfflineCoinsCanvas::rvButton);
        f.Add("coinCountText", &RVOfflineCoinsCanvas::coinCountText);
        f.Add("multipliedCoinCountText", &RVOfflineCoinsCanvas::multipliedCoinCountText);
    });
    // Listing a component's fields does not expose its methods: each one a button calls by name
    // needs its own line, with the class name given again.
    engine::UiMethods::Register<RVOfflineCoinsCanvas>("RVOfflineCoinsCanvas", "Close", &RVOfflineCoinsCanvas::Close);
    engine::UiMethods::Register<RVOfflineCoinsCanvas>("RVOfflineCoinsCanvas", "CloseRV", &RVOfflineCoinsCanvas::CloseRV);
    engine::UiMethods::Register<RVOfflineCoinsCanvas>("RVOfflineCoinsCanvas", "ShowRV", &RVOfflineCoinsCanvas::ShowRV);
}

void RegisterVipCoins() {
    engine::RegisterComponent<RVCoinsUIManager>("RVCoinsUIManager", [](FieldList<RVCoinsUIManager>& f) {
        f.Add("popup", &RVCoinsUIManager::popup);
        f.Add("titleText", &RVCoinsUIManager::titleText);
        f.Add("descriptionText", &RVCoinsUIManager::descriptionText);
        f.Add("rvButton", &RVCoinsUIManager::rvButton);
        f.Add("coinCountText", &RVCoinsUIManager::coinCountText);
        f.Add("multipliedCoinCountText", &RVCoinsUIManager::multipliedCoinCountText);
        f.Add("coinCardPrefab", &RVCoinsUIManager::coinCardPrefab);
        f.Add("coinPrefab", &RVCoinsUIManager::coinPrefab);
    });
    // Shared by the method registrations below. The component registration above has its own
    // literal, so a change of name has to be made in both places.
    const char* name = "RVCoinsUIManager";
    engine::UiMethods::Register<RVCoinsUIManager>(name, "Close", &RVCoinsUIManager::Close);
    engine::UiMethods::Register<RVCoinsUIManager>(name, "CloseRV", &RVCoinsUIManager::CloseRV);
    engine::UiMethods::Register<RVCoinsUIManager>(name, "ShowRV", &RVCoinsUIManager::ShowRV);
    // BuyFree and BuyWithGems have no counterpart in the offline-coins registration; the three
    // methods before them match it by name.
    engine::UiMethods::Register<RVCoinsUIManager>(name, "BuyFree", &RVCoinsUIManager::BuyFree);
    engine::UiMethods::Register<RVCoinsUIManager>(name, "BuyWithGems", &RVCoinsUIManager::BuyWithGems);
}

void RegisterCoinInherit() {
    engine::RegisterComponent<CoinInheritCanvas>("CoinInheritCanvas", [](FieldList<CoinInheritCanvas>& f) {
        f.Add("popup", &CoinInheritCanvas::popup);
        f.Add("coinReward", &CoinInheritCanvas::coinReward);
        f.Add("rvButton", &CoinInheritCanvas::rvButton);
        // A plain setting of the canvas; the other three entries have the same names as fields of
        // the coin canvases or name its reward.
        f.Add("allotStartCoins", &CoinInheritCanvas::allotStartCoins);
    });
    const char* name = "CoinInheritCanvas";
    engine::UiMethods::Register<CoinInheritCanvas>(name, "Close", &CoinInheritCanvas::Close);
    engine::UiMethods::Register<CoinInheritCanvas>(name, "CloseRV", &CoinInheritCanvas::CloseRV);
    engine::UiMethods::Register<CoinInheritCanvas>(name, "ShowRV", &CoinInheritCanvas::ShowRV);
}

// The show and animation counters and the last* fields of RewardTips are left out on purpose of
// data: Show and the icon flights are what they record, not something to author.
void RegisterRewardTips() {
    engine::RegisterComponent<RewardTips>("RewardTips", [](FieldList<RewardTips>& f) {
        f.Add("objNormal", &RewardTips::objNormal);
        f.Add("objBonus", &RewardTips::objBonus);
        f.Add("popup", &RewardTips::popup);
        f.Add("txtDes", &RewardTips::txtDes);
        // The order of the authored list matters: index 0 is the normal amount and index 1 the
        // bonus.
        f.Add("txtNums", &RewardTips::txtNums);
        f.Add("imgType", &RewardTips::imgType);
        // Sprites are held as shared pointers to assets and are passed with the sprite codec; the
        // handle, number and text fields are listed without one.
        f.Add("spGem", &RewardTips::spGem, SpriteCodec{});
        f.Add("spGold", &RewardTips::spGold, SpriteCodec{});
        f.Add("btnClose", &RewardTips::btnClose);
        // A list of records, whose own fields are named by AdTypeExtraRewardData::Fields; a new
        // member of the record is registered there, not here.
        f.Add("adTypeDatas", &RewardTips::adTypeDatas);
        f.Add("animOriginal", &RewardTips::animOriginal);
        f.Add("animCoinTarget", &RewardTips::animCoinTarget);
        f.Add("animGemTarget", &RewardTips::animGemTarget);
    });
    // Hide has a single form, so its address is enough. Show is overloaded, and registering it
    // would need a cast to pick one of the two.
    engine::UiMethods::Register<RewardTips>("RewardTips", "Hide", &RewardTips::Hide);
}

void RegisterShop() {
    engine::RegisterComponent<ShopManager>("ShopManager", [](FieldList<ShopManager>& f) {
        // listObjBottom is not a field here because panels enter and leave it at run time through
        // AddObjBottom and RemoveObjBottom.
        f.Add("popup", &ShopManager::popup);
        f.Add("GemIcon", &ShopManager::GemIcon, SpriteCodec{});
        f.Add("CoinIcon", &ShopManager::CoinIcon, SpriteCodec{});
    });
    // ShowUI takes a bool, so a button bound to it has to supply isClick: true opens the shop at
    // once, false makes opening depend on a ready video. HideUI takes nothing.
    engine::UiMethods::Register<ShopManager>("ShopManager", "ShowUI", &ShopManager::ShowUI);
    engine::UiMethods::Register<ShopManager>("ShopManager", "HideUI", &ShopManager::HideUI);
    engine::RegisterComponent<ShopUI>("ShopUI", [](FieldList<ShopUI>& f) { f.Add("noAdsGroup", &ShopUI::noAdsGroup); });
    // The two callbacks of ShopItem are absent because they are handed over with each purchase.
    engine::RegisterComponent<ShopItem>("ShopItem", [](FieldList<ShopItem>& f) {
        using Currency = ShopItem::CurrencyType;
        f.Add("cost", &ShopItem::cost);
        // Pairs each name with its enum value. A new currency has to be added here and in the same
        // table inside itemFields, or the derived entries will not know it.
        f.AddEnum("currencyType", &ShopItem::currencyType,
                  {{"Coin", Currency::Coin}, {"Gem", Currency::Gem}, {"RV", Currency::RV}, {"Money", Currency::Money}});
        f.Add("icon", &ShopItem::icon, SpriteCodec{});
        f.Add("itemName", &ShopItem::itemName);
        f.Add("itemDescription", &ShopItem::itemDescription);
        f.Add("unique", &ShopItem::unique);
    });
    // Lists the fields that derived entries inherit from ShopItem, so each derived registration
    // does not repeat them. It must be kept in step with the ShopItem list above, which is written
    // out separately. `tag` serves to deduce the class T; its value is never used.
    auto itemFields = [](auto& f, auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        using Currency = ShopItem::CurrencyType;
        f.Add("cost", &T::cost);
        f.AddEnum("currencyType", &T::currencyType,
                  {{"Coin", Currency::Coin}, {"Gem", Currency::Gem}, {"RV", Currency::RV}, {"Money", Currency::Money}});
        f.Add("icon", &T::icon, SpriteCodec{});
        f.Add("itemName", &T::itemName);
        f.Add("itemDescription", &T::itemDescription);
        f.Add("unique", &T::unique);
    };
    // itemFields is a local, so it is captured by value: the copy stays valid if the engine keeps
    // this function after RegisterShop returns.
    engine::RegisterComponent<RewardShopItem>("RewardShopItem", [itemFields](FieldList<RewardShopItem>& f) {
        // The null pointer carries just the type; nothing is read through it.
        itemFields(f, static_cast<RewardShopItem*>(nullptr));
        using P = platform::PrizeType;
        // These are the same kinds that RewardShopItem::CanGrant handles. A new kind needs a name
        // here and a case there; without the case the entry loads but is refused as unavailable.
        f.AddEnum("rewardType", &RewardShopItem::rewardType,
                  {{"Coins", P::Coins}, {"Gems", P::Gems}, {"BoosterX2", P::BoosterX2},
                   {"RollerBlades", P::RollerBlades}, {"Magnet", P::Magnet}, {"Skin", P::Skin},
                   {"Infinite", P::Infinite}});
        f.Add("reward", &RewardShopItem::reward);
    });
    engine::RegisterComponent<NoAdsShopItem>("NoAdsShopItem", [itemFields](FieldList<NoAdsShopItem>& f) {
        // No fields beyond the inherited ones are listed for the no-ads entry.
        itemFields(f, static_cast<NoAdsShopItem*>(nullptr));
    });
    engine::RegisterComponent<ShopButton>("ShopButton", [](FieldList<ShopButton>& f) {
        f.Add("iconImage", &ShopButton::iconImage);
        f.Add("itemNameText", &ShopButton::itemNameText);
        f.Add("currencyImage", &ShopButton::currencyImage);
        f.Add("costText", &ShopButton::costText);
        f.Add("purchasedOverlay", &ShopButton::purchasedOverlay);
        f.Add("gemSprite", &ShopButton::gemSprite, SpriteCodec{});
        f.Add("coinSprite", &ShopButton::coinSprite, SpriteCodec{});
        f.Add("rvSprite", &ShopButton::rvSprite, SpriteCodec{});
        // Set by data for an authored button; for a copy on the rotating shelf, Spawn assigns the
        // entry in code and calls Setup again.
        f.Add("shopItem", &ShopButton::shopItem);
    });
    // Buy is the tap itself. Setup is registered too, so an event can redraw the button.
    engine::UiMethods::Register<ShopButton>("ShopButton", "Buy", &ShopButton::Buy);
    engine::UiMethods::Register<ShopButton>("ShopButton", "Setup", &ShopButton::Setup);
    // Registered without a field function, so it has a name and a method but no authored settings.
    engine::RegisterComponent<OpenShopButton>("OpenShopButton");
    engine::UiMethods::Register<OpenShopButton>("OpenShopButton", "Show", &OpenShopButton::Show);
}

void RegisterOffers() {
    engine::RegisterComponent<RotatingShop>("RotatingShop", [](FieldList<RotatingShop>& f) {
        // Each group is a record described by RotatingShopGroup::Fields. The order of the groups
        // is the order in which the shelf shows them.
        f.Add("rotatingShopGroups", &RotatingShop::rotatingShopGroups);
        // Passed on as authored: a period of 0 or less and an unreadable start date are replaced
        // when RotatingShop uses them, not while the fields are read.
        f.Add("rotateHours", &RotatingShop::rotateHours);
        f.Add("startDatetime", &RotatingShop::startDatetime);
        f.Add("timerText", &RotatingShop::timerText);
        // The spawned copies, group index and next change time are not listed because Spawn works
        // them out from the clock.
        f.Add("buttonPrefab", &RotatingShop::buttonPrefab);
    });
    engine::RegisterComponent<RVShopButton>("RVShopButton", [](FieldList<RVShopButton>& f) {
        f.Add("button", &RVShopButton::button);
        f.Add("txtTitle", &RVShopButton::txtTitle);
        f.Add("txtWatchVideoTimes", &RVShopButton::txtWatchVideoTimes);
        f.Add("requiredVideoTimes", &RVShopButton::requiredVideoTimes);
        f.Add("reward", &RVShopButton::reward);
    });
    engine::RegisterComponent<RVShopScriptable>("RVShopScriptable", [](FieldList<RVShopScriptable>& f) {
        // Components that leave PrefID at its default share one last use, so separate offers need
        // separate values. The last use itself is not a field; it is kept in the store.
        f.Add("PrefID", &RVShopScriptable::PrefID);
        f.Add("GemsAmount", &RVShopScriptable::GemsAmount);
        f.Add("DelayHours", &RVShopScriptable::DelayHours);
    });
    engine::RegisterComponent<DailyRVShopButton>("DailyRVShopButton", [](FieldList<DailyRVShopButton>& f) {
        f.Add("Data", &DailyRVShopButton::Data);
        f.Add("Button", &DailyRVShopButton::Button);
        f.Add("TimerDock", &DailyRVShopButton::TimerDock);
        f.Add("LockedDock", &DailyRVShopButton::LockedDock);
        f.Add("RVDock", &DailyRVShopButton::RVDock);
        // The strings repeat the members' spelling letter for letter, capitals included; a change
        // on one side does not carry over to the other.
        f.Add("AmountTExt", &DailyRVShopButton::AmountTExt);
        f.Add("TimerTExt", &DailyRVShopButton::TimerTExt);
    });
    engine::RegisterComponent<DailyRVNotif>("DailyRVNotif", [](FieldList<DailyRVNotif>& f) {
        f.Add("Data", &DailyRVNotif::Data);
        f.Add("Notif", &DailyRVNotif::Notif);
    });
    engine::RegisterComponent<IntegrationDailyRewards>("IntegrationDailyRewards",
                                                       [](FieldList<IntegrationDailyRewards>& f) {
        f.Add("GemIcon", &IntegrationDailyRewards::GemIcon, SpriteCodec{});
        f.Add("CoinIcon", &IntegrationDailyRewards::CoinIcon, SpriteCodec{});
        f.Add("Origin", &IntegrationDailyRewards::Origin);
        f.Add("CoinsDestination", &IntegrationDailyRewards::CoinsDestination);
        f.Add("GemsDestination", &IntegrationDailyRewards::GemsDestination);
        // Also a reference, like the origin and destinations; the sprites above are the fields
        // here that need the codec.
        f.Add("infiniteBooster", &IntegrationDailyRewards::infiniteBooster);
    });
    engine::RegisterComponent<DailyRewardsABManager>("DailyRewardsABManager", [](FieldList<DailyRewardsABManager>& f) {
        f.Add("Testing", &DailyRewardsABManager::Testing);
        f.Add("dailyRewards", &DailyRewardsABManager::dailyRewards);
        f.Add("debugUI", &DailyRewardsABManager::debugUI);
    });
}

void RegisterNoAds() {
    engine::RegisterComponent<CustomAdManager>("CustomAdManager", [](FieldList<CustomAdManager>& f) {
        f.Add("timeBeforeFirstAd", &CustomAdManager::timeBeforeFirstAd);
    });
    // Has nothing to set: it looks up the no-ads state when it starts and acts on its own object.
    engine::RegisterComponent<RemoveAdsDisabler>("RemoveAdsDisabler");
    engine::RegisterComponent<NoAdsSideButton>("NoAdsSideButton");
    engine::UiMethods::Register<NoAdsSideButton>("NoAdsSideButton", "OpenShop", &NoAdsSideButton::OpenShop);
}

}  // namespace

// The helpers are local to this source, so a new one has no effect until it is called from here.
void RegisterShopTypes() {
    RegisterOfflineCoins();
    RegisterVipCoins();
    RegisterCoinInherit();
    RegisterRewardTips();
    RegisterShop();
    RegisterOffers();
    RegisterNoAds();
}
