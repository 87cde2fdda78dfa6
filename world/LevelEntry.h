// The door zone of a restaurant building: in the town it walks the cook in, on the map it opens the level popup.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class IslandRestaurant;
class LevelEntryUI;
class MapUIPopup;
class TextLabel;

class LevelEntry : public engine::Component {
public:
    engine::Handle<IslandRestaurant> islandRestaurant;
    // Shown once the level is done; a shown marker closes the entry.
    engine::Handle<engine::SceneObject> completed;
    engine::Handle<TextLabel> levelText;
    engine::Handle<LevelEntryUI> levelEntryUI;
    // Found at start: the popup of the scene's level panel, if the scene has one.
    engine::Handle<MapUIPopup> uiPopup;

    void SetCompleted();
    bool IsCompleted() const;
    void SetLevelText(const std::string& text);

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
