// The map panels start hidden and slide between below the screen and their place.
#include "world/MapUIPopup.h"

#include "shop/PanelSlide.h"

void MapUIPopup::OnCreate() {
    if (engine::SceneObject* panel = popup.Get()) panel->SetActive(false);
}

void MapUIPopup::ShowUI() { PanelSlide::In(popup.Get(), HiddenPosition, ShownPosition); }

void MapUIPopup::HideUI() { PanelSlide::Out(popup.Get(), HiddenPosition); }

bool MapUIPopup::IsShown() const {
    const engine::SceneObject* panel = popup.Get();
    return panel && panel->activeInHierarchy();
}
