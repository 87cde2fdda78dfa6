// The star meter's slider and star pop-ins.
#include "economy/ProgressBar.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"

namespace {
// Sets the star meter's slider and scales its stars in, with starCount recording how many have
// been revealed so that none pops in twice.
void PopIn(const engine::Handle<engine::SceneObject>& star) {
    if (engine::SceneObject* o = star.Get())
        engine::DoScale(o->transform(), engine::Vector3{1, 1, 1}, 0.5f).SetEase(engine::Ease::OutBack);
}
}  // namespace

void ProgressBar::SetPercent(float percent) {
    if (engine::Slider* s = slider.Get()) s->SetValue(percent);
    // The checks run in rising order and each prepares starCount for the next, so a jump from 0 to
    // 1.0 reveals all three stars in one call.
    if (percent >= 0.6f && starCount <= 0) {
        PopIn(star1);
        starCount = 1;
    }
    if (percent >= 0.8f && starCount <= 1) {
        PopIn(star2);
        starCount = 2;
    }
    if (percent >= 0.99f && starCount <= 2) {
        PopIn(star3);
        starCount = 3;
    }
}
