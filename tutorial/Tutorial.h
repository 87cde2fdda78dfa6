// The first-level tutorial; for now only the reports that pads send it.
#pragma once

#include "engine/core/Component.h"

class UnlockArea;

class Tutorial : public engine::Component {
public:
    static inline engine::Handle<Tutorial> Instance;

    // The current step, 0-based.
    int GetTutIdx() const { return tutIdx; }
    void Next() { ++tutIdx; }
    void ReportUnlock(UnlockArea*) {}
    void ReportPay() {}
    void ReportUpgrade() {}

private:
    int tutIdx = 0;
};
