// Screen-shake stand-in for vibration pulses: amplitude decays linearly over the pulse's duration.
#include "platform/ScreenShakeHaptics.h"

#include <cmath>

namespace platform {

// Keeps one shake at a time as a peak amplitude, a full duration and the time left. Pulse starts
// it, Update runs the time down, and CurrentOffset derives the displacement from what remains
// without changing anything.
float ScreenShakeHaptics::AmplitudeOf(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Light: return 4.0f;
        case HapticPulse::Medium: return 8.0f;
        case HapticPulse::Heavy: return 14.0f;
    }
    return 0.0f;
}

float ScreenShakeHaptics::DurationOf(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Light: return 0.08f;
        case HapticPulse::Medium: return 0.12f;
        case HapticPulse::Heavy: return 0.2f;
    }
    return 0.0f;
}

void ScreenShakeHaptics::Pulse(HapticPulse pulse) {
    if (!settings_.enabled) return;
    const float amplitude = AmplitudeOf(pulse) * settings_.strength;
    // Compares with the faded strength, not the peak: a Heavy pulse halfway through is down from
    // 14 to 7, so a Medium at 8 replaces it and a Light at 4 is dropped.
    const float current = duration_ > 0.0f ? amplitude_ * (left_ / duration_) : 0.0f;
    if (amplitude <= 0.0f || amplitude < current) return;
    amplitude_ = amplitude;
    duration_ = DurationOf(pulse);
    left_ = duration_;
}

void ScreenShakeHaptics::Update(float unscaledDt) {
    // A negative step would lengthen the shake, and fmax would turn a NaN into an immediate stop.
    if (left_ <= 0.0f || !std::isfinite(unscaledDt) || unscaledDt <= 0.0f) return;
    left_ = std::fmax(0.0f, left_ - unscaledDt);
}

ScreenShakeHaptics::Offset ScreenShakeHaptics::CurrentOffset() const {
    if (left_ <= 0.0f || duration_ <= 0.0f) return {};
    const float t = duration_ - left_;
    const float a = amplitude_ * (left_ / duration_);
    // Two unrelated frequencies so the picture wobbles rather than sliding along one line.
    return {a * std::sin(t * 90.0f), a * std::cos(t * 71.0f)};
}

}  // namespace platform
