// Smooth follow by one spring per axis.
#include "engine/physics/SmoothFollow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

// Eases the object toward target plus offset with one SmoothDamp per axis, velocity_ carrying the
// speed between frames; until placed_ is set, an update snaps instead.
void SmoothFollow::SnapToTarget() {
    // Cleared even without a target; placed_ then stays as it was.
    velocity_ = Vector3::zero();
    if (SceneObject* t = target.Get()) {
        transform().SetPosition(t->transform().position() + offset);
        placed_ = true;
    }
}

void SmoothFollow::OnLateUpdate() {
    SceneObject* t = target.Get();
    if (!t) return;
    if (!placed_) {
        SnapToTarget();
        return;
    }
    const float dt = world().time().deltaTime;
    // Returning here leaves velocity_ intact, so easing resumes at its old speed.
    if (dt <= 0) return;
    Vector3 goal = t->transform().position() + offset;
    if (smoothDampTime <= 0) {
        velocity_ = Vector3::zero();
        transform().SetPosition(goal);
        return;
    }
    Vector3 p = transform().position();
    Vector3 next;
    for (int i = 0; i < 3; ++i)
        next[i] = Mathf::SmoothDamp(p[i], goal[i], velocity_[i], smoothDampTime, dt, maxSpeed);
    transform().SetPosition(next);
}

}  // namespace engine
