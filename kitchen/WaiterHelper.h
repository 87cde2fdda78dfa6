// The waiter hire prompt; for now only the report an unlock pad sends it.
#pragma once

#include "engine/core/Component.h"

class WaiterHelper : public engine::Component {
public:
    static inline engine::Handle<WaiterHelper> Instance;

    void ReportUnlock() {}

    void OnCreate() override { Instance = this; }
};
