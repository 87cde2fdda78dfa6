// The camera rig's follow: eases its object toward a target (plus an offset) with a critically damped spring.
#pragma once

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

// Runs in OnLateUpdate, after everything moved its target for the frame, on scaled time (a paused game holds the
// camera). A smoothing time of 0 or less follows exactly. Its first frame with a target starts on the target: a
// rig authored anywhere in the scene does not sweep over the level to the spawn point while the player looks.
class SmoothFollow : public Component {
public:
    Handle<SceneObject> target;
    // Roughly the time to close most of the gap; never overshoots.
    float smoothDampTime = 0.3f;
    Vector3 offset{};
    float maxSpeed = INFINITY;

    // Jumps onto the target now and forgets the easing speed.
    void SnapToTarget();
    Vector3 velocity() const { return velocity_; }

    void OnLateUpdate() override;

private:
    Vector3 velocity_{};
    bool placed_ = false;
};

}  // namespace engine
