// The player's choice whether the virtual joystick is drawn, kept for the whole run and stored as "joystick".
#pragma once

#include "engine/core/Component.h"

class JoystickManager : public engine::Component {
public:
    static inline engine::Handle<JoystickManager> Instance;
    bool joystickEnabled = true;

    void EnableJoystick();
    void DisableJoystick();

    void OnCreate() override;
    void OnStart() override;
};
