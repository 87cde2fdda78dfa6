// Walker input, motion and turning. Motion runs in OnUpdate on the frame's time, so the character advances the same
// distance every frame of equal length (speed read from frame-to-frame positions stays steady).
#include "engine/physics/WalkerController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/WalkerMover.h"

namespace engine {

Vector2 WalkerController::ReadAxes() {
    Vector2 a = axes_;
    // A disabled input is still found and yields zero; SetInputAxes values count only when there
    // is no WalkerInput at all.
    if (auto* input = GetComponentInChildren<WalkerInput>(true)) {
        a = input->isActiveAndEnabled()
                ? Vector2{input->GetHorizontalMovementInput(), input->GetVerticalMovementInput()}
                : Vector2::zero();
    }
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) {
        // The flag is shared with the speed check in OnUpdate, so a controller logs one error in
        // total.
        if (!warned_) {
            warned_ = true;
            Log::Error("WalkerController on '" + name() + "': non-finite input axes read as zero");
        }
        return Vector2::zero();
    }
    // Axes of (1, 1) become about (0.71, 0.71), so diagonals are no faster, while (0.5, 0) stays
    // at half speed.
    return Vector2::ClampMagnitude(a, 1.0f);
}

void WalkerController::OnUpdate() {
    Vector2 a = ReadAxes();
    float speed = movementSpeed;
    // Written as a negation so that NaN is caught along with negative speeds.
    if (!(speed >= 0)) {
        if (!warned_) {
            warned_ = true;
            Log::Error("WalkerController on '" + name() + "': movement speed must be at least 0; not moving");
        }
        speed = 0;
    }
    desired_ = Vector3{a.x, 0, a.y} * speed;
    // Reset before the early returns, so a frame without motion reports zero rather than the
    // previous velocity.
    velocity_ = Vector3::zero();
    const float dt = world().time().deltaTime;
    if (dt <= 0) return;
    WalkerMover* mover = GetComponentInChildren<WalkerMover>(true);
    if (!mover || !mover->isActiveAndEnabled()) return;
    // The mover works in distances. At speed 7 and dt 0.02 it is asked for 0.14; if a wall allows
    // 0.07, the velocity reads 3.5.
    velocity_ = mover->Move(desired_ * dt) / dt;
}

void WalkerController::OnDisable() {
    velocity_ = Vector3::zero();
    desired_ = Vector3::zero();
}

void TurnTowardVelocity::OnLateUpdate() {
    WalkerController* walker = GetComponentInParent<WalkerController>();
    if (!walker) walker = GetComponentInChildren<WalkerController>(true);
    if (!walker) return;
    Vector3 v = walker->GetVelocity();
    v.y = 0;
    // The 1e-4 floor keeps a near-zero vector out of LookRotation even when minSpeed is 0.
    if (v.magnitude() < std::max(1e-4f, minSpeed)) return;
    const float dt = world().time().deltaTime;
    Transform& t = transform();
    // At 720 degrees per second, a 1/60 s frame turns at most 12 degrees.
    t.SetRotation(Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(v), std::max(0.0f, turnSpeed) * dt));
}

}  // namespace engine
