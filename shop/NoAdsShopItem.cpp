// Setting the no-ads flag on purchase and taking down what it switches off.
#include "shop/NoAdsShopItem.h"

#include "channel/OvelCanvas.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "shop/NoAdsManager.h"
#include "shop/RemoveAdsDisabler.h"
#include "shop/ShopManager.h"

void NoAdsShopItem::BuySuccessful() {
    NoAdsManager::RemoveAds();
    // The banner already up goes now; the ad service refuses new ones from here on.
    OvelCanvas::HideBanner();
    ShopItem::BuySuccessful();
    for (RemoveAdsDisabler* offer : world().FindAll<RemoveAdsDisabler>(false)) offer->sceneObject().SetActive(false);
    if (ShopManager* shop = ShopManager::Instance.Get()) shop->Refresh();
}
