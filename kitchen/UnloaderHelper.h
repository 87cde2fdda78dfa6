// The unloader hire prompt; for now only the report an unlock pad sends it.
#pragma once

#include "kitchen/HelperBase.h"

class UnloaderHelper : public HelperBase {
public:
    static inline engine::Handle<UnloaderHelper> Instance;

    void ReportUnlock() {}

    void OnCreate() override { Instance = this; }
};
