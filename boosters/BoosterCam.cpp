// Following the target after it has moved this frame.
#include "boosters/BoosterCam.h"

#include "engine/core/SceneObject.h"

void BoosterCam::SetTarget(engine::Transform* t, engine::Vector3 offset) {
    target_ = t;
    offset_ = offset;
}

void BoosterCam::OnLateUpdate() {
    engine::Transform* t = target_.Get();
    if (!t) return;
    transform().SetPosition(t->position() + offset_);
    transform().LookAt(t->position());
}
