// The cheese-trap pad: it registers with the booster manager while it stands, and taking it puts a cheese trap out
// for `timer` seconds.
#pragma once

#include "boosters/Booster.h"

class CheeseTrapBooster : public Booster {
public:
    static constexpr const char* TimerTitle = "奶酪陷阱";
    float timer = 300;

    void GiveBooster() override;
    void OnStart() override;
    void OnDestroy() override;
};
