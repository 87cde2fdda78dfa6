// Viewing a target and the eased return with the normal smoothing restored on arrival.
#include "tutorial/ViewTarget.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/SmoothFollow.h"

void ViewTarget::OnCreate() { RegisterInvoke("ViewStartTarget", &ViewTarget::ViewStartTarget); }

void ViewTarget::OnStart() {
    // A view asked for before the first frame already remembered what the rig followed.
    if (!viewing_) Remember();
}

void ViewTarget::Remember() {
    engine::SmoothFollow* follow = smoothPosition.Get();
    if (!follow) return;
    startTarget = follow->target;
    startSmoothDampTime = follow->smoothDampTime;
    remembered_ = true;
}

void ViewTarget::View(engine::Transform* target, float viewTime) {
    engine::SmoothFollow* follow = smoothPosition.Get();
    if (!follow || !target) {
        engine::Log::Warning("ViewTarget: no smoothPosition or no target to view; nothing to show");
        return;
    }
    // A view on top of another keeps what the first one remembered, so the camera still comes back to the cook
    // with its normal smoothing instead of to the first view's target.
    if (!viewing_) Remember();
    viewing_ = true;
    if (returning_) {
        StopRoutine(returning_);
        returning_ = {};
    }
    CancelInvoke("ViewStartTarget");
    follow->target = &target->sceneObject();
    follow->smoothDampTime = 1 - moveSpeed;
    Invoke("ViewStartTarget", viewTime);
}

void ViewTarget::ViewStartTarget() {
    CancelInvoke("ViewStartTarget");
    engine::SmoothFollow* follow = smoothPosition.Get();
    if (!follow) {
        viewing_ = false;
        return;
    }
    if (!startTarget) {
        // Nothing to return to (it is gone); the rig stays, with its normal smoothing.
        if (remembered_) follow->smoothDampTime = startSmoothDampTime;
        viewing_ = false;
        return;
    }
    follow->target = startTarget;
    follow->smoothDampTime = 1 - moveBackSpeed;
    if (returning_) StopRoutine(returning_);
    returning_ = StartRoutine(ReturnRoutine());
}

engine::Routine ViewTarget::ReturnRoutine() {
    float lastDistance = INFINITY;
    for (;;) {
        engine::SmoothFollow* follow = smoothPosition.Get();
        engine::SceneObject* target = startTarget.Get();
        if (!follow || !target) break;
        if (lastDistance <= ArrivedDistance) break;
        // The rig closes in on target + offset; measuring against that goal lets a rig with a horizontal offset
        // arrive too.
        const engine::Vector3 goal = target->transform().position() + follow->offset;
        const engine::Vector3 rig = follow->transform().position();
        lastDistance = std::hypot(goal.x - rig.x, goal.z - rig.z);
        co_await engine::NextFrame();
    }
    if (engine::SmoothFollow* follow = smoothPosition.Get()) follow->smoothDampTime = startSmoothDampTime;
    viewing_ = false;
    returning_ = {};
}
