// Stack items: collider switching around slot moves.
#include "items/StackItem.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

StackItem::StackItem() { RegisterInvoke("EnableCollider", &StackItem::EnableCollider); }

void StackItem::OnCreate() { collider = GetComponent<engine::Collider>(); }

engine::Collider* StackItem::FindCollider() {
    // An item moved before its object was first active has not looked its collider up yet.
    if (!collider) collider = GetComponent<engine::Collider>();
    return collider.Get();
}

void StackItem::DisableCollider() {
    if (engine::Collider* c = FindCollider()) c->SetEnabled(false);
}

void StackItem::EnableCollider() {
    if (engine::Collider* c = FindCollider()) c->SetEnabled(true);
}

void StackItem::DelayedEnableCollider(float delay) {
    CancelInvoke("EnableCollider");
    Invoke("EnableCollider", delay);
}

void StackItem::MoveToSlot(engine::Vector3 localTarget, float duration) {
    slotMove_.tween.Kill();
    slotMove_.tween = engine::DoLocalMove(transform(), localTarget, duration);
}
