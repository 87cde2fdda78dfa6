// One-shot effects remove themselves: the copy's object is destroyed a set time after it first runs.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/World.h"

class DestroyAfter : public engine::Component {
public:
    // Seconds of game time from the copy's first frame.
    float seconds = 1;

    void OnStart() override { world().Destroy(&sceneObject(), seconds > 0 ? seconds : 0); }
};
