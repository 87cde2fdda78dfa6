// Picks which of the level's two tutorials runs: the onboarding experiment's one.
#pragma once

#include "engine/core/Component.h"

class Tutorial;

class TutorialABTestEnabler : public engine::Component {
public:
    engine::Handle<Tutorial> defaultTutorial;
    engine::Handle<Tutorial> abTestTutorial;

    // Decides before either tutorial is created, so the one left out never starts.
    int ExecutionOrder() const override { return -1; }
    void OnCreate() override;
};
