// The star meter; for now the count of stars it has lit, which the level-completion doors wait on.
#pragma once

#include "engine/core/Component.h"

class ProgressBar : public engine::Component {
public:
    // Lights star 1, 2 and 3 at 0.6, 0.8 and 0.99; the slider and the star pop-in arrive with the meter.
    void SetPercent(float percent) {
        if (percent >= 0.6f && starCount <= 0) starCount = 1;
        if (percent >= 0.8f && starCount <= 1) starCount = 2;
        if (percent >= 0.99f && starCount <= 2) starCount = 3;
    }
    int GetStarCount() const { return starCount; }

private:
    int starCount = 0;
};
