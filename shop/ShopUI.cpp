// The gem shop's contents follow the no-ads flag.
#include "shop/ShopUI.h"

#include "shop/NoAdsManager.h"

void ShopUI::Refresh() {
    if (engine::SceneObject* group = noAdsGroup.Get()) group->SetActive(!NoAdsManager::HasBoughtNoAds());
}
