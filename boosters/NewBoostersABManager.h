// The infinite-stack service: for a period the cook and every cooker hold up to 1000 items, then their own
// capacities come back (for a station upgraded meanwhile, those of its new level).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Cooker;
class Stack;

class NewBoostersABManager : public engine::Component {
public:
    static inline engine::Handle<NewBoostersABManager> Instance;
    static constexpr int InfiniteCapacity = 1000;

    // Developer switch: a 300 s period starts as soon as the object is created.
    bool Testing = false;
    // The cook's carry stack; without one the main player's stack is used.
    engine::Handle<Stack> playerStack;
    bool infiniteStackEnabled = false;
    std::vector<engine::Handle<Cooker>> cookers;
    // Per cooker, in `cookers` order: (raw capacity, cooked capacity) to restore when the period ends.
    std::vector<engine::Vector2> cookersOriginalMax;

    // A period already running is lengthened to end `time` seconds from now, whichever ends later; the
    // capacities recorded at its start stay the ones restored.
    void EnableInfiniteStack(float time);
    // A cooker has just set its level capacities during a period.
    void ReportUpgrade(Cooker* cooker);
    int normalStack() const { return normalStack_; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    Stack* PlayerStack() const;
    engine::Routine Period();
    void EndPeriod();

    int normalStack_ = 0;
    double periodEnd_ = 0;
};
