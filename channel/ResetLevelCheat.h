// A debug-menu row that starts the current level over: stations and pads cleared, then the scene reloaded.
#pragma once

#include "engine/core/Component.h"

class ResetLevelCheat : public engine::Component {
public:
    void ResetLevel();
};
