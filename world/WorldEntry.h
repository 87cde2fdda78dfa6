// The map's way on to the next island: a zone that opens the next-world popup.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class MapUIPopup;
class TextLabel;

class WorldEntry : public engine::Component {
public:
    engine::Handle<TextLabel> worldText;
    engine::Handle<engine::SceneObject> worldCompleteCanvas;
    engine::Handle<MapUIPopup> uiPopup;
    bool worldCompleted = false;

    void SetWorldText(const std::string& text);
    void SetWorldCompleted() { worldCompleted = true; }
    void SetWorldNotCompleted() { worldCompleted = false; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
