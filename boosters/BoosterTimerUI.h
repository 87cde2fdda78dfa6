// One countdown row of a running booster: its title and the time left as m:ss; it hides itself when time is up.
#pragma once

#include <string>

#include "engine/core/Component.h"

class TextLabel;

class BoosterTimerUI : public engine::Component {
public:
    engine::Handle<TextLabel> titleText;
    engine::Handle<TextLabel> timerText;
    float timer = 0;

    void Setup(float t, const std::string& title);
    // Whole minutes (at least one digit) and two-digit seconds of `seconds`, cut down to the whole second.
    static std::string Format(float seconds);

    void OnUpdate() override;
};
