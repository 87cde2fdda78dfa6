// Moves its object along a SplinePath at a speed; stops, resumes, jumps ahead and reports progress.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/nav/NavTypes.h"
#include "engine/nav/SplinePath.h"

namespace engine {

void RegisterNavTypes();

// Movement happens once per frame before the update phase (with the navigation agents), by followSpeed ×
// scaled frame time. Assigning a path or a progress places the object at once.
class PathFollower : public Component {
public:
    enum class EndBehaviour {
        Stop,      // stay at the end and stop following
        Loop,      // start again from the other end
        PingPong,  // turn round (followSpeed changes sign)
    };

    float followSpeed = 5.0f;  // metres per second along the path; negative walks it backwards
    bool following = true;
    EndBehaviour endBehaviour = EndBehaviour::Stop;
    bool applyRotation = true;  // face the direction of travel

    // Called each time an end of the path is reached (by moving or by a jump). A spawned copy starts without one.
    void SetOnEndReached(std::function<void(PathFollower&)> fn) { onEnd_.value = std::move(fn); }

    void SetPath(SplinePath* path, float startFraction = 0.0f);
    SplinePath* path() const { return path_.Get(); }
    void Stop() { following = false; }
    void Resume() { following = true; }
    bool isFollowing() const { return following; }
    // Fraction of the path's length covered, 0..1.
    float progress() const;
    void SetProgress(float fraction);
    // Metres covered from the path's start.
    float distance() const { return distance_; }
    // Moves the given metres toward the path's end (negative: toward its start), with the end behaviour applied.
    void JumpAhead(float metres);

    void OnEnable() override;
    void OnDisable() override;
    ~PathFollower() override;

private:
    friend class NavSystem;
    friend void RegisterNavTypes();
    void Advance(float dt);
    // Moves to distance d, applying the end behaviour; returns true when an end was reached.
    bool MoveTo(float d);
    void Apply();

    Handle<SplinePath> path_;
    float distance_ = 0;
    struct Runtime {
        bool registered = false;
    };
    detail::NotCopied<Runtime> rt_;
    detail::NotCopied<std::function<void(PathFollower&)>> onEnd_;
};

}  // namespace engine
