// The rewarded coin-multiplier offer for VIP coin piles; for now only what a touched pile hands it.
#pragma once

#include "engine/core/Component.h"

class CoinGroup;
class ITable;

class RVCoinsUIManager : public engine::Component {
public:
    static inline engine::Handle<RVCoinsUIManager> Instance;

    // The offer collects the pile itself once the player chooses.
    void ShowUI(CoinGroup*, ITable*) {}

    void OnCreate() override { Instance = this; }
};
