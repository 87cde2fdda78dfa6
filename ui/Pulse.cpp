// The pulse routines: frame-counted steps along the curve, the repeating loop and the fade of the canvas group.
#include "ui/Pulse.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

void Pulse::OnEnable() {
    if (autoStartPulsing) StartPulsing();
}

void Pulse::StartPulsing() { repeating_.Restart(*this, Run(true, false)); }
void Pulse::StopPulsing() { repeating_.Stop(*this); }
void Pulse::SinglePulse() { single_.Restart(*this, Run(false, false)); }
void Pulse::SinglePulseAndFade() { fading_.Restart(*this, Run(false, true)); }

void Pulse::SetStep(int i, bool fade) {
    // At least one frame per pulse, so a frame count of 0 cannot divide by zero.
    const int n = std::max(frames, 1);
    transform().SetLocalScale(engine::Vector3(1, 1, 1) * pulseCurve.Evaluate(static_cast<float>(i) / static_cast<float>(n)));
    if (!fade) return;
    const int half = n / 2;
    if (i > half)
        if (auto* group = GetComponent<engine::CanvasGroup>())
            group->SetAlpha(1.0f - static_cast<float>(i - half) / static_cast<float>(n - half));
}

engine::Routine Pulse::Run(bool repeat, bool fade) {
    do {
        const int n = std::max(frames, 1);
        for (int i = 0; i <= n; ++i) {
            SetStep(i, fade);
            co_await engine::NextFrame();
        }
    } while (repeat);
}
