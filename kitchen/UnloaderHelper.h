// The unloader hire prompt; for now only the report an unlock pad sends it.
#pragma once

#include "engine/core/Component.h"

class UnloaderHelper : public engine::Component {
public:
    static inline engine::Handle<UnloaderHelper> Instance;

    void ReportUnlock() {}

    void OnCreate() override { Instance = this; }
};
