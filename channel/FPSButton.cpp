// Spawns the frame-rate counter once, then only shows and hides it; the icons follow the state.
#include "channel/FPSButton.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

void FPSButton::OnCreate() { ShowIcons(); }

void FPSButton::ShowIcons() {
    if (OnIcon) OnIcon->SetActive(_isAvailable);
    if (OffIcon) OffIcon->SetActive(!_isAvailable);
}

void FPSButton::ToggleValueChanged() {
    _isAvailable = !_isAvailable;
    if (_isAvailable && !_instanciatedPrefab) {
        // Under the button's canvas root, so the counter draws on that canvas and lives as long as the button.
        if (engine::SceneObject* original = FPSPrefab.Load(world()))
            _instanciatedPrefab = world().Spawn(*original, transform().root());
        else
            engine::Log::Warning("@@## FPSButton has no frame-rate counter template");
    }
    if (engine::SceneObject* counter = _instanciatedPrefab.Get()) counter->SetActive(_isAvailable);
    ShowIcons();
}
