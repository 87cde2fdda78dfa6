// The chain that holds the level-completion doors shut until the level is finished.
#pragma once

#include <vector>

#include "economy/Lockable.h"
#include "engine/core/SceneObject.h"

class Chain : public Lockable {
public:
    // Carries the hinge joints and the rigid body that the unlock pushes away.
    engine::Handle<engine::SceneObject> unlockJoint;
    // Objects that block the way through the doors.
    std::vector<engine::Handle<engine::SceneObject>> unlockColliders;

    void Unlock() override;
};
