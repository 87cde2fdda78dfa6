// The level's stars: guests of paid tables drop them, they fly to the meter, and the count is stored per level.
#pragma once

#include "economy/ProgressBar.h"
#include "engine/content/TemplateRef.h"
#include "engine/content/TransformRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "flags/StarDisplay.h"

class StarManager : public engine::Component, public StarDisplay {
public:
    // Held by the first live manager; a later one leaves it alone.
    static inline engine::Handle<StarManager> Instance;

    // Stars are in play; copied from the switch before the first frame.
    bool showStars = false;
    engine::Handle<ProgressBar> progressBar;
    engine::TemplateRef starPrefab;
    // An element of the screen-space interface; its position in screen pixels is where stars fly.
    engine::TransformRef starMoveTo;

    // A star at `position` when stars are in play; null otherwise or without a template.
    engine::SceneObject* SpawnStar(engine::Vector3 position);
    // A star arrived: one more, stored at once, a light pulse, and a served guest for the day cycle.
    void AddStarToProgress();
    // Re-reads the switch state into the meter, with the stored count when no day cycle runs.
    void Refresh();
    // The day cycle's count: the meter shows currStars / levelStars.
    void Set(int currStars, int levelStars);
    void SetLevelStars(int levelStars) { this->levelStars = levelStars; }
    int CurrentLevelStars() const { return currentLevelStars; }
    int LevelStars() const { return levelStars; }
    // The meter's fill; a target of 0 or less counts as reached (logged), so the level can still be completed.
    float Percent() const;

    bool ShowStars() const override { return showStars; }
    void SetShowStars(bool on) override { showStars = on; }
    void RefreshStars() override { Refresh(); }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowMeter(bool on);
    void UpdateMeter();

    int currentLevelStars = 0;
    int levelStars = 0;
    bool warnedNoTemplate = false;
};
