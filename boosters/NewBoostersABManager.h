// The infinite-stack service, as far as stations need it: whether a period runs, and where to report a cooker.
#pragma once

#include "engine/core/Component.h"

class Cooker;

class NewBoostersABManager : public engine::Component {
public:
    static inline engine::Handle<NewBoostersABManager> Instance;

    bool infiniteStackEnabled = false;

    // A cooker has just set its level capacities during a period.
    void ReportUpgrade(Cooker* /*cooker*/) {}
};
