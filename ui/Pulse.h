// A label's or button's scale pulse on a curve, one step per rendered frame: once, once with a fade, or repeating.
#pragma once

#include "engine/core/Component.h"
#include "dining/AnimationCurve.h"
#include "ui/RoutineSlot.h"

class Pulse : public engine::Component {
public:
    // At rest (1 throughout) until the scene shapes it.
    AnimationCurve pulseCurve{{{0, 1}, {1, 1}}};
    int frames = 10;
    bool autoStartPulsing = false;

    void StartPulsing();
    void StopPulsing();
    void SinglePulse();
    void SinglePulseAndFade();

    void OnEnable() override;

private:
    engine::Routine Run(bool repeat, bool fade);
    void SetStep(int i, bool fade);
    RoutineSlot repeating_;
    RoutineSlot single_;
    RoutineSlot fading_;
};
