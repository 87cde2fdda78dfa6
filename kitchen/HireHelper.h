// The shared half of the unloader and waiter hire prompts: shown while the player can afford a worker and the
// restaurant has grown, gone for good once that worker is hired.
#pragma once

#include <string>

#include "kitchen/HelperBase.h"

class HireHelper : public HelperBase {
public:
    // The wallet must hold this much before a hire prompt shows.
    static constexpr int CoinsToShow = 20;

    explicit HireHelper(std::string key) : hiredKey(std::move(key)) {}

    bool CheckShouldShow() const;
    void ConditionalShow();
    // The worker was bought: the prompt hides, and stays off on every later start.
    void ReportUnlock();

    void OnStart() override;
    void OnLateUpdate() override;

private:
    std::string hiredKey;
};
