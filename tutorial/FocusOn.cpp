// Focus and unfocus: swap the rig's target and zoom linearly over game time.
#include "tutorial/FocusOn.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/SmoothFollow.h"
#include "engine/view/Camera.h"

void FocusOn::OnStart() {
    if (!remembered_) Remember();
}

void FocusOn::Remember() {
    remembered_ = true;
    if (engine::SmoothFollow* follow = smoothPosition.Get()) startTarget = follow->target;
    if (engine::Camera* camera = engine::Camera::main()) startOrthoSize = camera->orthographicSize;
}

void FocusOn::FocusOnTarget(engine::Transform* target) {
    // A focus asked for before the first frame still returns to what the rig followed at the start.
    if (!remembered_) Remember();
    if (engine::SmoothFollow* follow = smoothPosition.Get())
        follow->target = target ? &target->sceneObject() : nullptr;
    Zoom(focusOrthoSize, focusDuration);
}

void FocusOn::Unfocus() {
    if (!remembered_) Remember();
    if (engine::SmoothFollow* follow = smoothPosition.Get()) follow->target = startTarget;
    Zoom(startOrthoSize, focusDuration);
}

void FocusOn::Zoom(float endSize, float duration) {
    if (zoom_) {
        StopRoutine(zoom_);
        zoom_ = {};
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Warning("FocusOn: no main camera to zoom");
        return;
    }
    zoomStartTime_ = world().time().time;
    zoomStartOrthoSize_ = camera->orthographicSize;
    zoomEndOrthoSize = endSize;
    zoomDuration = duration;
    zoom_ = StartRoutine(ZoomRoutine());
}

engine::Routine FocusOn::ZoomRoutine() {
    for (;;) {
        engine::Camera* camera = engine::Camera::main();
        if (!camera) break;
        const float elapsed = static_cast<float>(world().time().time - zoomStartTime_);
        if (zoomDuration <= 0 || elapsed > zoomDuration) {
            // Lands on the end size; stopping one frame short would leave the view a step off.
            camera->orthographicSize = zoomEndOrthoSize;
            break;
        }
        camera->orthographicSize =
            zoomStartOrthoSize_ + elapsed / zoomDuration * (zoomEndOrthoSize - zoomStartOrthoSize_);
        co_await engine::NextFrame();
    }
    zoom_ = {};
}
