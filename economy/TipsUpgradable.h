// The tips pad; for now only the load the main player triggers when it sets up its pads.
#pragma once

#include "engine/core/Component.h"

class TipsUpgradable : public engine::Component {
public:
    int currIdx = 0;
    void Load() {}
};
