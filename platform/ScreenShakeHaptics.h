// Haptics on a desktop: each pulse becomes a short, decaying shake of the picture.
#pragma once

#include "platform/Haptics.h"

namespace platform {

struct ScreenShakeSettings {
    bool enabled = true;    // false: pulses do nothing
    float strength = 1.0f;  // scales every amplitude
};

// The front-end offsets the whole picture by Offset() each frame. A pulse restarts the shake unless a
// stronger one is still running; amplitudes are in screen pixels at the 1080 x 1920 reference.
class ScreenShakeHaptics : public Haptics {
public:
    struct Offset {
        float x = 0.0f;
        float y = 0.0f;
    };

    explicit ScreenShakeHaptics(ScreenShakeSettings settings = {}) : settings_(settings) {}

    void Pulse(HapticPulse pulse) override;
    void Update(float unscaledDt) override;

    Offset CurrentOffset() const;
    bool IsShaking() const { return left_ > 0.0f; }

    static float AmplitudeOf(HapticPulse pulse);  // pixels at strength 1
    static float DurationOf(HapticPulse pulse);   // seconds

private:
    ScreenShakeSettings settings_;
    float amplitude_ = 0.0f;
    float duration_ = 0.0f;
    float left_ = 0.0f;
};

}  // namespace platform
