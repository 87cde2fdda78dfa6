// The stored no-ads flag: once bought it is never cleared.
#pragma once

class NoAdsManager {
public:
    static constexpr const char* Key = "boughtNoAds";

    static bool HasBoughtNoAds();
    static void RemoveAds();
};
