// The animated button: squash and release routines, the glare sweep, text, colour and the dimmed disabled look.
#include "ui/ButtonUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/SoundManager.h"

// Turns the engine button's press and release events into scale animations and runs a looping
// glare next to them. OnCreate must come first: it records the resting scale and the width that
// the later routines multiply. Each animation lives in its own slot, so a restart replaces only
// its own kind. Two flags steer the glare: glareEnabled is the lasting wish, glareShowing tells
// whether the sweep is on now.
void ButtonUI::OnCreate() {
    startingScale = transform().localScale();
    if (auto* rect = GetComponent<engine::RectTransform>()) size = rect->size();
    if (auto* button = GetComponent<engine::Button>()) {
        // The listeners hold a handle instead of a raw this, so an event that arrives after the
        // component is gone does nothing.
        const engine::Handle<ButtonUI> self(this);
        button->onPress.AddListener([self] {
            if (auto* b = self.Get()) b->Pressed();
        });
        button->onRelease.AddListener([self] {
            if (auto* b = self.Get()) b->Released();
        });
    }
}

void ButtonUI::OnEnable() {
    // Parks the glare one width to the left, where the sweep begins.
    if (auto* g = glare.Get()) g->transform().SetLocalPosition({-size.x, 0, 0});
    if (glareEnabled)
        ShowGlare();
    else
        HideGlare();
}

// Deactivation ends every routine, the glare's included, so the glare counts as not showing: enabling again
// starts its sweep anew.
void ButtonUI::OnDisable() {
    press_.Stop(*this);
    release_.Stop(*this);
    glareRoutine_.Stop(*this);
    glareShowing = false;
    // A routine cut off midway would leave the button at a partial scale.
    transform().SetLocalScale(startingScale);
}

// A missing engine button counts as disabled, so presses and releases are then ignored.
bool ButtonUI::ButtonEnabled() const {
    auto* button = GetComponent<engine::Button>();
    return button && button->enabled();
}

void ButtonUI::Pressed() {
    if (!ButtonEnabled()) return;
    press_.Restart(*this, ScaleRoutine(pressCurve, 8, 0.125f));
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSound();
}

void ButtonUI::Released() {
    if (ButtonEnabled()) release_.Restart(*this, ScaleRoutine(releaseCurve, 10, 0.1f));
}

// Samples the curve at i * stepTime, both ends included: 8 steps of 0.125 give nine frames from 0
// to 1. The curve is held by reference across frames, so pass a member and not a temporary.
engine::Routine ButtonUI::ScaleRoutine(const AnimationCurve& curve, int steps, float stepTime) {
    for (int i = 0; i <= steps; ++i) {
        transform().SetLocalScale(startingScale * curve.Evaluate(static_cast<float>(i) * stepTime));
        co_await engine::NextFrame();
    }
}

void ButtonUI::ShowGlare() {
    if (glareShowing) return;
    glareShowing = true;
    if (auto* g = glare.Get()) g->SetActive(true);
    glareRoutine_.Restart(*this, GlareRoutine());
}

// The glare object is hidden even when it was never shown, so an authored glare does not sit still on the button.
void ButtonUI::HideGlare() {
    if (glareShowing) {
        glareShowing = false;
        glareRoutine_.Stop(*this);
    }
    if (auto* g = glare.Get()) g->SetActive(false);
}

engine::Routine ButtonUI::GlareRoutine() {
    for (;;) {
        for (int i = 0; i <= GlareFrames; ++i) {
            if (auto* g = glare.Get()) {
                engine::Vector3 p = g->transform().localPosition();
                // Maps i from 0..40 to -width..+width: at width 200, i = 0 gives -200, 20 gives 0
                // and 40 gives 200.
                p.x = size.x * (static_cast<float>(i) / GlareFrames * 2.0f) - size.x;
                g->transform().SetLocalPosition(p);
            }
            co_await engine::NextFrame();
        }
        co_await engine::WaitForSeconds(GlarePause);
    }
}

void ButtonUI::EnableGlare() {
    glareEnabled = true;
    ShowGlare();
}

void ButtonUI::DisableGlare() {
    glareEnabled = false;
    HideGlare();
}

void ButtonUI::SetButtonText(std::string text) {
    if (auto* t = buttonText.Get()) t->SetText(std::move(text));
}

void ButtonUI::SetButtonColor(engine::Color color) {
    if (auto* front = buttonFront.Get()) front->color = color;
}

void ButtonUI::SetAlphas(float a) {
    if (auto* front = buttonFront.Get()) front->SetAlpha(a);
    if (auto* t = buttonText.Get()) t->SetAlpha(a);
    if (auto* img = buttonImage.Get()) img->SetAlpha(a);
}

void ButtonUI::Enable() {
    if (auto* button = GetComponent<engine::Button>()) button->SetEnabled(true);
    SetAlphas(1.0f);
    if (glareEnabled) ShowGlare();
}

// Leaves glareEnabled alone, so Enable can bring the glare back.
void ButtonUI::Disable(bool dim) {
    if (auto* button = GetComponent<engine::Button>()) button->SetEnabled(false);
    SetAlphas(dim ? DimAlpha : 1.0f);
    HideGlare();
}
