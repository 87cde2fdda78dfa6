// The device's vibration pulses; silent where there is no such device.
#pragma once

namespace platform {

enum class HapticPulse { Light, Medium, Heavy };

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Pulse(HapticPulse pulse) = 0;
    virtual void Update(float unscaledDt) = 0;

    void Light() { Pulse(HapticPulse::Light); }
    void Medium() { Pulse(HapticPulse::Medium); }
    void Heavy() { Pulse(HapticPulse::Heavy); }
};

class NullHaptics : public Haptics {
public:
    void Pulse(HapticPulse) override {}
    void Update(float) override {}
};

const char* ToString(HapticPulse pulse);

}  // namespace platform
