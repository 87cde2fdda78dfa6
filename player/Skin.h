// A character body: animator, ragdoll, roller skates and magnet; for now only the magnet's visibility.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class Skin : public engine::Component {
public:
    engine::Handle<engine::SceneObject> magnet;

    void EnableRollerSkates() {}
    void DisableRollerSkates() {}
    void SetRollerSkateLevel(int) {}
    void EnableMagnet() {
        if (auto* m = magnet.Get()) m->SetActive(true);
    }
    void DisableMagnet() {
        if (auto* m = magnet.Get()) m->SetActive(false);
    }
};
