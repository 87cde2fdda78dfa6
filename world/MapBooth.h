// A booth on the map whose zone opens its popup while the player stands in it.
#pragma once

#include "engine/core/Component.h"

class MapUIPopup;

class MapBooth : public engine::Component {
public:
    engine::Handle<MapUIPopup> uiPopup;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
