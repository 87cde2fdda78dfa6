// The player-upgrade pad in use: each upgrade index grants a walking speed and a carry capacity.
#pragma once

#include <vector>

#include "engine/core/Component.h"

class MainPlayerUpgradable2 : public engine::Component {
public:
    std::vector<float> speedUpgrades;
    std::vector<int> stackUpgrades;
    int currIdx = 0;

    // Stored progress and the pad's own tuning arrive with the pay-in side of the pad.
    void Load() {}
    // The entries at currIdx, the index clamped to the list; an empty list gives the base walk and pile.
    float GetSpeed() const { return speedUpgrades.empty() ? 7.0f : speedUpgrades[Clamped(speedUpgrades.size())]; }
    int GetStackSize() const { return stackUpgrades.empty() ? 5 : stackUpgrades[Clamped(stackUpgrades.size())]; }
    int GetUpgradeNum() const { return currIdx; }
    int GetUpgradeLevel() const { return currIdx; }

private:
    size_t Clamped(size_t count) const {
        if (currIdx < 0) return 0;
        return static_cast<size_t>(currIdx) < count ? static_cast<size_t>(currIdx) : count - 1;
    }
};
