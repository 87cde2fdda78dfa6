// The stars guests drop; for now only the call a paying table makes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "economy/ProgressBar.h"

class StarManager : public engine::Component {
public:
    static inline engine::Handle<StarManager> Instance;

    // Stars are in play; copied from the switch before the first frame.
    bool showStars = false;
    engine::Handle<ProgressBar> progressBar;

    void SpawnStar(engine::Vector3) {}
    // The day cycle's count: the meter shows currStars / levelStars.
    void Set(int currStars, int levelStars) {
        currentLevelStars = currStars;
        this->levelStars = levelStars;
        if (progressBar && levelStars > 0)
            progressBar->SetPercent(static_cast<float>(currStars) / static_cast<float>(levelStars));
    }
    int CurrentLevelStars() const { return currentLevelStars; }
    int LevelStars() const { return levelStars; }

    void OnCreate() override { Instance = this; }

private:
    int currentLevelStars = 0;
    int levelStars = 0;
};
