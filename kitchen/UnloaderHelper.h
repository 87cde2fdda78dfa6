// The unloader hire prompt: points at the unloader's pad until an unloader has been hired.
#pragma once

#include "kitchen/HireHelper.h"

class UnloaderHelper : public HireHelper {
public:
    static inline engine::Handle<UnloaderHelper> Instance;
    static constexpr const char* HiredKey = "unloaderHelperHasUnlocked";

    UnloaderHelper() : HireHelper(HiredKey) {}

    void OnCreate() override { Instance = this; }
};
