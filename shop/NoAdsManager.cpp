// Reading and setting the no-ads flag in the preference store.
#include "shop/NoAdsManager.h"

#include "engine/prefs/Prefs.h"

bool NoAdsManager::HasBoughtNoAds() { return engine::Prefs::GetInt(Key, 0) == 1; }

void NoAdsManager::RemoveAds() { engine::Prefs::SetInt(Key, 1); }
