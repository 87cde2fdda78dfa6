// The side button that sells the no-ads offer; it flashes after an interstitial that was eligible.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class NoAdsSideButton : public engine::Component {
public:
    static constexpr float PulseScale = 1.35f;
    static constexpr float HalfPulse = 0.5f;
    static constexpr int Pulses = 3;

    engine::Vector3 startLocalPos{};

    // Three pulses to 1.35 and back, 3 s in all; a flash during a flash starts over from rest.
    void Flash();
    // The press: the gem shop, where the offer is.
    void OpenShop();

    void OnStart() override;
};
