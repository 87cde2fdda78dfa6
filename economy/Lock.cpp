// Opening a lock.
#include "economy/Lock.h"

#include "economy/Lockable.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/view/MeshRenderer.h"
#include "ui/HapticManager.h"

// Opens a lock by marking it unlocked, releasing its lockable if there is one and, when
// addUnlockRigidbody is set, adding a rigidbody without constraints so that physics can move the
// lock freely.
void Lock::Unlock() {
    unlocked = true;
    if (Lockable* l = lockable.Get()) l->Unlock();
    if (addUnlockRigidbody) {
        auto* body = sceneObject().AddComponent<engine::Rigidbody>();
        body->constraints = engine::RigidbodyConstraints::None;
        rb = body;
    }
    HapticManager::HapticMedium();
}

void Lock::SetTopColor(engine::Color color) {
    if (engine::MeshRenderer* r = topMeshRenderer.Get()) r->SetColor(color);
}
