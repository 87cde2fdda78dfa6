// Leaving a level for the town asks for the back-to-town interstitial.
#include "world/MapSceneButton.h"

#include "channel/SDKManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void MapSceneButton::OnStart() {
    if (world().activeSceneName() != "SampleScene") sceneObject().SetActive(false);
}

void MapSceneButton::GoToMapScene() {
    world().LoadScene(TownScene);
    SDKManager::ShowInterstitial(SDKManager::Int_BackToTown, false, 0.5f, false, false);
}
