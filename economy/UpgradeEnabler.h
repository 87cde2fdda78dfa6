// Makes an upgrade pad available once the content holding this enabler appears.
#pragma once

#include "engine/core/Component.h"

class Upgradable;

class UpgradeEnabler : public engine::Component {
public:
    engine::Handle<Upgradable> upgradable;

    void OnEnable() override;
};
