// The countdown row's per-frame tick and its m:ss label.
#include "boosters/BoosterTimerUI.h"

#include <cstdio>

#include "engine/core/World.h"
#include "ui/TextLabel.h"

// Setup gives a row its duration and title; each frame then takes the frame time off and redraws
// the label until the row switches its own object off.
std::string BoosterTimerUI::Format(float seconds) {
    // Fractions are cut, not rounded: 125.9 becomes 125 and prints 2:05, and a negative time
    // prints 0:00.
    const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", whole / 60, whole % 60);
    return buf;
}

void BoosterTimerUI::Setup(float t, const std::string& title) {
    timer = t;
    if (TextLabel* label = titleText.Get()) label->SetText(title);
    if (TextLabel* label = timerText.Get()) label->SetText(Format(timer));
}

void BoosterTimerUI::OnUpdate() {
    timer -= world().time().deltaTime;
    if (timer > 0) {
        if (TextLabel* label = timerText.Get()) label->SetText(Format(timer));
    } else {
        sceneObject().SetActive(false);
    }
}
