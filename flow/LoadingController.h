// The loading scene's controller: waits for the publisher kit and a minimum time, then opens the first scene.
#pragma once

#include "engine/core/Component.h"
#include "platform/Event.h"

class LoadingController : public engine::Component {
public:
    static constexpr float MINIMUM_WAIT = 1.0f;
    static constexpr float PERCENT_PER_STEP = 0.05f;
    // A kit that never reports does not hold the game on the loading screen past this.
    static constexpr float TIMEOUT_DURATION = 5.0f;

    float LoadingProgress() const { return (sceneProgress + kitProgress) * 0.5f; }
    float sceneProgress = 0;
    float kitProgress = 0;
    bool kitReady = false;
    float startTime = 0;

    void OnBrindlekitInitFinished() { kitReady = true; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine LoadMainScene();
    void Unsubscribe();

    platform::SubscriptionId subscription_ = 0;
    bool subscribed_ = false;
};
