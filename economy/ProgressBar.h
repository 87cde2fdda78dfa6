// The star meter: a slider of the level's star progress and three stars that pop in at 60, 80 and 99 percent.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Slider;
}

class ProgressBar : public engine::Component {
public:
    // Authored at scale zero; each grows to (1, 1, 1) when its threshold is first passed.
    engine::Handle<engine::SceneObject> star1;
    engine::Handle<engine::SceneObject> star2;
    engine::Handle<engine::SceneObject> star3;
    engine::Handle<engine::Slider> slider;

    // A shown star never hides again, even when the percentage drops.
    void SetPercent(float percent);
    int GetStarCount() const { return starCount; }

private:
    int starCount = 0;
};
