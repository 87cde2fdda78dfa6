// The choice between the default and the experiment's tutorial.
#include "tutorial/TutorialABTestEnabler.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "tutorial/Tutorial.h"

void TutorialABTestEnabler::OnCreate() {
    Tutorial* chosen = abTestTutorial.Get();
    Tutorial* other = defaultTutorial.Get();
    if (!chosen) {
        // Nothing to switch to: the default one stays as authored.
        engine::Log::Warning("TutorialABTestEnabler has no abTestTutorial; the default tutorial stays");
        return;
    }
    if (other && &other->sceneObject() != &chosen->sceneObject()) other->sceneObject().SetActive(false);
    chosen->sceneObject().SetActive(true);
    Tutorial::Instance = chosen;
}
