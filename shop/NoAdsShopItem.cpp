// Setting the no-ads flag on purchase and taking down what it switches off.
#include "shop/NoAdsShopItem.h"

#include "channel/OvelCanvas.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "platform/Services.h"
#include "shop/NoAdsManager.h"
#include "shop/RemoveAdsDisabler.h"
#include "shop/ShopManager.h"

void NoAdsShopItem::BuySuccessful() {
    NoAdsManager::RemoveAds();
    // The banners already up go now; the ad service and the kit (premium) refuse new ones from here on.
    OvelCanvas::HideBanner();
    platform::PublisherKit& kit = *platform::Services::Instance().kit;
    if (!kit.IsPremium()) kit.SetPremium(true);
    ShopItem::BuySuccessful();
    for (RemoveAdsDisabler* offer : world().FindAll<RemoveAdsDisabler>(false)) offer->sceneObject().SetActive(false);
    if (ShopManager* shop = ShopManager::Instance.Get()) shop->Refresh();
}
