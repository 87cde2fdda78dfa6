// Path following: distance along the path, end behaviours, and placing the object on the path.
#include "engine/nav/PathFollower.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"

namespace engine {

// Places the object at once when given a path, but leaves following as it is and never fires the
// end callback. The distance is zeroed before the null check, so detaching a path also forgets how
// far along it the object was.
void PathFollower::SetPath(SplinePath* p, float startFraction) {
    path_.Reset(p);
    distance_ = 0;
    if (!p) return;
    distance_ = Mathf::Clamp01(std::isfinite(startFraction) ? startFraction : 0.0f) * p->Length();
    Apply();
}

float PathFollower::progress() const {
    SplinePath* p = path_.Get();
    if (!p) return 0;
    const float len = p->Length();
    return len > 0 ? Mathf::Clamp01(distance_ / len) : 0;
}

void PathFollower::SetProgress(float fraction) {
    SplinePath* p = path_.Get();
    if (!p) {
        Log::Warning("PathFollower on '" + sceneObject().name() + "': SetProgress without a path");
        return;
    }
    distance_ = Mathf::Clamp01(std::isfinite(fraction) ? fraction : 0.0f) * p->Length();
    Apply();
}

void PathFollower::JumpAhead(float metres) {
    if (!path_.Get()) {
        Log::Warning("PathFollower on '" + sceneObject().name() + "': JumpAhead without a path");
        return;
    }
    if (!std::isfinite(metres)) return;
    // A jump shares MoveTo with per-frame movement, so under Stop, jumping to or past either end
    // also clears following.
    const bool ended = MoveTo(distance_ + metres);
    Apply();
    if (ended) {
        auto fn = onEnd_.value;  // the callback may replace itself
        if (fn) fn(*this);
    }
}

void PathFollower::Advance(float dt) {
    SplinePath* p = path_.Get();
    if (!following || !p || dt <= 0) return;
    if (p->Length() <= 0) return;
    // Distance is the only state that moves: at 5 m/s and a 0.02 s step it grows by 0.1 m.
    const bool ended = MoveTo(distance_ + followSpeed * dt);
    // Must follow MoveTo, which may flip the sign of followSpeed that decides the facing, and
    // precede the callback, which then finds the object already at its new position.
    Apply();
    if (ended) {
        auto fn = onEnd_.value;
        if (fn) fn(*this);
    }
}

bool PathFollower::MoveTo(float d) {
    SplinePath* p = path_.Get();
    const float len = p ? p->Length() : 0;
    if (len <= 0) {
        distance_ = 0;
        return false;
    }
    const float before = distance_;
    switch (endBehaviour) {
        case EndBehaviour::Stop:
            if (d >= len) {
                distance_ = len;
                following = false;
                // True only on arrival: a follower resumed while already resting at the end stops
                // again without a second callback.
                return before < len;
            }
            if (d <= 0) {
                distance_ = 0;
                following = false;
                return before > 0;
            }
            distance_ = d;
            return false;
        case EndBehaviour::Loop:
            if (d >= len || d < 0) {
                // The floor handles both directions and several laps at once: on a 10 m path 12
                // becomes 2, 25 becomes 5 and -3 becomes 7.
                distance_ = d - std::floor(d / len) * len;
                return true;
            }
            distance_ = d;
            return false;
        case EndBehaviour::PingPong:
            if (d > len) {
                // Reflects the overshoot: on a 10 m path 12 becomes 8. An overshoot longer than
                // the whole path is held at the start rather than reflected again.
                distance_ = std::max(0.0f, 2 * len - d);
                // Setting the sign outright, instead of negating, gives the right heading even
                // when a jump against the direction of travel hit this end.
                followSpeed = -std::fabs(followSpeed);
                return true;
            }
            if (d < 0) {
                distance_ = std::min(len, -d);
                followSpeed = std::fabs(followSpeed);
                return true;
            }
            distance_ = d;
            return false;
    }
    return false;
}

void PathFollower::Apply() {
    SplinePath* p = path_.Get();
    if (!p) return;
    const float len = p->Length();
    const float f = len > 0 ? Mathf::Clamp01(distance_ / len) : 0;
    transform().SetPosition(p->EvaluatePosition(f));
    if (applyRotation && len > 0) {
        Vector3 dir = p->EvaluateDirection(f);
        if (followSpeed < 0) dir = -dir;
        transform().SetRotation(Quaternion::LookRotation(dir));
    }
}

void PathFollower::OnEnable() {
    world().GetSystem<NavSystem>().Register(this);
    if (path_.Get()) Apply();
}

void PathFollower::OnDisable() {
    if (auto* nav = world().FindSystem<NavSystem>()) nav->Unregister(this);
}

PathFollower::~PathFollower() {
    // Unregisters only if the registration is still marked, since OnDisable may already have
    // removed this follower.
    if (rt_->registered)
        if (auto* nav = world().FindSystem<NavSystem>()) nav->Unregister(this);
}

}  // namespace engine
