// The station prompt: points at the locked pad of a cooker or drink machine that a dish on order needs.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "kitchen/HelperBase.h"

class Food;

class CookerHelper : public HelperBase {
public:
    static inline engine::Handle<CookerHelper> Instance;

    bool showArrow = false;
    engine::Vector3 indicatorPos{0, 0, 0};
    // Counts down from 1 s; each restart runs a check.
    float timer = 0;

    // The distinct dishes some table of the level has on order, in table order.
    std::vector<Food*> GetFoodOrders() const;
    void CheckAndShow();
    // Any cooker of the level makes `f`, whether its pad is bought or not.
    bool IsFoodInActiveCookers(const Food* f) const;

    void OnCreate() override { Instance = this; }
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void Hide();
};
