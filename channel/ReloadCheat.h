// A debug-menu row that loads the restaurant scene again.
#pragma once

#include "engine/core/Component.h"

class ReloadCheat : public engine::Component {
public:
    void Reload();
};
