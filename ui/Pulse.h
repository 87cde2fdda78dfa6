// A label's or button's scale pulse; the curve-driven animation arrives with the rest of the widget kit.
#pragma once

#include "engine/core/Component.h"

class Pulse : public engine::Component {
public:
    int frames = 10;
    bool autoStartPulsing = false;

    // For now a pulse leaves the scale at rest.
    void SinglePulse() {}
};
