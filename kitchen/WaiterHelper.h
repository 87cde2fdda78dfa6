// The waiter hire prompt: points at the waiter's pad until a waiter has been hired.
#pragma once

#include "kitchen/HireHelper.h"

class WaiterHelper : public HireHelper {
public:
    static inline engine::Handle<WaiterHelper> Instance;
    static constexpr const char* HiredKey = "waiterHelperHasUnlocked";

    WaiterHelper() : HireHelper(HiredKey) {}

    void OnCreate() override { Instance = this; }
};
