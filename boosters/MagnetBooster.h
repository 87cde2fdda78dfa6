// The coin-magnet pad, a permanent one: it comes back when the magnet wears off.
#pragma once

#include "boosters/Booster.h"

class MagnetBooster : public Booster {
public:
    float time = 300;

    void GiveBooster() override;
};
