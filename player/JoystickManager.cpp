// The joystick preference: one manager per run, read at start, written on every change.
#include "player/JoystickManager.h"

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"

void JoystickManager::OnCreate() {
    if (Instance && Instance.Get() != this) {
        world().Destroy(this);
        return;
    }
    Instance = this;
    world().KeepAcrossLoads(&sceneObject());
}

void JoystickManager::OnStart() { joystickEnabled = engine::Prefs::GetInt("joystick", 1) == 1; }

void JoystickManager::EnableJoystick() {
    joystickEnabled = true;
    engine::Prefs::SetInt("joystick", 1);
}

void JoystickManager::DisableJoystick() {
    joystickEnabled = false;
    engine::Prefs::SetInt("joystick", 0);
}
