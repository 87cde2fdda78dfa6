// One-time settings before the first frame: frame rate, premium, the kit's banner and first-launch haptics.
#pragma once

#include "engine/core/Component.h"

class Setup : public engine::Component {
public:
    void OnStart() override;
};
