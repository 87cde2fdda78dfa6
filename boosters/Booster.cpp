// The pad's trigger: the cook entering opens the offer for this pad, leaving closes it without taking the pad.
#include "boosters/Booster.h"

#include "boosters/RVUIManager.h"
#include "engine/physics/Collider.h"
#include "player/MainPlayer.h"

namespace {
bool IsMainPlayer(engine::Collider& other) { return other.GetComponent<MainPlayer>() != nullptr; }
}  // namespace

void Booster::OnCreate() {
    engine::SceneObject* visual = visualGO.Get();
    visualRestScale = (visual ? *visual : sceneObject()).transform().localScale();
}

void Booster::OnTriggerEnter(engine::Collider& other) {
    if (!IsMainPlayer(other)) return;
    if (RVUIManager* offer = RVUIManager::Instance.Get()) offer->ShowUI(this);
}

void Booster::OnTriggerExit(engine::Collider& other) {
    if (!IsMainPlayer(other)) return;
    if (RVUIManager* offer = RVUIManager::Instance.Get()) offer->HideUI(false);
}
