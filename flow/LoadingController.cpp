// The loading routine and the choice of the first scene.
#include "flow/LoadingController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "flags/ABTestManager.h"
#include "flags/RemoteConfigsLoader.h"
#include "flow/SaveKeys.h"
#include "platform/Services.h"

// Keeps the loading scene up until the publisher kit is ready or a time limit passes, then opens
// the first scene. The kit's callback only sets kitReady; the routine begun in OnStart polls it.
// The subscription ends with the wait or with the object, whichever comes first.
void LoadingController::OnCreate() {
    kitReady = false;
    engine::Handle<LoadingController> self(this);
    // A kit that is already ready answers inside the call.
    subscription_ = platform::Services::Instance().kit->SubscribeInitFinished([self] {
        if (LoadingController* c = self.Get()) c->OnBrindlekitInitFinished();
    });
    subscribed_ = true;
}

void LoadingController::OnStart() { StartRoutine(LoadMainScene()); }

void LoadingController::OnUpdate() { sceneProgress = world().time().deltaTime * 80.0f; }

void LoadingController::OnDestroy() { Unsubscribe(); }

void LoadingController::Unsubscribe() {
    if (!subscribed_) return;
    // Cleared first, so the second of the two callers, the routine and OnDestroy, does nothing.
    subscribed_ = false;
    platform::Services::Instance().kit->UnsubscribeInitFinished(subscription_);
}

engine::Routine LoadingController::LoadMainScene() {
    engine::Log::Info("LOADING MAIN SCENE...");
    startTime = static_cast<float>(world().time().time);
    kitProgress = 0;
    for (;;) {
        const float waited = static_cast<float>(world().time().time) - startTime;
        // A kit ready after 0.3 s still waits for the 1 s minimum; one ready after 3 s ends the
        // wait at the next poll.
        if (kitReady && waited >= MINIMUM_WAIT) break;
        if (!kitReady && waited >= TIMEOUT_DURATION) {
            engine::Log::Warning("Loading: the publisher kit did not report ready within 5 s; going on without it");
            break;
        }
        co_await engine::WaitForSeconds(0.1f);
        // Twenty steps of 0.05, about two seconds, fill this half of the progress.
        if (!(kitProgress > 1.0f)) kitProgress += PERCENT_PER_STEP;
    }
    kitProgress = 1.0f;
    Unsubscribe();

    if (RemoteConfigsLoader* loader = RemoteConfigsLoader::Instance())
        loader->InitializeABTest();
    else
        engine::Log::Error("Loading: no RemoteConfigsLoader is loaded; the remote feature record keeps its defaults");

    // Level 0 opens SampleScene even with the town switch on.
    const bool town = ABTestManager::TestingTown && SaveKeys::StoredLevelNumber() != 0;
    world().LoadScene(town ? "TownScene" : "SampleScene");
}
