// The fixed price tables: unlock prices of station pads and the upgrade price list of each station kind.
#pragma once

#include <vector>

// Upgrade lists are indexed by level; entry 0 belongs to the base level and is never paid.
struct CostInfo {
    static inline const int cookerUnlockPrice = 10;
    static inline const std::vector<int> cookerUpgradePrices{0, 20, 50, 100, 150, 200, 270, 350, 420, 500};
    static inline const int unloaderUnlockPrice = 20;
    static inline const std::vector<int> unloaderUpgradePrices{0, 40, 80, 100, 120, 140, 180, 200, 220, 240};
    static inline const int waiterUnlockPrice = 20;
    static inline const std::vector<int> waiterUpgradePrices{0, 40, 80, 100, 120, 140, 180, 200, 220, 240};
    static inline const int truckUnlockPrice = 10;
    static inline const std::vector<int> truckUpgradePrices{0, 20, 50, 100, 150, 200, 270, 350, 420, 500};
    static inline const int drinkUnlockPrice = 10;
    static inline const std::vector<int> drinkUpgradePrices{0, 15, 30, 50, 70, 95, 120, 150, 180, 220};
    static inline const std::vector<int> idleBoothUpgrade{25, 50, 75, 100, 125, 150, 175, 200, 225, 250};
};
