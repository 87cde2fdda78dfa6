// The roller-skate pad: the cook runs faster for `timer` seconds.
#pragma once

#include "boosters/Booster.h"

class RollerBladeBooster : public Booster {
public:
    float timer = 300;

    void GiveBooster() override;
};
