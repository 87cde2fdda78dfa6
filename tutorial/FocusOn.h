// Moves the orthographic town camera's rig onto a building and zooms in, and back again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Transform;
class SmoothFollow;
}  // namespace engine

class FocusOn : public engine::Component {
public:
    engine::Handle<engine::SmoothFollow> smoothPosition;
    // Seconds of game time for each zoom.
    float focusDuration = 0.5f;
    float focusOrthoSize = 5;

    void FocusOnTarget(engine::Transform* target);
    void Unfocus();
    bool IsZooming() const { return IsRoutineRunning(zoom_); }

    void OnStart() override;

private:
    void Remember();
    void Zoom(float endSize, float duration);
    engine::Routine ZoomRoutine();

    engine::Handle<engine::SceneObject> startTarget;
    float startOrthoSize = 5;
    float zoomStartOrthoSize_ = 5;
    float zoomEndOrthoSize = 5;
    float zoomDuration = 0;
    double zoomStartTime_ = 0;
    bool remembered_ = false;
    engine::RoutineId zoom_;
};
