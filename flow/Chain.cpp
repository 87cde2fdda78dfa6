// Unlocking the chain: the hinges let go, the blockers go away and the chain is knocked forward.
#include "flow/Chain.h"

#include "engine/core/World.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"

void Chain::Unlock() {
    if (engine::SceneObject* joint = unlockJoint.Get()) {
        for (engine::HingeJoint* hinge : joint->GetComponents<engine::HingeJoint>()) world().Destroy(hinge);
    }
    for (auto& blocker : unlockColliders)
        if (blocker) world().Destroy(blocker.Get());
    if (engine::SceneObject* joint = unlockJoint.Get())
        if (auto* body = joint->GetComponent<engine::Rigidbody>())
            body->AddForce(transform().forward() * 10.0f, engine::ForceMode::Impulse);
}
