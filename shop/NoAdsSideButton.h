// The side button that sells the no-ads offer; it flashes after an interstitial that was eligible.
#pragma once

#include "engine/core/Component.h"

class NoAdsSideButton : public engine::Component {
public:
    // The three-pulse flash arrives with the button's tweens.
    void Flash() {}
};
