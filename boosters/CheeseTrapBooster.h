// The cheese-trap pad as far as the booster manager knows it: it registers while it stands and carries its duration.
// Placing the trap belongs to the pest code; until that exists, taking this pad has no effect.
#pragma once

#include "boosters/Booster.h"

class CheeseTrapBooster : public Booster {
public:
    float timer = 300;

    void GiveBooster() override;
    void OnStart() override;
    void OnDestroy() override;
};
