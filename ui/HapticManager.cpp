// The haptics switch and its pulses through the platform's haptics.
#include "ui/HapticManager.h"

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "platform/Services.h"

// Keeps one instance alive across scene loads, while the switch itself is static and works without
// one. Each pulse asks HapticEnabled first, which reads the stored value once if nothing has
// loaded it yet. Changing the switch updates memory and store together.
void HapticManager::OnCreate() {
    if (Instance && Instance.Get() != this) {
        world().Destroy(this);
        return;
    }
    Instance = this;
    world().KeepAcrossLoads(&sceneObject());
}

void HapticManager::OnStart() {
    // A missing entry counts as on; a stored value other than 1 counts as off.
    hapticEnabled = engine::Prefs::GetInt("haptic", 1) == 1;
    loaded_ = true;
}

bool HapticManager::HapticEnabled() {
    if (!loaded_) {
        hapticEnabled = engine::Prefs::GetInt("haptic", 1) == 1;
        loaded_ = true;
    }
    return hapticEnabled;
}

void HapticManager::ResetForTests() {
    Instance.Reset();
    hapticEnabled = true;
    loaded_ = false;
}

void HapticManager::EnableHaptic() {
    hapticEnabled = true;
    // Marks the switch as known, so the next HapticEnabled skips the store.
    loaded_ = true;
    engine::Prefs::SetInt("haptic", 1);
}
void HapticManager::DisableHaptic() {
    hapticEnabled = false;
    loaded_ = true;
    engine::Prefs::SetInt("haptic", 0);
}
void HapticManager::HapticLight() {
    if (HapticEnabled()) platform::Services::Instance().haptics->Light();
}
void HapticManager::HapticMedium() {
    if (HapticEnabled()) platform::Services::Instance().haptics->Medium();
}
void HapticManager::HapticHeavy() {
    if (HapticEnabled()) platform::Services::Instance().haptics->Heavy();
}
