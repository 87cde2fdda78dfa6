// The pop-up that confirms a reward after a rewarded video; for now it only remembers what it was asked to show.
#pragma once

#include <string>

#include "engine/core/Component.h"

class RewardTips : public engine::Component {
public:
    static inline engine::Handle<RewardTips> Ins;

    // What the last Show asked for, until the panel, its records and the bonus grant are built.
    int showCount = 0;
    bool lastHasBonus = false;
    std::string lastAdType;

    void Show(bool hasBonus, const std::string& adType) {
        ++showCount;
        lastHasBonus = hasBonus;
        lastAdType = adType;
    }
    void Show(bool hasBonus, bool /*isGem*/, int /*count*/, int /*bonusCount*/) {
        ++showCount;
        lastHasBonus = hasBonus;
        lastAdType.clear();
    }
    void Hide() {}

    void OnCreate() override { Ins = this; }
};
