// Vibration pulses for game feedback, switchable by the player; the switch is stored under "haptic".
#pragma once

#include "engine/core/Component.h"

class HapticManager : public engine::Component {
public:
    static inline engine::Handle<HapticManager> Instance;
    static inline bool hapticEnabled = true;

    static void EnableHaptic();
    static void DisableHaptic();
    static void HapticLight();
    static void HapticMedium();
    static void HapticHeavy();

    void OnCreate() override;
    void OnStart() override;
};
