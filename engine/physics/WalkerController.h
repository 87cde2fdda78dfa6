// The walker controller: turns two input axes into a walking velocity each frame and hands the motion to its mover.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Where a walker's axes come from; the player's touch input derives from it.
class WalkerInput : public Component {
public:
    virtual float GetHorizontalMovementInput() const { return 0; }
    virtual float GetVerticalMovementInput() const { return 0; }
    virtual bool IsJumpKeyPressed() const { return false; }
};

// Axes map to world x (horizontal) and z (vertical); their length is capped at 1. The axes come from a WalkerInput
// on this object or below it when there is one (a disabled one gives zero), else from SetInputAxes. The motion goes
// through the WalkerMover on this object or below it; without an active, enabled mover nothing moves.
class WalkerController : public Component {
public:
    float movementSpeed = 7;

    void SetMovementSpeed(float speed) { movementSpeed = speed; }
    float GetMovementSpeed() const { return movementSpeed; }
    void SetInputAxes(Vector2 axes) { axes_ = axes; }
    Vector2 inputAxes() const { return axes_; }
    // The velocity the mover achieved last frame (zero when blocked, stopped or switched off).
    Vector3 GetVelocity() const { return velocity_; }
    // What the input asked for last frame.
    Vector3 GetMovementVelocity() const { return desired_; }

    void OnUpdate() override;
    void OnDisable() override;

private:
    Vector2 ReadAxes();
    Vector2 axes_{};
    Vector3 velocity_{};
    Vector3 desired_{};
    bool warned_ = false;
};

// Turns its object toward the walker's velocity, at most turnSpeed degrees per second, about the vertical axis.
class TurnTowardVelocity : public Component {
public:
    float turnSpeed = 720;
    // Below this speed the facing stays as it is.
    float minSpeed = 0.05f;

    void OnLateUpdate() override;
};

}  // namespace engine
