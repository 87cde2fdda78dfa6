// The next-world zone shows its popup, and the completion banner once the island is done.
#include "world/WorldEntry.h"

#include "engine/physics/Collider.h"
#include "ui/TextLabel.h"
#include "world/MapUIPopup.h"

// Trigger callbacks drive the popup and the banner through handles, ignoring colliders not tagged
// Player and skipping a target whose handle yields null.
void WorldEntry::SetWorldText(const std::string& text) {
    if (TextLabel* label = worldText.Get()) label->SetText(text);
}

void WorldEntry::OnTriggerEnter(engine::Collider& other) {
    if (!other.sceneObject().CompareTag("Player")) return;
    if (MapUIPopup* popup = uiPopup.Get()) popup->ShowUI();
    if (worldCompleted)
        if (engine::SceneObject* canvas = worldCompleteCanvas.Get()) canvas->SetActive(true);
}

void WorldEntry::OnTriggerExit(engine::Collider& other) {
    if (!other.sceneObject().CompareTag("Player")) return;
    MapUIPopup* popup = uiPopup.Get();
    if (!popup) return;
    popup->HideUI();
    // The banner is hidden without testing worldCompleted, so one shown on entry still goes away
    // if the flag was cleared while the player stood inside.
    if (engine::SceneObject* canvas = worldCompleteCanvas.Get()) canvas->SetActive(false);
}
