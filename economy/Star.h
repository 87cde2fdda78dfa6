// A star dropped by a guest: after a short random pause it flies into the screen's star meter.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Star : public engine::Component {
public:
    static constexpr float FlightSeconds = 1.4f;
    static constexpr float MaxStartDelay = 0.3f;

    // Once: re-parents the star to the main camera and moves it to the meter. Without a camera or a meter target
    // the star counts at once.
    void Collect();
    bool IsCollected() const { return collected; }
    engine::Vector3 StartScale() const { return startScale; }

    void OnStart() override;

private:
    engine::Routine CollectAfter(float delay);
    void Arrive();

    engine::Vector3 startScale{1, 1, 1};
    bool collected = false;
};
