// Trigger handling of a restaurant's entry; the map shows a popup, the town walks straight in.
#include "world/LevelEntry.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "player/MainPlayer.h"
#include "ui/TextLabel.h"
#include "world/IslandRestaurant.h"
#include "world/LevelEntryUI.h"
#include "world/MapUIPopup.h"

// Turns the player's entering of a door zone into a way into the restaurant. OnStart searches for
// a popup on, above and below the level panel; where none is found uiPopup stays empty, and
// OnTriggerEnter takes that as the sign to call EnterRestaurant itself instead of showing the
// popup.
void LevelEntry::OnStart() {
    if (!levelEntryUI) levelEntryUI = world().FindFirst<LevelEntryUI>(true);
    if (LevelEntryUI* ui = levelEntryUI.Get()) {
        engine::SceneObject& o = ui->sceneObject();
        MapUIPopup* popup = o.GetComponent<MapUIPopup>();
        if (!popup) popup = o.GetComponentInParent<MapUIPopup>();
        if (!popup) popup = o.GetComponentInChildren<MapUIPopup>(true);
        uiPopup = popup;
    }
}

void LevelEntry::SetCompleted() {
    if (engine::SceneObject* marker = completed.Get()) marker->SetActive(true);
}

bool LevelEntry::IsCompleted() const {
    const engine::SceneObject* marker = completed.Get();
    // The marker's own switch is read, so the entry counts as completed even while a parent of the
    // marker is hidden.
    return marker && marker->activeSelf();
}

void LevelEntry::SetLevelText(const std::string& text) {
    if (TextLabel* label = levelText.Get()) label->SetText(text);
}

void LevelEntry::OnTriggerEnter(engine::Collider& other) {
    if (IsCompleted()) return;
    MapUIPopup* popup = uiPopup.Get();
    if (!popup) {
        MainPlayer* player = MainPlayer::Instance.Get();
        // The collider may sit on a child of the player, so its parents are searched too; other
        // bodies don't open the door.
        if (!player || other.GetComponentInParent<MainPlayer>() != player) return;
        if (IslandRestaurant* restaurant = islandRestaurant.Get()) restaurant->EnterRestaurant();
        return;
    }
    if (!other.sceneObject().CompareTag("Player")) return;
    popup->ShowUI();
    // The panel is shared by the entries, so it must be told which restaurant its play button
    // stands for.
    if (LevelEntryUI* ui = levelEntryUI.Get()) ui->SetLevelEntry(this);
}

// Completion isn't tested here, so a popup that is already open still closes if the entry was
// completed meanwhile.
void LevelEntry::OnTriggerExit(engine::Collider& other) {
    if (!other.sceneObject().CompareTag("Player")) return;
    if (MapUIPopup* popup = uiPopup.Get()) popup->HideUI();
}
