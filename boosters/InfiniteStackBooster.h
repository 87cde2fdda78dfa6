// The infinite-stack pad, a permanent one; daily rewards grant the same period through GiveBooster(t).
#pragma once

#include "boosters/Booster.h"

class InfiniteStackBooster : public Booster {
public:
    float timer = 300;

    void GiveBooster() override;
    // The daily-reward form: a period of `t` seconds, kept out of the pool while it runs.
    void GiveBooster(float t);
};
