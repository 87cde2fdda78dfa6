// The id of a widget's running routine, which a spawned copy must not inherit: the copy starts with none.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

struct RoutineSlot {
    engine::RoutineId id;
    RoutineSlot() = default;
    RoutineSlot(const RoutineSlot&) {}
    RoutineSlot& operator=(const RoutineSlot&) { return *this; }

    // Stops what runs in the slot and starts `routine` there; an inactive object starts nothing (and says nothing:
    // counters pulse whether or not they are on screen).
    void Restart(engine::Component& owner, engine::Routine routine) {
        Stop(owner);
        if (!owner.sceneObject().activeInHierarchy()) return;
        id = owner.StartRoutine(std::move(routine));
    }
    void Stop(engine::Component& owner) {
        if (id) owner.StopRoutine(id);
        id = {};
    }
};
