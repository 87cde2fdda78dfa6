// Vibration pulses for game feedback, switchable by the player; the switch is stored under "haptic".
#pragma once

#include "engine/core/Component.h"

class HapticManager : public engine::Component {
public:
    static inline engine::Handle<HapticManager> Instance;
    // The switch as last read or set; read it through HapticEnabled(), which loads the stored one first.
    static inline bool hapticEnabled = true;

    // The switch, read from the store the first time it is needed in a launch, so a stored "haptic" of 0 holds even
    // in a scene without a haptics object.
    static bool HapticEnabled();
    // A new launch: the stored switch is read again on next use.
    static void ResetForTests();

    static void EnableHaptic();
    static void DisableHaptic();
    static void HapticLight();
    static void HapticMedium();
    static void HapticHeavy();

    void OnCreate() override;
    void OnStart() override;

private:
    static inline bool loaded_ = false;
};
