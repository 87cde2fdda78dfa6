// The map panels start hidden and slide between below the screen and their place.
#include "world/MapUIPopup.h"

#include "world/TownMotion.h"

void MapUIPopup::OnCreate() {
    if (engine::SceneObject* panel = popup.Get()) panel->SetActive(false);
}

void MapUIPopup::ShowUI() { TownMotion::ShowPanel(popup.Get(), HiddenPosition, ShownPosition); }

void MapUIPopup::HideUI() { TownMotion::HidePanel(popup.Get(), HiddenPosition); }

bool MapUIPopup::IsShown() const {
    const engine::SceneObject* panel = popup.Get();
    return panel && panel->activeInHierarchy();
}
