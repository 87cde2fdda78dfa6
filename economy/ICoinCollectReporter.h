// Told by a coin that one coin its payer paid out has been picked up.
#pragma once

class ICoinCollectReporter {
public:
    virtual ~ICoinCollectReporter() = default;
    virtual void ReportCoinCollected() = 0;
};
