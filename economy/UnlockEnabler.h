// Makes an unlock pad available once the content holding this enabler appears.
#pragma once

#include "engine/core/Component.h"

class UnlockArea;

class UnlockEnabler : public engine::Component {
public:
    engine::Handle<UnlockArea> unlockArea;

    void OnEnable() override;
};
