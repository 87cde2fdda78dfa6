// A toggle that puts a frame-rate counter on screen and takes it away again.
#pragma once

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class FPSButton : public engine::Component {
public:
    engine::TemplateRef FPSPrefab;
    engine::Handle<engine::SceneObject> OnIcon;
    engine::Handle<engine::SceneObject> OffIcon;
    engine::Handle<engine::SceneObject> _instanciatedPrefab;
    bool _isAvailable = false;

    void ToggleValueChanged();

    void OnCreate() override;

private:
    void ShowIcons();
};
