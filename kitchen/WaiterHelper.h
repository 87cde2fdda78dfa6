// The waiter hire prompt; for now only the report an unlock pad sends it.
#pragma once

#include "kitchen/HelperBase.h"

class WaiterHelper : public HelperBase {
public:
    static inline engine::Handle<WaiterHelper> Instance;

    void ReportUnlock() {}

    void OnCreate() override { Instance = this; }
};
