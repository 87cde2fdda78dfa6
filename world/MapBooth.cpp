// The booth's popup follows the player in and out of its zone.
#include "world/MapBooth.h"

#include "engine/physics/Collider.h"
#include "world/MapUIPopup.h"

void MapBooth::OnTriggerEnter(engine::Collider& other) {
    if (!other.sceneObject().CompareTag("Player")) return;
    if (MapUIPopup* popup = uiPopup.Get()) popup->ShowUI();
}

void MapBooth::OnTriggerExit(engine::Collider& other) {
    if (!other.sceneObject().CompareTag("Player")) return;
    if (MapUIPopup* popup = uiPopup.Get()) popup->HideUI();
}
