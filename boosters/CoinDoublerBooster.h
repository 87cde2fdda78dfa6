// The double-earnings pad: coins count twice for `time` seconds (authored per template).
#pragma once

#include "boosters/Booster.h"

class CoinDoublerBooster : public Booster {
public:
    float time = 180;

    void GiveBooster() override;
};
