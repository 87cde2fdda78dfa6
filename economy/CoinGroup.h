// A pile of coins; for now only the mark the level sets on its starting pile.
#pragma once

#include "engine/core/Component.h"

class CoinGroup : public engine::Component {
public:
    // The level's starting coins: collecting them stores "InitialCoions_" + level so they show only once.
    bool isInitialCoions = false;
};
